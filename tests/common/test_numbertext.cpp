/*
 * Checks the conversions between numbers and their texts in both directions, and the rounding of
 * doubles to 16 and 32 bits. ValueOfText reads as much of a text as makes a number and falls back
 * to 0, while StrictNumber takes the whole text or nothing. NumberText writes 15 significant
 * digits, and renderingsReadBack joins the two sides by reading its texts with both readers. The
 * tests share no state, so each can run alone.
 */
#include <QTest>
#include <cmath>
#include <limits>

#include "common/core/numbertext.h"

using namespace volnoris;

class NumberTextTest : public QObject {
    Q_OBJECT
private slots:
    void groupedDigits_data();
    void groupedDigits();
    void valueOfText_data();
    void valueOfText();
    void valueOfTextBeyondRange();
    void strictNumber_data();
    void strictNumber();
    void numberText_data();
    void numberText();
    void numberTextWhole();
    void signedNumberText_data();
    void signedNumberText();
    void toInt16_data();
    void toInt16();
    void toInt32_data();
    void toInt32();
    void renderingsReadBack_data();
    void renderingsReadBack();
};

// The lenient reading drops the blanks first and then takes the longest number at the start of
// what is left. " 2 45 7" becomes 2457, and "30 дБм" stops at the unit and gives 30.
void NumberTextTest::valueOfText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("blanks inside are dropped") << QStringLiteral(" 2 45 7") << 2457.0;
    QTest::newRow("unit after the number") << QStringLiteral("30 дБм") << 30.0;
    QTest::newRow("second point ends it") << QStringLiteral("1.2.3") << 1.2;
    QTest::newRow("comma ends it") << QStringLiteral("850,5") << 850.0;
    QTest::newRow("sign inside ends it") << QStringLiteral("8-5") << 8.0;
    QTest::newRow("exponent then unit") << QStringLiteral("1.5E+16Вт") << 1.5E16;
    QTest::newRow("lower-case exponent") << QStringLiteral("2.5e-3") << 0.0025;
    // D works as an exponent letter here, so 3D2 is 3 × 10² = 300. StrictNumber refuses the same
    // form.
    QTest::newRow("D exponent") << QStringLiteral("3D2") << 300.0;
    QTest::newRow("d exponent") << QStringLiteral("3d-2") << 0.03;
    // An exponent counts only when it has digits; without them the number ends before the letter.
    QTest::newRow("exponent without digits") << QStringLiteral("1E") << 1.0;
    QTest::newRow("exponent sign without digits") << QStringLiteral("1E+") << 1.0;
    // A text with no number at its start gives 0, so a caller can't tell it from a typed 0 by the
    // result.
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("minus alone") << QStringLiteral("-") << 0.0;
    QTest::newRow("point alone") << QStringLiteral(".") << 0.0;
    QTest::newRow("plus point") << QStringLiteral("+.") << 0.0;
    QTest::newRow("two minus signs") << QStringLiteral("--5") << 0.0;
    QTest::newRow("letters") << QStringLiteral("abc") << 0.0;
    QTest::newRow("the prompt") << QStringLiteral("Введите данные!") << 0.0;
    QTest::newRow("exponent only") << QStringLiteral("E5") << 0.0;
    QTest::newRow("surrounding blanks") << QStringLiteral("  12.5  ") << 12.5;
    QTest::newRow("grouping blank") << QStringLiteral("1 000") << 1000.0;
    // Tabs and line feeds are dropped like blanks, so the text reads as 100.
    QTest::newRow("tab and line feed") << QStringLiteral("1\t0\n0") << 100.0;
    QTest::newRow("plus sign") << QStringLiteral("+7") << 7.0;
    QTest::newRow("leading point") << QStringLiteral(".5") << 0.5;
    QTest::newRow("trailing point") << QStringLiteral("5.") << 5.0;
    QTest::newRow("regional comma") << QStringLiteral("12,5") << 12.0;
    QTest::newRow("exponent with unit") << QStringLiteral("1E-05 Вт") << 0.00001;
    QTest::newRow("negative") << QStringLiteral("-4890.003") << -4890.003;
    QTest::newRow("hexadecimal prefix reads as 0") << QStringLiteral("&H1F") << 0.0;
    QTest::newRow("octal prefix reads as 0") << QStringLiteral("&O17") << 0.0;
    QTest::newRow("underflow gives 0") << QStringLiteral("1E-400") << 0.0;
}

