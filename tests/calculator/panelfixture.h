#pragma once

// A calculator panel shown as its own window with a recorder for its feedback, and the
// few moves the tests make on it: fill the input, press a button, read the fields.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>

#include "calculator/panel/calculatorpanel.h"
#include "tests/support/recordingfeedback.h"
#include "tests/support/typing.h"

namespace volnoris::testing {

// Stands in Text11 before a press, so "unchanged" can be told from a written text.
inline QString resultMarker() {
    return QStringLiteral("прежний результат");
}

class PanelFixture {
public:
    PanelFixture() : panel_(std::make_unique<CalculatorPanel>(feedback_)) {
        panel_->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel_.get()));
    }

    CalculatorPanel& panel() { return *panel_; }
    RecordingFeedback& feedback() { return feedback_; }

    template <typename T = QWidget>
    T* control(const QString& name) {
        auto* found = panel_->findChild<T*>(name);
        if (found == nullptr) {
            qFatal("no control %s", qPrintable(name));
        }
        return found;
    }

    QLineEdit* input() { return control<QLineEdit>(QStringLiteral("Text10")); }
    QLineEdit* result() { return control<QLineEdit>(QStringLiteral("Text11")); }
    QString help1() { return control<QPlainTextEdit>(QStringLiteral("Text12"))->toPlainText(); }
    QString help2() { return control<QPlainTextEdit>(QStringLiteral("Text13"))->toPlainText(); }

    // Types what the keystroke filter lets through; other texts arrive as a paste would.
    void enter(const QString& text) {
        input()->clear();
        const bool typeable = std::all_of(text.begin(), text.end(), [](QChar c) {
            return c.isDigit() || c == u'.' || c == u'+' || c == u'-';
        });
        if (typeable) {
            typeText(input(), text);
        } else {
            input()->setText(text);
        }
    }

    void press(const QString& button) {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }

private:
    RecordingFeedback feedback_;
    std::unique_ptr<CalculatorPanel> panel_;
};

}  // namespace volnoris::testing
