/*
 * Supplies what the tabs' fields have in common: the construction of entry and message widgets,
 * the marking of refused entries, and a key filter that stops a typed comma.
 */
#include "rftools/panel/rftab.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "common/widgets/colours.h"
#include "common/widgets/numerickeyfilter.h"

namespace volnoris {
namespace {

const QColor kMarkedBase(255, 220, 220);
const QColor kMessageText(192, 0, 0);

}  // namespace

EntryKeyFilter::EntryKeyFilter(UserFeedback& feedback, QObject* parent)
    : QObject(parent), feedback_(feedback) {}

// Compares the typed text, not the key code, so any key that yields a comma counts. Returning true
// ends the event here, and the field never receives the character.
bool EntryKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == QStringLiteral(",")) {
        refuseComma(feedback_);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QLineEdit* makeEntryField(QWidget* parent, const QString& name, const QString& accessibleName,
                          bool result) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setAccessibleName(accessibleName);
    field->setReadOnly(result);
    field->setMinimumWidth(180);
    // A result takes the window's colour as its background, which sets it apart from the fields
    // that can be typed in.
    if (result) {
        setColours(field, {{QPalette::Base, parent->palette().color(QPalette::Window)}});
    }
    return field;
}

QLabel* makeMessageLine(QWidget* parent, const QString& name, const QString& accessibleName) {
    auto* line = new QLabel(parent);
    line->setObjectName(name);
    line->setAccessibleName(accessibleName);
    line->setWordWrap(true);
    setTextColour(line, kMessageText);
    return line;
}

// An empty message removes the mark. The normal colour comes from the parent, because the field's
// own palette may still carry the marked one. A read-only field keeps its background and gets the
// description only.
void markField(QLineEdit* field, const QString& message) {
    const QColor base =
        message.isEmpty() ? field->parentWidget()->palette().color(QPalette::Base) : kMarkedBase;
    if (!field->isReadOnly()) {
        setColours(field, {{QPalette::Base, base}});
    }
    field->setAccessibleDescription(message);
}

}  // namespace volnoris
