// The core without widgets: checked arithmetic, the shape of the table, and the parts of
// the conversion sequence that the panel's fields do not show.

#include <QSet>
#include <QTest>
#include <limits>

#include "calculator/core/checked.h"
#include "calculator/core/conversion.h"
#include "calculator/core/conversiontable.h"

using namespace volnoris;

// Qt Test runs the private slots in the order declared; a slot whose name adds _data to another's
// fills the rows for it. No slot touches a widget or leaves state for the next.
class ConversionCoreTest : public QObject {
    Q_OBJECT
private slots:
    void checkedArithmetic_data();
    void checkedArithmetic();
    void tableFillsEachGridPlaceOnce();
    void failureAfterTheIntermediateKeepsIt();
    void rereadBeyondTheLargestDoubleFails();
};

namespace {

// Looks the name up by walking the table from the start. The result refers into the table, which
// must therefore outlive the call. qFatal() ends the program, so a misspelt name stops the run
// here and no path needs a fallback return.
const ConversionRow& row(QStringView name) {
    for (const ConversionRow& candidate : conversionTable()) {
        if (candidate.name == name) {
            return candidate;
        }
    }
    qFatal("no row %s", qPrintable(name.toString()));
}

}  // namespace

void ConversionCoreTest::checkedArithmetic_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("expectedOk");
    QTest::addColumn<double>("expectedValue");  // compared only when the step succeeds
    // The Checked argument is worked out while the rows are being built, then split into a bool
    // and a double that the columns can hold. value() is read for failed steps too, but
    // checkedArithmetic() does not compare it.
    const auto step = [](const char* tag, Checked result, bool ok, double value = 0.0) {
        QTest::newRow(tag) << result.ok() << result.value() << ok << value;
    };
    const double big = std::numeric_limits<double>::max();
    step("ln of 1 is 0", ln(1), true, 0.0);
    step("ln of 0 fails", ln(0), false);
    step("ln of -1 fails", ln(-1), false);
    step("negative base, whole exponent", power(-2, 3), true, -8.0);
    step("negative base, fractional exponent fails", power(-8, 0.5), false);
    // 1E309 lies above the largest double, about 1.8E308.
    step("power beyond the double range fails", power(10, 309), false);
    step("0 to a negative power fails", power(0, -1), false);
    // The exact product, 1E-600, is far below the smallest positive double and rounds to 0, which
    // counts as a good result.
    step("underflow is no failure", Checked(1e-300) * 1e-300, true, 0.0);
    step("product overflow fails", Checked(big) * 2, false);
    step("sum overflow fails", Checked(big) + big, false);
    step("division by zero fails", Checked(1) / 0, false);
    step("0 / 0 fails", Checked(0) / 0, false);
    // Any finite number times 0 plus 1 gives 1, so this row fails only if the first failure is
    // carried along.
    step("a failure carries through later steps", ln(0) * 0 + 1, false);
}

void ConversionCoreTest::checkedArithmetic() {
    QFETCH(bool, ok);
    QFETCH(double, value);
    QFETCH(bool, expectedOk);
    QFETCH(double, expectedValue);
    QCOMPARE(ok, expectedOk);
    if (ok) {
        // QCOMPARE() on doubles allows a relative error, which shrinks to nothing at 0: rows that
        // expect 0 need exactly 0.
        QCOMPARE(value, expectedValue);
    }
}

void ConversionCoreTest::tableFillsEachGridPlaceOnce() {
    const auto rows = conversionTable();
    // Two columns of 10 rows and two of 6 make 32 places, so 32 different valid places leave none
    // empty.
    QCOMPARE(rows.size(), std::size_t{32});
    QSet<QString> names;
    QSet<QString> places;
    for (const ConversionRow& r : rows) {
        names.insert(r.name.toString());
        const int rowCount = r.frame == u"Frame12" ? 10 : 6;
        QVERIFY2(r.frame == u"Frame12" || r.frame == u"Frame14", qPrintable(r.name.toString()));
        QVERIFY(r.gridRow >= 1 && r.gridRow <= rowCount);
        QVERIFY(r.gridColumn == 0 || r.gridColumn == 1);
        places.insert(QStringLiteral("%1/%2/%3").arg(r.frame).arg(r.gridRow).arg(r.gridColumn));
        QVERIFY(r.formula != nullptr);
        // An intermediate formula is present exactly when the row says that it stores one.
        QCOMPARE(r.intermediate != nullptr, r.stored == Stored::Intermediate);
        QCOMPARE(r.hover.line1.isEmpty(), r.hover.line2.isEmpty());
    }
    QCOMPARE(places.size(), 32);
    // 8 to 40 without 14 are 32 numbers; with 32 rows, each name can occur only once.
    for (int number = 8; number <= 40; ++number) {
        QCOMPARE(names.contains(QStringLiteral("Command%1").arg(number)), number != 14);
    }
}

void ConversionCoreTest::failureAfterTheIntermediateKeepsIt() {
    const QString before = QStringLiteral("30");
    // The intermediate overflows before it is stored.
    ConversionOutcome outcome = convert(row(u"Command25"), u"1E303", before);
    // 1E303 V is 1E309 microvolts, beyond a double, so the earlier text stays.
    QVERIFY(outcome.failed);
    QCOMPARE(outcome.resultText, before);
    // Its 15-digit text lies above the largest double: stored, then rejected.
    outcome = convert(row(u"Command27"), u"1.7976931348623157E308", before);
    QVERIFY(outcome.failed);
    QCOMPARE(outcome.resultText, QStringLiteral("1.79769313486232E+308"));
    QCOMPARE(outcome.input, conversionPrompt());
    QVERIFY(!outcome.result);
}

// No input of the table reaches it, so a row made for the purpose drives the re-read.
void ConversionCoreTest::rereadBeyondTheLargestDoubleFails() {
    // A copy, so that the shared table keeps its own formula.
    ConversionRow largest = row(u"Command30");
    largest.formula = [](Checked) { return Checked(std::numeric_limits<double>::max()); };
    const ConversionOutcome outcome = convert(largest, u"1", QStringLiteral("30"));
    QVERIFY(outcome.failed);
    QVERIFY(!outcome.result);
    // The text is 1 and no longer the 30 passed in: this row stores its number before the re-read
    // fails.
    QCOMPARE(outcome.resultText, QStringLiteral("1"));
}

QTEST_APPLESS_MAIN(ConversionCoreTest)
#include "test_conversioncore.moc"
