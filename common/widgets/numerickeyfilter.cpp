#include "common/widgets/numerickeyfilter.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "common/core/keydecision.h"
#include "common/core/userfeedback.h"

namespace volnoris {
namespace {

// The character code a keystroke is about to insert, or -1 for a key without one.
// Ctrl with a letter is the control code (Ctrl+C is 3) on every platform, so the
// editing shortcuts are refused like any control character.
int typedCode(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Delete || key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) {
        return -1;
    }
    const bool control = key.modifiers().testFlag(Qt::ControlModifier);
    if (control && key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) {
        return key.key() - Qt::Key_A + 1;
    }
    const QString text = key.text();
    if (text.isEmpty()) {
        return -1;
    }
    return static_cast<int>(text.front().unicode());
}

}  // namespace

void refuseComma(UserFeedback& feedback) {
    feedback.beep();
    feedback.showMessage({commaMessage(), QStringLiteral("Error"), UserFeedback::Icon::Warning,
                          UserFeedback::Buttons::Ok});
}

NumericKeyFilter::NumericKeyFilter(UserFeedback& feedback, QObject* parent)
    : QObject(parent), feedback_(feedback) {}

void NumericKeyFilter::installOn(QLineEdit* field) {
    field->installEventFilter(this);
}

bool NumericKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const int code = typedCode(*static_cast<QKeyEvent*>(event));
    if (code < 0) {
        return false;
    }
    switch (NumericKeyDecision(code)) {
        case KeyDecision::Accept:
            return false;
        case KeyDecision::RefuseComma:
            refuseComma(feedback_);
            return true;
        case KeyDecision::RefuseBeep:
            feedback_.beep();
            return true;
    }
    return true;
}

}  // namespace volnoris
