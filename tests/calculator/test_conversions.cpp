// Every conversion driven through the real panel: fill Text10, click the button, read
// Text10, Text11, ResultText and the beeps.

#include <QApplication>
#include <QTest>

#include "calculator/core/conversiontable.h"
#include "tests/calculator/panelfixture.h"
#include "tests/support/widgettestmain.h"

using namespace volnoris;
using volnoris::testing::PanelFixture;
using volnoris::testing::resultMarker;

class ConversionsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void press_data();
    void press();
    void sameResultWhenPressedTwice_data();
    void sameResultWhenPressedTwice();
    void movedResultIsReadBackByTheNextConversion();
    void dbiToDbdAndBackThroughMove();
    void promptReadsAsZero();
    void resultTextFollowsTheStoredForm();

private:
    std::unique_ptr<PanelFixture> fixture_;
};

// Qt Test calls init() and cleanup() around each data row as well as each plain test, so a row
// starts with a new panel and sees no text, ResultText or beeps of the row before.
void ConversionsTest::init() {
    fixture_ = std::make_unique<PanelFixture>();
}

void ConversionsTest::cleanup() {
    // Runs after a failed comparison too, so the old panel is gone before init() builds the next
    // one.
    fixture_.reset();
}

namespace {

// The same marker that press() writes into Text11 before the click; finding it afterwards means
// that the conversion left the field alone.
const QString kUnchanged = resultMarker();
const QString kPrompt = QStringLiteral("Введите данные!");

// Adds one row and works out the beeps from inputAfter: the prompt there means a failure and one
// beep, any other echo means silence. A failing row must therefore pass kPrompt itself, not
// another text.
void addPress(const char* tag, const char* button, const QString& input, const QString& result,
              const QString& inputAfter) {
    const bool fails = inputAfter == kPrompt;
    QTest::newRow(tag) << QString::fromLatin1(button) << input << result << inputAfter
                       << (fails ? 1 : 0);
}

}  // namespace

