// Reading the search's ten texts: the parameters in kHz, the notices in reading order and
// the first field that fails, as the panel words them and as codes.

#include <QTest>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "combination/engine/parameterreading.h"
#include "combination/messages/searchmessages.h"
#include "tests/support/startchanges.h"

using namespace volnoris::combination;
using volnoris::testing::startTextsWith;

// These declarations let QTest carry the two types through addColumn and QFETCH; the macro has to
// stand outside any namespace and before the first use of the type.
Q_DECLARE_METATYPE(std::vector<volnoris::combination::ReadingNotice>)
Q_DECLARE_METATYPE(std::optional<volnoris::combination::FieldError>)

namespace {

// The spaces at both ends belong to the notice, and the comparison is exact.
const QString kReversed = QStringLiteral(" Введите данные корректно! ");

// What the start texts read as, written out rather than read, and with a change.
const SearchParameters kStartParameters{850000, 880000, 200, 780000, 810000,
                                        200,    10,     10,  69900,  70100};

// Works on a copy, so a row names just the parameters that differ from the start and leaves the
// shared constant as it is.
SearchParameters expectedWith(const std::function<void(SearchParameters&)>& change) {
    SearchParameters p = kStartParameters;
    change(p);
    return p;
}

}  // namespace

// Both tables run through readParameters. The first checks the notices as the panel words them and
// the converted values; the second checks the codes, which also tell of rounding and zero steps
// that the panel passes over in silence.
class ParameterReadingTest : public QObject {
    Q_OBJECT
private slots:
    void readingTexts_data();
    void readingTexts();
    void readingCodes_data();
    void readingCodes();
};