void NumberTextTest::valueOfText() {
    QFETCH(QString, text);
    QFETCH(double, value);
    const double read = ValueOfText(text);
    QCOMPARE(read, value);
    // QCOMPARE takes 0 and -0 as equal, so the sign bit is checked apart: only a negative value
    // may carry it. The row with a minus alone depends on this.
    QVERIFY(!std::signbit(read) || value < 0);
}

void NumberTextTest::valueOfTextBeyondRange() {
    // A number too large for a double becomes an infinity of its sign instead of an error or the
    // largest double.
    QCOMPARE(ValueOfText(u"1E+400"), std::numeric_limits<double>::infinity());
    QCOMPARE(ValueOfText(u"-1E+400"), -std::numeric_limits<double>::infinity());
    // The largest double is about 1.7976931348623157E+308. Its 15-digit text is rounded up, past
    // the point where reading could still round back to it, so it reads as infinity.
    QCOMPARE(ValueOfText(u"1.79769313486232E+308"), std::numeric_limits<double>::infinity());
    QVERIFY(!std::signbit(ValueOfText(u"-0")));
    // The nearest double: 0.2 * 1000 is exactly 200 in double precision.
    QCOMPARE(ValueOfText(u"0.2") * 1000, 200.0);
}

// Only blanks around the number are forgiven. A unit, a comma, a D exponent or a blank inside
// refuses the whole text; the value column of such rows is a filler that is not compared.
void NumberTextTest::strictNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << QStringLiteral("30") << true << 30.0;
    QTest::newRow("blanks around") << QStringLiteral("  -2.5 ") << true << -2.5;
    QTest::newRow("exponent form") << QStringLiteral("1.5E+16") << true << 1.5E16;
    QTest::newRow("lower-case exponent") << QStringLiteral("1e-05") << true << 1E-05;
    QTest::newRow("leading point") << QStringLiteral(".5") << true << 0.5;
    QTest::newRow("trailing point") << QStringLiteral("5.") << true << 5.0;
    QTest::newRow("plus sign") << QStringLiteral("+3") << true << 3.0;
    QTest::newRow("empty") << QString() << false << 0.0;
    QTest::newRow("blanks only") << QStringLiteral("   ") << false << 0.0;
    QTest::newRow("unit") << QStringLiteral("12 дБ") << false << 0.0;
    QTest::newRow("second point") << QStringLiteral("1.2.3") << false << 0.0;
    QTest::newRow("comma") << QStringLiteral("0,5") << false << 0.0;
    QTest::newRow("D exponent") << QStringLiteral("1D5") << false << 0.0;
    QTest::newRow("dangling exponent") << QStringLiteral("1E") << false << 0.0;
    QTest::newRow("sign alone") << QStringLiteral("-") << false << 0.0;
    QTest::newRow("blank inside") << QStringLiteral("1 0") << false << 0.0;
    QTest::newRow("above the largest double")
        << QStringLiteral("1.79769313486232E+308") << false << 0.0;
    // One unit less in the 15th digit is again below the largest double, so this text is taken and
    // the one in the row before is not.
    QTest::newRow("largest double's 15 digits below it")
        << QStringLiteral("1.79769313486231E+308") << true << 1.79769313486231E+308;
}

void NumberTextTest::strictNumber() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const auto read = StrictNumber(text);
    QCOMPARE(read.has_value(), ok);
    // A refused text gives an empty optional, which must not be dereferenced.
    if (ok) {
        QCOMPARE(*read, value);
    }
}