void ConversionsTest::press_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("result");  // kUnchanged: Text11 keeps what it held
    QTest::addColumn<QString>("inputAfter");
    QTest::addColumn<int>("beeps");

    // Power and level.
    addPress("ratio to dB, 2 gives 3.01029995663981, no echo", "Command8", u"2"_qs,
             u"3.01029995663981 дБ"_qs, u"2"_qs);
    addPress("ratio to dB, 100 gives 20", "Command8", u"100"_qs, u"20 дБ"_qs, u"100"_qs);
    // Empty text reads as 0, which has no logarithm. Conversions without a logarithm or division
    // by the input accept it, as the row for Command11 shows.
    addPress("ratio to dB, empty fails", "Command8", u""_qs, kUnchanged, kPrompt);
    addPress("dB to ratio, 3 gives 1.99526231496888", "Command9", u"3"_qs, u"1.99526231496888"_qs,
             u"3 дБ"_qs);
    addPress("dB to ratio, -10 gives 0.1", "Command9", u"-10"_qs, u"0.1"_qs, u"-10 дБ"_qs);
    // 10^(-4000/10) is 1E-400, which rounds to 0. Underflow is a result, not a failure.
    addPress("dB to ratio, -4000 underflows to 0", "Command9", u"-4000"_qs, u"0"_qs,
             u"-4000 дБ"_qs);
    addPress("W to dBm, 1 gives 30", "Command10", u"1"_qs, u"30 дБм"_qs, u"1 Вт"_qs);
    addPress("W to dBm, 0.5 gives 26.9897000433602", "Command10", u"0.5"_qs,
             u"26.9897000433602 дБм"_qs, u"0.5 Вт"_qs);
    addPress("W to dBm, -1 fails", "Command10", u"-1"_qs, kUnchanged, kPrompt);
    // 1E306 * 1000 is 1E309 and does not fit a double. The next row stays just below: 1E305 * 1000
    // is 1E308, whose level is 10 * 308 = 3080.
    addPress("W to dBm, pasted 1E306 overflows x * 1000", "Command10", u"1E306"_qs, kUnchanged,
             kPrompt);
    addPress("W to dBm, pasted 1E305 is below the overflow", "Command10", u"1E305"_qs,
             u"3080 дБм"_qs, u"1E+305 Вт"_qs);
    addPress("dBm to W, 30 gives 1", "Command11", u"30"_qs, u"1 Вт"_qs, u"30 дБм"_qs);
    addPress("dBm to W, -30 gives 1E-06", "Command11", u"-30"_qs, u"1E-06 Вт"_qs, u"-30 дБм"_qs);
    addPress("dBm to W, empty gives 0.001", "Command11", u""_qs, u"0.001 Вт"_qs, u"0 дБм"_qs);
    addPress("dBW to dBm, 10 gives 40", "Command12", u"10"_qs, u"40 дБм"_qs, u"10 дБВт"_qs);
    // The number itself is beyond a double, so the press fails although adding 30 could not
    // overflow.
    addPress("dBW to dBm, pasted 1E400 reads beyond the double range", "Command12", u"1E400"_qs,
             kUnchanged, kPrompt);
    // Only the leading number is read, and the echo adds the unit anew, so the unit stands there
    // once and not twice.
    addPress("dBW to dBm, pasted text with a unit reads its number", "Command12", u"2.5 дБВт"_qs,
             u"32.5 дБм"_qs, u"2.5 дБВт"_qs);
    addPress("dBm to dBW, 10 gives -20", "Command13", u"10"_qs, u"-20 дБВт"_qs, u"10 дБм"_qs);
    addPress("dBW to W, 20 gives 100", "Command15", u"20"_qs, u"100 Вт"_qs, u"20 дБВт"_qs);
    // 10^308.2 is about 1.58E308 and still fits; one dB more, in the next row, gives 10^308.3,
    // about 2E308, which does not.
    addPress("dBW to W, 3082 gives 1.58489319246107E+308", "Command15", u"3082"_qs,
             u"1.58489319246107E+308 Вт"_qs, u"3082 дБВт"_qs);
    addPress("dBW to W, 3083 overflows", "Command15", u"3083"_qs, kUnchanged, kPrompt);
    addPress("W to dBW, 0.001 gives -30", "Command16", u"0.001"_qs, u"-30 дБВт"_qs, u"0.001 Вт"_qs);
    // With the next row this fixes the offset at a whole 107 dB in both directions, with no
    // decimals in the text.
    addPress("dBm to dBuV, 0 gives 107", "Command17", u"0"_qs, u"107 дБмкВ"_qs, u"0 дБм"_qs);
    addPress("dBuV to dBm, 0 gives -107", "Command18", u"0"_qs, u"-107 дБм"_qs, u"0 дБмкВ"_qs);
    // The offset between the two levels is a whole 34 dB: 60 - 34 = 26, and the next row goes
    // back.
    addPress("dBuV to dBuA, 60 gives 26", "Command19", u"60"_qs, u"26 дБмкА"_qs, u"60 дБмкВ"_qs);
    addPress("dBuA to dBuV, 26 gives 60", "Command20", u"26"_qs, u"60 дБмкВ"_qs, u"26 дБмкА"_qs);

    // Voltage and current.
    addPress("dBuA to V, 120 gives 50", "Command21", u"120"_qs, u"50 В"_qs, u"120 дБмкА"_qs);
    // 60 dB is a factor of 1000 in current, so 1000 microamperes, or 0.001 A, times 50 gives 0.05
    // V.
    addPress("dBuA to V, 60 gives 0.05", "Command21", u"60"_qs, u"0.05 В"_qs, u"60 дБмкА"_qs);
    // 10^(6140/20) is 1E307 and fits; times 50 it is 5E308 and does not. In volts the result would
    // be only 5E302, so the row holds the multiplication ahead of the scaling to volts. Swapping
    // the two steps would make this press succeed.
    addPress("dBuA to V, 6140 overflows times 50", "Command21", u"6140"_qs, kUnchanged, kPrompt);
    addPress("V to dBuA, 50 gives 120", "Command22", u"50"_qs, u"120 дБмкА"_qs, u"50 В"_qs);
    addPress("V to dBuA, empty fails", "Command22", u""_qs, kUnchanged, kPrompt);
    // Two blanks stand before the unit in this result, while the echo of Command24 has one before
    // the same unit. The comparison is by exact text, so the blanks count.
    addPress("dBuA to uA, empty gives 1", "Command23", u""_qs, u"1  мкА"_qs, u"0 дБмкА"_qs);
    addPress("dBuA to uA, -20 gives 0.1", "Command23", u"-20"_qs, u"0.1  мкА"_qs, u"-20 дБмкА"_qs);
    addPress("dBuA to uA, 6200 overflows", "Command23", u"6200"_qs, kUnchanged, kPrompt);
    addPress("uA to dBuA, 1000 gives 60", "Command24", u"1000"_qs, u"60 дБмкА"_qs, u"1000 мкА"_qs);
    addPress("uA to dBuA, 0 fails", "Command24", u"0"_qs, kUnchanged, kPrompt);
    addPress("V to dBuV, 1 gives 120", "Command25", u"1"_qs, u"120 дБмкВ"_qs, u"1 В"_qs);
    addPress("V to dBuV, 0.001 gives 60", "Command25", u"0.001"_qs, u"60 дБмкВ"_qs, u"0.001 В"_qs);
    addPress("V to dBuV, pasted 1E303 overflows the stored microvolts", "Command25", u"1E303"_qs,
             kUnchanged, kPrompt);
    addPress("dBuV to V, 120 gives 1", "Command26", u"120"_qs, u"1 В"_qs, u"120 дБмкВ"_qs);
    addPress("dBuV to V, 60 gives 0.001", "Command26", u"60"_qs, u"0.001 В"_qs, u"60 дБмкВ"_qs);
    addPress("V to dBV, 10 gives 20", "Command27", u"10"_qs, u"20 дБВ"_qs, u"10 В"_qs);
    addPress("V to dBV, -1 fails", "Command27", u"-1"_qs, kUnchanged, kPrompt);
    // Rounded to 15 digits the input becomes 1.79769313486232E+308, slightly more than the largest
    // double, so that text cannot be read back as a number.
    addPress("V to dBV, the largest double renders beyond itself", "Command27",
             u"1.7976931348623157E308"_qs, kUnchanged, kPrompt);
    addPress("dBV to V, 20 gives 10", "Command28", u"20"_qs, u"10 В"_qs, u"20 дБВ"_qs);
    // The factor is 0.3535 and not the exact root: 2 * 0.3535 = 0.707. The next two rows divide by
    // it, and 1 / 0.3535 = 2.82885431400283 would differ in the fourth digit with the exact root.
    addPress("Vpp to Vrms, 2 gives 0.707", "Command29", u"2"_qs, u"0.707 В"_qs, u"2 В"_qs);
    addPress("Vrms to Vpp, 0.3535 gives 1", "Command30", u"0.3535"_qs, u"1 В"_qs, u"0.3535 В"_qs);
    addPress("Vrms to Vpp, 1 gives 2.82885431400283", "Command30", u"1"_qs,
             u"2.82885431400283 В"_qs, u"1 В"_qs);
    // 1E308 / 0.3535 is about 2.8E308, beyond a double.
    addPress("Vrms to Vpp, pasted 1E308 overflows the quotient", "Command30", u"1E308"_qs,
             kUnchanged, kPrompt);
    // The root of 2 * 50 is 10; a negative power has no real root.
    addPress("W to V, 2 gives 10", "Command31", u"2"_qs, u"10 В"_qs, u"2 Вт"_qs);
    addPress("W to V, -1 has no root", "Command31", u"-1"_qs, kUnchanged, kPrompt);
    // Squaring drops the sign: 100 / 50 = 2. The echo keeps it.
    addPress("V to W, -10 gives 2", "Command32", u"-10"_qs, u"2 Вт"_qs, u"-10 В"_qs);
    addPress("V to W, pasted 1E200 overflows the square", "Command32", u"1E200"_qs, kUnchanged,
             kPrompt);
    // The root of 2 / 50 is 0.2; back again, 0.1 * 0.1 * 50 = 0.5.
    addPress("W to A, 2 gives 0.2", "Command33", u"2"_qs, u"0.2 А"_qs, u"2 Вт"_qs);
    addPress("W to A, -2 has no root", "Command33", u"-2"_qs, kUnchanged, kPrompt);
    addPress("A to W, 0.1 gives 0.5", "Command34", u"0.1"_qs, u"0.5 Вт"_qs, u"0.1 А"_qs);

    // Antenna gain.
    addPress("K to dBi, 10 gives 20, bare echo", "Command35", u"10"_qs, u"20 дБи"_qs, u"10"_qs);
    addPress("K to dBi, 1 gives 0", "Command35", u"1"_qs, u"0 дБи"_qs, u"1"_qs);
    addPress("K to dBi, empty fails", "Command35", u""_qs, kUnchanged, kPrompt);
    // A plain ratio carries no unit, so the result is the bare number while the echo names the
    // input's unit.
    addPress("dBi to K, 20 gives 10, no suffix", "Command36", u"20"_qs, u"10"_qs, u"20 дБи"_qs);
    addPress("dBi to K, 2 gives 1.25892541179417", "Command36", u"2"_qs, u"1.25892541179417"_qs,
             u"2 дБи"_qs);
    addPress("dBi to K, empty gives 1", "Command36", u""_qs, u"1"_qs, u"0 дБи"_qs);
    addPress("dBi to K, 6200 overflows", "Command36", u"6200"_qs, kUnchanged, kPrompt);
    // The two blanks belong to the expected text; the result of Command39 has the same unit after
    // one blank.
    addPress("K to dBd, 10 gives 20 with two blanks", "Command37", u"10"_qs, u"20  дБд"_qs,
             u"10"_qs);
    addPress("K to dBd, -1 fails", "Command37", u"-1"_qs, kUnchanged, kPrompt);
    addPress("dBd to K, -20 gives 0.1", "Command38", u"-20"_qs, u"0.1"_qs, u"-20 дБд"_qs);
    addPress("dBd to K, -8000 underflows to 0", "Command38", u"-8000"_qs, u"0"_qs, u"-8000 дБд"_qs);
    // 2.15 - 2.15 must print as 0, without a sign or a remainder.
    addPress("dBi to dBd, 2.15 gives 0", "Command39", u"2.15"_qs, u"0 дБд"_qs, u"2.15 дБи"_qs);
    addPress("dBi to dBd, 10 gives 7.85", "Command39", u"10"_qs, u"7.85 дБд"_qs, u"10 дБи"_qs);
    addPress("dBi to dBd, empty gives -2.15", "Command39", u""_qs, u"-2.15 дБд"_qs, u"0 дБи"_qs);
    addPress("dBd to dBi, 7.85 gives 10", "Command40", u"7.85"_qs, u"10 дБи"_qs, u"7.85 дБд"_qs);
    addPress("dBd to dBi, empty gives 2.15", "Command40", u""_qs, u"2.15 дБи"_qs, u"0 дБд"_qs);
}