void ParameterReadingTest::readingTexts_data() {
    QTest::addColumn<SearchTexts>("input");
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<bool>("converted");
    QTest::addColumn<SearchParameters>("expected");

    // Serves the frequency, step and band fields alike, not F1 alone: they share the signed 32-bit
    // kHz range, shown in MHz.
    const auto f1Notice = [](const char* field) {
        return QStringLiteral("Поле \"%1\": введите число от -2147483.648 до 2147483.647")
            .arg(QString::fromUtf8(field));
    };
    const auto harmNotice = [](const char* field) {
        return QStringLiteral("Поле \"%1\": введите целое число от -32768 до 32767")
            .arg(QString::fromUtf8(field));
    };
    // Fills the expected column of rows that fail to convert, where it is not compared.
    const SearchParameters none;

    QTest::newRow("default texts") << startTexts() << QStringList() << true << kStartParameters;
    // A reversed range is reported but not put in order: the parameters keep the swapped ends and
    // the conversion still succeeds.
    QTest::newRow("F1 reversed: one notice")
        << startTextsWith([](SearchTexts& t) { std::swap(t.freq1Min, t.freq1Max); })
        << QStringList{kReversed} << true
        << expectedWith([](SearchParameters& p) { std::swap(p.freq1Min, p.freq1Max); });
    QTest::newRow("both reversed: two notices") << startTextsWith([](SearchTexts& t) {
        std::swap(t.freq1Min, t.freq1Max);
        std::swap(t.freq2Min, t.freq2Max);
    }) << QStringList{kReversed, kReversed} << true
                                                << expectedWith([](SearchParameters& p) {
                                                       std::swap(p.freq1Min, p.freq1Max);
                                                       std::swap(p.freq2Min, p.freq2Max);
                                                   });
    // Only a maximum below the minimum counts as reversed.
    QTest::newRow("equal min and max: no notice")
        << startTextsWith([](SearchTexts& t) { t.freq1Max = t.freq1Min; }) << QStringList() << true
        << expectedWith([](SearchParameters& p) { p.freq1Max = p.freq1Min; });
    // 0.0004 MHz is 0.4 kHz, which rounds to 0 and is then replaced by 1 kHz just like a typed 0.
    QTest::newRow("steps 0 give 1 kHz") << startTextsWith([](SearchTexts& t) {
        t.freq1Step = QStringLiteral("0");
        t.freq2Step = QStringLiteral("0.0004");
    }) << QStringList() << true << expectedWith([](SearchParameters& p) {
        p.freq1Step = 1;
        p.freq2Step = 1;
    });
    // Halves go to the even neighbour: 2.5 down to 2, 3.5 up to 4.
    QTest::newRow("harmonics 2.5 and 3.5 give 2 and 4") << startTextsWith([](SearchTexts& t) {
        t.harm1Max = QStringLiteral("2.5");
        t.harm2Max = QStringLiteral("3.5");
    }) << QStringList() << true << expectedWith([](SearchParameters& p) {
        p.harm1Max = 2;
        p.harm2Max = 4;
    });
    // Reading stops at the comma, so the half is dropped and the value equals the start's 850 MHz;
    // nothing is reported.
    QTest::newRow("850,5 reads 850")
        << startTextsWith([](SearchTexts& t) { t.freq1Min = QStringLiteral("850,5"); })
        << QStringList() << true << kStartParameters;
    // An empty text is the number 0, not an error; 0 lies below the 850 MHz minimum, hence the
    // reversed notice.
    QTest::newRow("empty F1 max reads 0: reversed")
        << startTextsWith([](SearchTexts& t) { t.freq1Max.clear(); }) << QStringList{kReversed}
        << true << expectedWith([](SearchParameters& p) { p.freq1Max = 0; });
    // 0.5 kHz goes to 0 and 1.5 kHz to 2, the same rounding to even as for the harmonics.
    QTest::newRow("0.0005 gives 0 kHz, 0.0015 gives 2 kHz") << startTextsWith([](SearchTexts& t) {
        t.foutMin = QStringLiteral("0.0005");
        t.foutMax = QStringLiteral("0.0015");
    }) << QStringList() << true << expectedWith([](SearchParameters& p) {
        p.foutMin = 0;
        p.foutMax = 2;
    });
    // -3000 kHz lies below -1500 kHz, so the range is reversed. A negative step or harmonic passes
    // unchanged; it is zero alone that is replaced in a step.
    QTest::newRow("negative values and steps are kept") << startTextsWith([](SearchTexts& t) {
        t.freq1Min = QStringLiteral("-1.5");
        t.freq1Max = QStringLiteral("-3");
        t.freq1Step = QStringLiteral("-0.25");
        t.harm2Max = QStringLiteral("-4");
    }) << QStringList{kReversed} << true << expectedWith([](SearchParameters& p) {
        p.freq1Min = -1500;
        p.freq1Max = -3000;
        p.freq1Step = -250;
        p.harm2Max = -4;
    });
    // The limits themselves are accepted, at both ends of both ranges.
    QTest::newRow("the 32-bit limits convert") << startTextsWith([](SearchTexts& t) {
        t.foutMin = QStringLiteral("-2147483.648");
        t.foutMax = QStringLiteral("2147483.647");
        t.harm1Max = QStringLiteral("-32768");
        t.harm2Max = QStringLiteral("32767");
    }) << QStringList() << true << expectedWith([](SearchParameters& p) {
        p.foutMin = std::numeric_limits<std::int32_t>::min();
        p.foutMax = std::numeric_limits<std::int32_t>::max();
        p.harm1Max = -32768;
        p.harm2Max = 32767;
    });
    // 2147484 MHz is 2147484000 kHz, above 2147483647. Two fields are bad but one is named,
    // because reading stops at the first failure; it stops before F1 is compared, so no reversed
    // notice appears.
    QTest::newRow("F1 min 2147484: field notice first") << startTextsWith([](SearchTexts& t) {
        t.freq1Min = QStringLiteral("2147484");
        t.freq2Max = QStringLiteral("2147484");
    }) << QStringList{f1Notice("F1 Fmin, МГц")} << false << none;
    // 1E400 is too large for a double; the infinity it becomes is reported as out of range.
    QTest::newRow("F2 min 1E400 is infinite")
        << startTextsWith([](SearchTexts& t) { t.freq2Min = QStringLiteral("1E400"); })
        << QStringList{f1Notice("F2 Fmin, МГц")} << false << none;
    QTest::newRow("F2 max -1E400, read after F1 max")
        << startTextsWith([](SearchTexts& t) { t.freq2Max = QStringLiteral("-1E400"); })
        << QStringList{f1Notice("F2 Fmax, МГц")} << false << none;
    QTest::newRow("step beyond range after the reversed notices")
        << startTextsWith([](SearchTexts& t) {
               std::swap(t.freq1Min, t.freq1Max);
               std::swap(t.freq2Min, t.freq2Max);
               // One kHz below the lower limit. Both reversed notices come first, since the two
               // ranges are compared before this step is read.
               t.freq2Step = QStringLiteral("-2147483.649");
           })
        << QStringList{kReversed, kReversed, f1Notice("F2 Шаг, МГц")} << false << none;
    QTest::newRow("reversed F1 and harmonic 40000") << startTextsWith([](SearchTexts& t) {
        std::swap(t.freq1Min, t.freq1Max);
        t.harm1Max = QStringLiteral("40000");
    }) << QStringList{kReversed, harmNotice("F1 Гармоника")}
                                                    << false << none;
    QTest::newRow("F2 harmonic -32769")
        << startTextsWith([](SearchTexts& t) { t.harm2Max = QStringLiteral("-32769"); })
        << QStringList{harmNotice("F2 Гармоника")} << false << none;
    // Both band edges are out of range, and the maximum is the one named because it is read first.
    QTest::newRow("band max read before band min") << startTextsWith([](SearchTexts& t) {
        t.foutMin = QStringLiteral("3000000");
        t.foutMax = QStringLiteral("3000000");
    }) << QStringList{f1Notice("Fвых max, МГц")} << false
                                                   << none;
    QTest::newRow("band min alone")
        << startTextsWith([](SearchTexts& t) { t.foutMin = QStringLiteral("-3000000"); })
        << QStringList{f1Notice("Fвых min, МГц")} << false << none;
}