// The value is rounded to 15 significant digits and trailing zeros go. From 0.0001 to below 1E15
// the text is positional; outside that range it has an exponent of at least two digits, as in
// 1E-05.
void NumberTextTest::numberText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0");
    QTest::newRow("negative zero") << -0.0 << QStringLiteral("0");
    QTest::newRow("half") << 0.5 << QStringLiteral("0.5");
    QTest::newRow("one third") << 1.0 / 3 << QStringLiteral("0.333333333333333");
    QTest::newRow("two thirds") << 2.0 / 3 << QStringLiteral("0.666666666666667");
    // The sum is 0.30000000000000004 as a double; the stray digit lies beyond the 15th and
    // disappears.
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << QStringLiteral("0.3");
    QTest::newRow("hundred") << 100.0 << QStringLiteral("100");
    QTest::newRow("15 digits") << 123456789012345.0 << QStringLiteral("123456789012345");
    QTest::newRow("smallest positional") << 0.0001 << QStringLiteral("0.0001");
    QTest::newRow("negative") << -2.5 << QStringLiteral("-2.5");
    QTest::newRow("just below 30") << 29.999999999999996 << QStringLiteral("30");
    QTest::newRow("exponent below") << 0.00001 << QStringLiteral("1E-05");
    QTest::newRow("1E15") << 1E15 << QStringLiteral("1E+15");
    QTest::newRow("1.5E16") << 1.5E16 << QStringLiteral("1.5E+16");
    QTest::newRow("16 digits") << 1234567890123456.0 << QStringLiteral("1.23456789012346E+15");
    QTest::newRow("1E100") << 1E100 << QStringLiteral("1E+100");
    QTest::newRow("1E15 - 1") << 1E15 - 1 << QStringLiteral("999999999999999");
    // The form is chosen after the rounding. This value is below 1E15, but at 15 digits it becomes
    // 1E15 and so takes the exponent form.
    QTest::newRow("rounds up into exponent form") << 999999999999999.6 << QStringLiteral("1E+15");
    QTest::newRow("0.00012345") << 0.00012345 << QStringLiteral("0.00012345");
    QTest::newRow("0.000012345") << 0.000012345 << QStringLiteral("1.2345E-05");
    QTest::newRow("negative exponent form") << -1.5E-07 << QStringLiteral("-1.5E-07");
    QTest::newRow("largest double")
        << std::numeric_limits<double>::max() << QStringLiteral("1.79769313486232E+308");
    // The digits come from the exact value of the double, not from the shortest text that reads
    // back, which would be 5E-324.
    QTest::newRow("smallest subnormal")
        << std::numeric_limits<double>::denorm_min() << QStringLiteral("4.94065645841247E-324");
    // 308.2 has no exact double, and the small error in the exponent shows in the last digits: 10
    // to the power 0.2 is 1.58489319246111, but the result here ends in 107.
    QTest::newRow("1.58489319246107E+308")
        << std::pow(10.0, 308.2) << QStringLiteral("1.58489319246107E+308");
}

void NumberTextTest::numberText() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberText(value), text);
}

void NumberTextTest::numberTextWhole() {
    QCOMPARE(NumberText(21), QStringLiteral("21"));
    QCOMPARE(NumberText(0), QStringLiteral("0"));
    QCOMPARE(NumberText(-1), QStringLiteral("-1"));
    // This value needs more than 32 bits, so it must not be narrowed on its way to the text.
    QCOMPARE(NumberText(std::int64_t{194246489214}), QStringLiteral("194246489214"));
}

// Zero and positive numbers get a blank where a negative one has its minus. Negative zero counts
// as zero and gets the blank too.
void NumberTextTest::signedNumberText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("70") << 70.0 << QStringLiteral(" 70");
    QTest::newRow("782.8") << 782.8 << QStringLiteral(" 782.8");
    QTest::newRow("0") << 0.0 << QStringLiteral(" 0");
    QTest::newRow("negative zero") << -0.0 << QStringLiteral(" 0");
    QTest::newRow("-9") << -9.0 << QStringLiteral("-9");
    QTest::newRow("-4890.003") << -4890.003 << QStringLiteral("-4890.003");
    QTest::newRow("1.5E16") << 1.5E16 << QStringLiteral(" 1.5E+16");
    QTest::newRow("below one keeps its zero") << 0.5 << QStringLiteral(" 0.5");
    QTest::newRow("kHz over 1000") << 850001 / 1000.0 << QStringLiteral(" 850.001");
}

void NumberTextTest::signedNumberText() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(SignedNumberText(value), text);
}

// The value is rounded first, ties going to the even neighbour, and the range is checked
// afterwards. Infinities and NaN give no result.
void NumberTextTest::toInt16_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("result");
    QTest::newRow("2.5 to even") << 2.5 << true << 2;
    QTest::newRow("3.5 to even") << 3.5 << true << 4;
    QTest::newRow("0.5 to even") << 0.5 << true << 0;
    QTest::newRow("1.5 to even") << 1.5 << true << 2;
    QTest::newRow("-2.5 to even") << -2.5 << true << -2;
    QTest::newRow("-3.5 to even") << -3.5 << true << -4;
    QTest::newRow("2.4999 down") << 2.4999 << true << 2;
    QTest::newRow("32767.4 in range") << 32767.4 << true << 32767;
    // The tie goes to the even 32768, which is out of range. At the other end -32768.5 goes to the
    // even -32768 and still fits.
    QTest::newRow("32767.5 rounds out") << 32767.5 << false << 0;
    QTest::newRow("-32768.5 to even neighbour") << -32768.5 << true << -32768;
    QTest::newRow("-32769 out") << -32769.0 << false << 0;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false << 0;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false << 0;
}