// Presses one button on a new panel and compares both fields and the beeps with the row.
void ConversionsTest::press() {
    QFETCH(QString, button);
    QFETCH(QString, input);
    QFETCH(QString, result);
    QFETCH(QString, inputAfter);
    QFETCH(int, beeps);
    PanelFixture& f = *fixture_;
    f.result()->setText(resultMarker());
    f.enter(input);
    // Cleared after the text is entered, so that only the click can add to the beeps compared
    // below.
    f.feedback().clear();

    f.press(button);

    QCOMPARE(f.result()->text(), result);
    QCOMPARE(f.input()->text(), inputAfter);
    QCOMPARE(f.feedback().beeps(), beeps);
}

// The echo reads back as the number it was made from, so a second press repeats the first.
void ConversionsTest::sameResultWhenPressedTwice_data() {
    QTest::addColumn<QString>("button");
    // The rows come from the table itself, so a conversion added to it is tested here without
    // another line.
    for (const ConversionRow& row : conversionTable()) {
        QTest::newRow(qPrintable(row.name.toString())) << row.name.toString();
    }
}

void ConversionsTest::sameResultWhenPressedTwice() {
    QFETCH(QString, button);
    PanelFixture& f = *fixture_;
    // Positive and small, so no logarithm, root or power fails, and with 15 digits, as many as the
    // results show, so the echo loses nothing.
    f.enter(QStringLiteral("0.123456789012345"));
    f.press(button);
    const QString first = f.result()->text();
    const QString echo = f.input()->text();
    f.press(button);
    QCOMPARE(f.result()->text(), first);
    QCOMPARE(f.input()->text(), echo);
    // Counts both presses: neither may fail.
    QCOMPARE(f.feedback().beeps(), 0);
}