void ParameterReadingTest::readingTexts() {
    QFETCH(SearchTexts, input);
    QFETCH(QStringList, notices);
    QFETCH(bool, converted);
    QFETCH(SearchParameters, expected);
    const Reading reading = readParameters(input);
    QCOMPARE(panelNotices(reading), notices);
    QCOMPARE(reading.parameters.has_value(), converted);
    // The parameters are dereferenced only after a conversion; a failed reading leaves the
    // optional empty.
    if (converted) {
        QVERIFY(*reading.parameters == expected);
    }
}

void ParameterReadingTest::readingCodes_data() {
    using Kind = ReadingNotice::Kind;
    QTest::addColumn<SearchTexts>("input");
    QTest::addColumn<std::vector<ReadingNotice>>("notices");
    QTest::addColumn<std::optional<FieldError>>("error");
    // A typed empty optional is needed because a value streamed into a row must have exactly the
    // column's type.
    const std::optional<FieldError> none;
    const FieldRange kHz{std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max()};

    QTest::newRow("start texts: nothing to tell")
        << startTexts() << std::vector<ReadingNotice>{} << none;
    // 0.032768 MHz is 32.768 kHz and 780.0005 MHz is 780000.5 kHz, so neither is whole. The
    // expected order shows that both minimums are read before the maximums; equal F1 ends add no
    // reversed notice.
    QTest::newRow("32.768 kHz rounded at both ends, in reading order")
        << startTextsWith([](SearchTexts& t) {
               t.freq1Min = t.freq1Max = QStringLiteral("0.032768");
               t.freq2Min = QStringLiteral("780.0005");
           })
        << std::vector<ReadingNotice>{{Kind::Rounded, Field::Freq1Min},
                                      {Kind::Rounded, Field::Freq2Min},
                                      {Kind::Rounded, Field::Freq1Max}}
        << none;
    // 1.005 has no exact double, so its product with 1000 may miss 1005 by a tiny amount; such an
    // error must not be taken for rounding.
    QTest::newRow("whole kHz that no double holds exactly are not rounded")
        << startTextsWith([](SearchTexts& t) {
               t.freq1Min = QStringLiteral("1.005");
               t.freq1Max = QStringLiteral("2147483.647");
               t.foutMin = QStringLiteral("-2147483.648");
               t.foutMax = QStringLiteral("0.7");
           })
        << std::vector<ReadingNotice>{} << none;
    // A typed 0 gives ZeroStep alone, while 0.4 kHz is first Rounded to 0 and then gives ZeroStep
    // as well.
    QTest::newRow("step 0, step rounded to 0, harmonic 2.5")
        << startTextsWith([](SearchTexts& t) {
               t.freq1Step = QStringLiteral("0");
               t.freq2Step = QStringLiteral("0.0004");
               t.harm1Max = QStringLiteral("2.5");
           })
        << std::vector<ReadingNotice>{{Kind::ZeroStep, Field::Freq1Step},
                                      {Kind::Rounded, Field::Freq2Step},
                                      {Kind::ZeroStep, Field::Freq2Step},
                                      {Kind::Rounded, Field::Harm1Max}}
        << none;
    // A reversed range is reported under its minimum field. The failing field goes into the error
    // and not into the notices.
    QTest::newRow("F2 reversed, then the band edge that fails")
        << startTextsWith([](SearchTexts& t) {
               std::swap(t.freq2Min, t.freq2Max);
               t.foutMin = QStringLiteral("1E400");
           })
        << std::vector<ReadingNotice>{{Kind::ReversedRange, Field::Freq2Min}}
        << std::optional(FieldError{Field::FoutMin, FieldError::Problem::OutOfRange, kHz});
    QTest::newRow("harmonic 40000: its own range")
        << startTextsWith([](SearchTexts& t) { t.harm2Max = QStringLiteral("40000"); })
        << std::vector<ReadingNotice>{}
        << std::optional(
               FieldError{Field::Harm2Max, FieldError::Problem::OutOfRange, {-32768, 32767}});
}

// The reading tells what it did as codes, which field and which range, in reading order.
void ParameterReadingTest::readingCodes() {
    QFETCH(SearchTexts, input);
    QFETCH(std::vector<ReadingNotice>, notices);
    QFETCH(std::optional<FieldError>, error);
    const Reading reading = readParameters(input);
    // Whole vectors are compared, so the order of the notices counts as well as their contents.
    QVERIFY(reading.notices == notices);
    QVERIFY(reading.error == error);
    // Parameters are present exactly when there is no error; notices alone don't hold them back.
    QCOMPARE(reading.parameters.has_value(), !error.has_value());
}

// No application object is created, so no translator is installed and the notices come out in the
// source words the first table expects.
QTEST_APPLESS_MAIN(ParameterReadingTest)
#include "test_parameterreading.moc"