void NumberTextTest::toInt16() {
    QFETCH(double, value);
    QFETCH(bool, ok);
    QFETCH(int, result);
    const auto r = ToInt16(value);
    QCOMPARE(r.has_value(), ok);
    if (ok) {
        // The braces forbid narrowing, so this compiles only while the result type fits in an int.
        QCOMPARE(int{*r}, result);
    }
}

void NumberTextTest::toInt32_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("result");
    QTest::newRow("2147483647.4") << 2147483647.4 << true << qint64{2147483647};
    QTest::newRow("2147483647.5 rounds out") << 2147483647.5 << false << qint64{0};
    QTest::newRow("-2147483648.5 to even") << -2147483648.5 << true << qint64{-2147483648LL};
    QTest::newRow("-2147483649 out") << -2147483649.0 << false << qint64{0};
    // 0.0005 * 1000 is the tie 0.5 and goes to the even 0, while 1.5 in the next row goes to 2.
    QTest::newRow("0.0005 MHz is 0 kHz") << 0.0005 * 1000 << true << qint64{0};
    QTest::newRow("0.0015 MHz is 2 kHz") << 0.0015 * 1000 << true << qint64{2};
    QTest::newRow("1E300") << 1E300 << false << qint64{0};
    QTest::newRow("-infinity") << -std::numeric_limits<double>::infinity() << false << qint64{0};
}

void NumberTextTest::toInt32() {
    QFETCH(double, value);
    QFETCH(bool, ok);
    QFETCH(qint64, result);
    const auto r = ToInt32(value);
    QCOMPARE(r.has_value(), ok);
    if (ok) {
        QCOMPARE(qint64{*r}, result);
    }
}

// The values have more digits than the text keeps, or sit far out in the range, so the text can
// stand only for the rounded value.
void NumberTextTest::renderingsReadBack_data() {
    QTest::addColumn<double>("value");
    QTest::newRow("one third") << 1.0 / 3;
    QTest::newRow("log of 2") << std::log10(2.0) * 10;
    QTest::newRow("large") << 1.58489319246107E+308;
    QTest::newRow("tiny") << 1.2345E-300;
    QTest::newRow("negative 16 digits") << -1234567890123456.7;
}

// A rendering reads back, by either reading rule, as the value rounded to 15 digits.
void NumberTextTest::renderingsReadBack() {
    QFETCH(double, value);
    const QString text = NumberText(value);
    // The 'e' format with 14 decimals has one digit before the point, hence 15 in all. strtod
    // follows the C locale of the process, so the point must be its decimal sign, as it is at
    // program start.
    const double rounded = std::strtod(QByteArray::number(value, 'e', 14).constData(), nullptr);
    // value() throws on an empty optional, so a text that StrictNumber refuses fails the test
    // here.
    QCOMPARE(StrictNumber(text).value(), rounded);
    QCOMPARE(ValueOfText(text), rounded);
}

// A long run of digits is split in threes from the right by no-break spaces (U+00A0), so a number
// can't be torn apart at a line end. Four digits stay whole, and 12345 becomes 12 and 345.
void NumberTextTest::groupedDigits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("grouped");
    QTest::newRow("short") << u"Строк: 4096"_qs << u"Строк: 4096"_qs;
    QTest::newRow("five") << u"12345"_qs << u"12\u00a0345"_qs;
    QTest::newRow("twelve") << u"Всего: 194246489214"_qs
                            << u"Всего: 194\u00a0246\u00a0489\u00a0214"_qs;
    // The five digits after the point stay together although a whole number of five digits is
    // split. The minus is kept before the first group.
    QTest::newRow("signed, a fraction")
        << u"-1000000 и 70.12345"_qs << u"-1\u00a0000\u00a0000 и 70.12345"_qs;
    QTest::newRow("empty") << QString() << QString();
}

void NumberTextTest::groupedDigits() {
    QFETCH(QString, text);
    QFETCH(QString, grouped);
    QCOMPARE(GroupedDigits(text), grouped);
}

// The functions under test need no application object, so none is made.
QTEST_APPLESS_MAIN(NumberTextTest)
#include "test_numbertext.moc"