void ConversionsTest::movedResultIsReadBackByTheNextConversion() {
    PanelFixture& f = *fixture_;
    f.enter(QStringLiteral("2"));
    f.press(QStringLiteral("Command8"));
    // Command7 moves the text of Text11 to Text10 with its unit and leaves Text11 empty.
    f.press(QStringLiteral("Command7"));
    QCOMPARE(f.input()->text(), QStringLiteral("3.01029995663981 дБ"));
    QCOMPARE(f.result()->text(), QString());

    // The number before the unit is read back: 10^0.301029995663981 differs from 2 only past the
    // 15 digits shown, so the text is 2 again.
    f.press(QStringLiteral("Command9"));
    QCOMPARE(f.input()->text(), QStringLiteral("3.01029995663981 дБ"));
    QCOMPARE(f.result()->text(), QStringLiteral("2"));
}

void ConversionsTest::dbiToDbdAndBackThroughMove() {
    PanelFixture& f = *fixture_;
    f.enter(QStringLiteral("10"));
    f.press(QStringLiteral("Command39"));
    QCOMPARE(f.result()->text(), QStringLiteral("7.85 дБд"));
    // The round trip is 10 - 2.15 = 7.85, moved with its unit, then 7.85 + 2.15 = 10.
    f.press(QStringLiteral("Command7"));
    f.press(QStringLiteral("Command40"));
    QCOMPARE(f.result()->text(), QStringLiteral("10 дБи"));
    QCOMPARE(f.input()->text(), QStringLiteral("7.85 дБд"));
}

