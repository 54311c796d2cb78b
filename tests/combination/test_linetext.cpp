// The line texts against the number text rules, value by value.

#include <QTest>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "combination/engine/linetext.h"
#include "common/core/numbertext.h"

using namespace volnoris::combination;

namespace {

// The texts as the number text rules give them, value by value.
QString ruleLine(const Component& c) {
    using volnoris::SignedNumberText;
    // Frequencies are held in kHz and shown divided by 1000, while harmonics and order go in as
    // they are. The 64-bit output frequency passes through a double, so beyond 2^53 the expected
    // text carries that rounding too.
    return QStringLiteral("Fвых=") + SignedNumberText(static_cast<double>(c.fout) / 1000.0) +
           QStringLiteral(" | F1=") + SignedNumberText(c.freq1 / 1000.0) +
           QStringLiteral(" | Гарм1=") + SignedNumberText(c.harm1) + QStringLiteral(" | F2=") +
           SignedNumberText(c.freq2 / 1000.0) + QStringLiteral(" | Гарм2=") +
           SignedNumberText(c.harm2) + QStringLiteral(" | Порядок=") + SignedNumberText(c.order);
}

QString ruleCsvRow(const Component& c) {
    using volnoris::NumberText;
    // Columns put each harmonic after its frequency, unlike the fields of Component, where both
    // frequencies come first. The row has no line end.
    return NumberText(static_cast<double>(c.fout) / 1000.0) + u',' + NumberText(c.freq1 / 1000.0) +
           u',' + NumberText(c.harm1) + u',' + NumberText(c.freq2 / 1000.0) + u',' +
           NumberText(c.harm2) + u',' + NumberText(c.order);
}

}  // namespace

class LineTextTest : public QObject {
    Q_OBJECT
private slots:
    void matchesTheNumberRules();
};

// The integer formatter writes what the rules write for kHz / 1000: for every value a
// search can list, and beyond, where it hands over to the rules.
void LineTextTest::matchesTheNumberRules() {
    // Both limits are 64-bit because std::clamp takes one type for all its arguments, and static
    // so that the lambda below can use them without a capture.
    static constexpr std::int64_t kI32Min = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int64_t kI32Max = std::numeric_limits<std::int32_t>::max();
    // Still below 2^53, so whole kHz up to here are exact in a double; the tenfold value in the
    // list is past that.
    constexpr std::int64_t kExact = 1'000'000'000'000'000;  // 10^15 kHz
    // 1001, 1010 and 1100 need three, two and one decimals (1.001, 1.01, 1.1), and 1000 needs
    // none, which tests the dropping of trailing zeros.
    std::vector<std::int64_t> values = {0,
                                        1,
                                        9,
                                        10,
                                        999,
                                        1000,
                                        1001,
                                        1010,
                                        1100,
                                        999999,
                                        1000000,
                                        123456789,
                                        kI32Min,
                                        kI32Max,
                                        kExact - 1,
                                        kExact,
                                        kExact + 1,
                                        kExact * 10,
                                        std::numeric_limits<std::int64_t>::min(),
                                        std::numeric_limits<std::int64_t>::max()};
    // The count is taken first because the loop appends to the list it reads.
    const std::size_t fixed = values.size();
    for (std::size_t i = 0; i < fixed; ++i) {
        // The smallest 64-bit value has no positive counterpart, and negating it would overflow.
        if (values[i] != std::numeric_limits<std::int64_t>::min()) {
            values.push_back(-values[i]);
        }
    }
    std::mt19937_64 random(11);
    for (int bits = 1; bits <= 63; ++bits) {
        for (int k = 0; k < 40; ++k) {
            // Keeps the top bits of a draw: with bits = 3 the value is 0 to 7. Going through the
            // widths covers short numbers, which plain 64-bit draws would hardly ever give. At
            // most 63 bits remain, so the negation cannot overflow.
            const auto v = static_cast<std::int64_t>(random() >> (64 - bits));
            values.push_back(k % 2 == 0 ? v : -v);
        }
    }
    const auto clamp32 = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp(v, kI32Min, kI32Max));
    };
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::int64_t v = values[i];
        // Pairs each value with a distant one, so that the fields of a line differ in length and
        // sign.
        const std::int64_t w = values[(i * 7 + 3) % values.size()];
        // The fields need not satisfy the mixing formula, since the texts are compared field by
        // field. A remainder keeps its dividend's sign, so negative harmonics occur as well.
        const Component c{
            v, clamp32(v), clamp32(w), clamp32(w % 32768), clamp32(v % 32768), clamp32(w % 65536)};
        const QString expected = ruleLine(c);
        QCOMPARE(lineText(c), expected);
        // Starts with text in place to show that appending keeps what the buffer already holds.
        std::string utf8 = "earlier text|";
        appendLine(utf8, c);
        QCOMPARE(QString::fromStdString(utf8), QStringLiteral("earlier text|") + expected);
        std::string csv;
        appendCsvRow(csv, c);
        QCOMPARE(QString::fromStdString(csv), ruleCsvRow(c));
    }
}

QTEST_GUILESS_MAIN(LineTextTest)
#include "test_linetext.moc"
