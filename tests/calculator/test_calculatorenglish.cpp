// The calculator under an English locale: every caption, unit, help line and message in
// English, and the English units read back as numbers by the next conversion.

#include <QLabel>
#include <QTest>

#include "calculator/core/conversiontable.h"
#include "tests/calculator/panelfixture.h"
#include "tests/support/cyrillictexts.h"
#include "tests/support/typing.h"
#include "tests/support/widgettestmain.h"

using volnoris::UserFeedback;
using volnoris::test::cyrillicTexts;
using volnoris::testing::PanelFixture;

namespace {

// Moves the pointer over the middle of a control, through its window as a user would.
void hover(QWidget* control) {
    // The event goes to the top-level window's handle, so the control's centre is first mapped
    // into that window's coordinates, and Qt finds the widget lying there. The handle exists only
    // once the window has been created natively, which PanelFixture ensures by showing the panel.
    QWidget* window = control->window();
    QTest::mouseMove(window->windowHandle(), control->mapTo(window, control->rect().center()));
}

const QString kPrompt = QStringLiteral("Enter a value!");

}  // namespace

// The tests drive a panel through PanelFixture, then scan it with cyrillicTexts() or compare exact
// texts. The scan looks for leftovers across the panel, while the comparisons pin wording that the
// scan alone would accept.
class CalculatorEnglishTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each test and each data row, so no text, beep count or message is
    // carried from one to the next.
    void init() { fixture_ = std::make_unique<PanelFixture>(); }
    void cleanup() { fixture_.reset(); }

    void panelReadsInEnglish() {
        PanelFixture& f = *fixture_;
        QCOMPARE(cyrillicTexts(f.panel()), QStringList());
        QCOMPARE(f.control<QLabel>(QStringLiteral("Label41"))->text(),
                 QStringLiteral("= RF calculator ="));
        QCOMPARE(f.control<QPushButton>(QStringLiteral("Command7"))->text(),
                 QStringLiteral("Move result to input"));
        QCOMPARE(f.control<QPushButton>(QStringLiteral("Command17"))->text(),
                 QStringLiteral("*dBm ---> dBµV"));
        QCOMPARE(f.control<QPushButton>(QStringLiteral("Command17"))->accessibleName(),
                 QStringLiteral("*dBm ---> dBµV"));
        QCOMPARE(f.input()->accessibleName(), QStringLiteral("Input"));
    }

    // Every button with hover help, one after the other.
    void hoverHelpReadsInEnglish() {
        PanelFixture& f = *fixture_;
        for (const volnoris::ConversionRow& row : volnoris::conversionTable()) {
            // Such a button has no first help line for the non-empty check below to find.
            if (row.hover.line1.isEmpty()) {
                continue;
            }
            hover(f.control(row.name.toString()));
            QVERIFY2(!f.help1().isEmpty(), qPrintable(row.name.toString()));
            QCOMPARE(cyrillicTexts(f.panel()), QStringList());
        }
        hover(f.control(QStringLiteral("Command8")));
        QCOMPARE(f.help1(), QStringLiteral(" · P = power ratio P2/P1, times"));
        QCOMPARE(f.help2(), QStringLiteral(" · dB = decibel, 10 Log10(P2/P1)"));
    }

    void conversionsWriteEnglishUnits_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("inputAfter");
        // The button name is also the row's tag. Result and echo are read as UTF-8 because they
        // may hold µ, which takes two bytes there; fromLatin1 would turn it into two characters.
        const auto row = [](const char* button, const char* input, const char* result,
                            const char* inputAfter) {
            QTest::newRow(button) << QString::fromLatin1(button) << QString::fromLatin1(input)
                                  << QString::fromUtf8(result) << QString::fromUtf8(inputAfter);
        };
        // A power ratio of 2 is 10 log10(2) = 3.0103 dB, and the input keeps its bare number, as a
        // ratio has no unit to add.
        row("Command8", "2", "3.01029995663981 dB", "2");
        row("Command9", "3", "1.99526231496888", "3 dB");
        row("Command13", "10", "-20 dBW", "10 dBm");
        row("Command11", "-30", "1E-06 W", "-30 dBm");
        // Worked at 50 Ohm: 0 dBm is 1 mW, about 0.2236 V, which is 107 dBµV when rounded.
        row("Command17", "0", "107 dBµV", "0 dBm");
        row("Command19", "60", "26 dBµA", "60 dBµV");
        row("Command21", "120", "50 V", "120 dBµA");
        // The two spaces before the unit are part of the expected text.
        row("Command23", "-20", "0.1  µA", "-20 dBµA");
        row("Command24", "1000", "60 dBµA", "1000 µA");
        row("Command27", "10", "20 dBV", "10 V");
        row("Command33", "2", "0.2 A", "2 W");
        row("Command35", "10", "20 dBi", "10");
        row("Command37", "10", "20  dBd", "10");
        row("Command40", "7.85", "10 dBi", "7.85 dBd");
    }

    void conversionsWriteEnglishUnits() {
        QFETCH(QString, button);
        QFETCH(QString, input);
        QFETCH(QString, result);
        QFETCH(QString, inputAfter);
        PanelFixture& f = *fixture_;
        f.enter(input);
        f.press(button);
        QCOMPARE(f.result()->text(), result);
        QCOMPARE(f.input()->text(), inputAfter);
        QCOMPARE(f.feedback().beeps(), 0);
        QCOMPARE(cyrillicTexts(f.panel()), QStringList());
    }

    // The English units begin with "d", an exponent letter of the number reader: the echo
    // and the moved result must still read as their numbers.
    void englishUnitsReadBackAsTheirNumbers() {
        PanelFixture& f = *fixture_;
        f.enter(QStringLiteral("5"));
        f.press(QStringLiteral("Command13"));
        QCOMPARE(f.result()->text(), QStringLiteral("-25 dBW"));
        // Command7 puts "-25 dBW" into the input with its unit, and Command12 adds 30 to get 5
        // dBm. The second press of Command12 then reads the echo that the first one left.
        f.press(QStringLiteral("Command7"));
        f.press(QStringLiteral("Command12"));
        QCOMPARE(f.input()->text(), QStringLiteral("-25 dBW"));
        QCOMPARE(f.result()->text(), QStringLiteral("5 dBm"));
        f.press(QStringLiteral("Command12"));
        QCOMPARE(f.result()->text(), QStringLiteral("5 dBm"));
    }

    // A failed conversion prompts in English, and the prompt reads as 0 like the Russian.
    void failurePromptsInEnglish() {
        PanelFixture& f = *fixture_;
        f.enter(QString());
        f.press(QStringLiteral("Command8"));
        QCOMPARE(f.input()->text(), kPrompt);
        QCOMPARE(f.feedback().beeps(), 1);
        QCOMPARE(cyrillicTexts(f.panel()), QStringList());
        // The prompt still stands in the input when Command11 reads it: as 0 dBm it gives 1 mW, so
        // 0.001 W, and the echo replaces the prompt.
        f.press(QStringLiteral("Command11"));
        QCOMPARE(f.result()->text(), QStringLiteral("0.001 W"));
        QCOMPARE(f.input()->text(), QStringLiteral("0 dBm"));
    }

    void commaMessageInEnglish() {
        PanelFixture& f = *fixture_;
        // Typed directly, because enter() hands a text with a comma to setText(), which bypasses
        // the keystrokes this test is about.
        volnoris::testing::typeText(f.input(), QStringLiteral("1,"));
        QCOMPARE(f.input()->text(), QStringLiteral("1"));
        const UserFeedback::MessageBox expected{
            QStringLiteral("Use a point '.' "), QStringLiteral("Error"),
            UserFeedback::Icon::Warning, UserFeedback::Buttons::Ok};
        QCOMPARE(f.feedback().messages(), QList{expected});
        QCOMPARE(f.feedback().beeps(), 1);
    }

private:
    std::unique_ptr<PanelFixture> fixture_;
};

// The language is set for the whole test program; CalculatorPanelTest, started without one,
// expects the Russian texts.
VOLNORIS_WIDGET_TEST_MAIN_IN(CalculatorEnglishTest, volnoris::UiLanguage::English)
#include "test_calculatorenglish.moc"