// After a failure the prompt stands in Text10 and reads as 0.
void ConversionsTest::promptReadsAsZero() {
    PanelFixture& f = *fixture_;
    f.enter(QString());
    f.press(QStringLiteral("Command8"));
    QCOMPARE(f.input()->text(), kPrompt);
    // The second press finds the prompt instead of an empty field; it reads as 0 as well and fails
    // the same way. The beeps are not cleared in this test, so they add up to 2.
    f.press(QStringLiteral("Command8"));
    QCOMPARE(f.input()->text(), kPrompt);
    QCOMPARE(f.feedback().beeps(), 2);

    // Command12 only adds 30, so 0 is good input here: the prompt gives way to an echo of 0 and
    // the count of beeps stays at 2.
    f.press(QStringLiteral("Command12"));
    QCOMPARE(f.result()->text(), QStringLiteral("30 дБм"));
    QCOMPARE(f.input()->text(), QStringLiteral("0 дБВт"));
    QCOMPARE(f.feedback().beeps(), 2);
}

// One panel serves the whole test, and several steps expect the number left by an earlier one, so
// the order of the presses matters.
void ConversionsTest::resultTextFollowsTheStoredForm() {
    PanelFixture& f = *fixture_;
    const auto pressWith = [&f](const char* input, const char* button) {
        f.enter(QString::fromLatin1(input));
        f.press(QString::fromLatin1(button));
        return f.panel().resultText();
    };
    // The stored form is the bare number, without the unit that Text11 shows.
    QCOMPARE(pressWith("1", "Command10"), QStringLiteral("30"));
    // Straight into Text11: ResultText keeps the earlier number.
    QCOMPARE(pressWith("3", "Command9"), QStringLiteral("30"));
    QCOMPARE(pressWith("120", "Command21"), QStringLiteral("30"));
    // A failure in the common form leaves it too.
    QCOMPARE(pressWith("0", "Command8"), QStringLiteral("30"));
    // The intermediate stays, also when the press fails after storing it.
    QCOMPARE(pressWith("120", "Command26"), QStringLiteral("1000000"));
    // -1 / 50 A is -20000 microamperes. That number is stored first; then its logarithm fails and
    // the prompt appears.
    QCOMPARE(pressWith("-1", "Command22"), QStringLiteral("-20000"));
    QCOMPARE(f.input()->text(), kPrompt);
    // Here the stored number is the input, 1.5, and not the ratio, which would be about 1.19.
    QCOMPARE(pressWith("1.5", "Command36"), QStringLiteral("1.5"));
}

VOLNORIS_WIDGET_TEST_MAIN(ConversionsTest)
#include "test_conversions.moc"
