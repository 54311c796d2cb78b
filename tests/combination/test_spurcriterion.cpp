// The levels and the level-limited counts against the loop nest: random small searches with
// random tables and filters, each line's level evaluated directly.

#include <QTest>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "combination/engine/spurcriterion.h"
#include "combination/engine/spurmap.h"
#include "tests/support/loopnest.h"
#include "tests/support/randomlevels.h"
#include "tests/support/randomparameters.h"

using namespace volnoris::combination;
using volnoris::testing::Generator;
using volnoris::testing::RandomModel;
using volnoris::testing::reachOf;
using volnoris::testing::Shape;

// Sets the engine's results beside plain enumeration. A test draws or builds search parameters and
// a level model, runs CombinationSearch, and builds PairLevels from the finished search and that
// model. The reference comes from a loop nest or from the grid line by line, with componentLevel
// giving each level; the summaries, counts and listed lines must agree with it. Random sets repeat
// from the seed of their data row, or from a fixed one. Two tests list and mark the products the
// search leaves out, which needs no search run. The metatypes let these enums travel through QTest
// data columns.
Q_DECLARE_METATYPE(SignalInput)
Q_DECLARE_METATYPE(WantedProduct)

namespace {

// One enumerated line with its own level; the level is empty where the model knows none for the
// product.
struct Listed {
    Component component;
    std::optional<double> level;
};

// The rule the engine is held to. With no threshold each line is admitted, and so is a line of
// unknown level whatever the threshold. The comparison is inclusive, so a line exactly at the
// threshold counts; the tests draw thresholds from the lines' own levels, where a strict
// comparison would give other counts.
bool admitted(std::optional<double> level, std::optional<double> threshold) {
    return !threshold || !level || *level >= *threshold;
}

// The level of each of the pair's lines, worked out on its own.
std::vector<double> eachLineLevel(const CombinationSearch& search, const LevelModel& model,
                                  const PairSpan& span) {
    std::vector<double> each;
    const PairGeometry geometry = search.grid().geometry(span.harm1, span.harm2);
    // Both ranges include their last index. The bounds in F2 depend on the F1 row, so they are
    // asked for again in each row.
    const auto [firstRow, lastRow] = geometry.f1Range();
    for (std::int64_t i = firstRow; i <= lastRow; ++i) {
        const IndexRange row = geometry.f2Range(i);
        for (std::int64_t j = row.first; j <= row.last; ++j) {
            // The level is dereferenced unchecked, so the caller must pass a pair whose product
            // has a level: one test skips pairs without a table level, the other sets an outside
            // level.
            each.push_back(
                *componentLevel(model, search.grid().component(span.harm1, span.harm2, i, j)));
        }
    }
    return each;
}

}  // namespace

class SpurCriterionTest : public QObject {
    Q_OBJECT
private slots:
    void levelsMatchTheLoopNest_data();
    void levelsMatchTheLoopNest();
    void levelsMatchEachLineOnLongSweeps_data();
    void levelsMatchEachLineOnLongSweeps();
    void strongestRowBeyondTheProbe_data();
    void strongestRowBeyondTheProbe();
    void unknownLevelAlwaysCounts();
    void stoppedCountGivesNone();
    void leftOutProductsMatchTheLoops();
    void leftOutProductsAreMarked_data();
    void leftOutProductsAreMarked();
};

void SpurCriterionTest::levelsMatchTheLoopNest_data() {
    // Each line's level is worked out on its own: a share of the families, harmonics to 9.
    volnoris::testing::addShapeTable(11, 0.15, 9);
}

// Per pair the strongest level and the lines at or above a threshold (often one of its own
// lines' levels, so ties are met), and the admitted lines in list order with their levels.
void SpurCriterionTest::levelsMatchTheLoopNest() {
    QFETCH(quint64, seed);
    QFETCH(int, sets);
    QFETCH(Shape, shape);
    Generator generator(seed, shape);
    RandomModel models(seed);
    // The parameters, the models and the thresholds each have a generator of their own, all
    // started from the row's seed, so a failing row repeats exactly.
    std::mt19937_64 random(seed);
    for (int set = 0; set < sets; ++set) {
        const SearchParameters p = generator.next();
        const LevelModel model = models.next(reachOf(p));
        CombinationSearch search(p);
        search.run();
        const PairLevels levels(search, model);
        std::vector<Listed> lines;
        // The nest's order is kept because the checks below cut this list into pairs by position
        // and compare the admitted lines in sequence.
        volnoris::testing::forEachLoopNestComponent(p, [&](const Component& c) {
            lines.push_back({c, componentLevel(model, c)});
        });
        // This must hold before the list is sliced: the pairs' line counts are used as offsets
        // into it.
        QCOMPARE(static_cast<std::int64_t>(lines.size()), search.hitCount());
        std::optional<double> threshold;
        // Three non-empty sets in four take the level of one of their lines. That level may itself
        // be unknown, which leaves the threshold empty.
        if (!lines.empty() && random() % 4 != 0) {
            threshold = lines[random() % lines.size()].level;
        }
        // Half of the sets still without a threshold get one from -100.0 to 19.9 dB in steps of
        // 0.1, as a draw of 1199 gives 119.9 - 100. The rest run with no threshold.
        if (!threshold && random() % 2 == 0) {
            threshold = static_cast<double>(random() % 1200) / 10.0 - 100.0;
        }
        const SpurCriterion criterion{std::nullopt, threshold};
        const QString where = volnoris::testing::describe(p);
        // The spans are gathered first because QCOMPARE leaves its function with a plain return,
        // which a lambda returning bool cannot contain.
        std::vector<PairSpan> spans;
        search.forEachPairWithLines([&](const PairSpan& span) {
            spans.push_back(span);
            return true;
        });
        // Where the current pair's lines begin in the list. Pairs of 3 and 5 lines read 0-2 and
        // then 3-7, so the spans must come in the nest's order of pairs.
        std::size_t next = 0;
        for (const PairSpan& span : spans) {
            std::optional<double> strongest;
            std::int64_t atOrAbove = 0;
            for (std::int64_t k = 0; k < span.lines; ++k) {
                const std::optional<double> level = lines[next + static_cast<std::size_t>(k)].level;
                // Unknown levels take no part in the strongest, which stays empty if the pair has
                // no known level, yet they do add to the count below.
                if (level) {
                    strongest = strongest ? std::max(*strongest, *level) : *level;
                }
                atOrAbove += admitted(level, threshold) ? 1 : 0;
            }
            next += static_cast<std::size_t>(span.lines);
            const std::optional<double> worst = levels.worst(span);
            // Whether a level exists must agree exactly, while its value may differ by 1e-9. The
            // exact comparison inside is reached only after this check has failed.
            if (worst.has_value() != strongest.has_value() ||
                (worst && std::abs(*worst - *strongest) > 1e-9)) {
                qWarning() << where << span.harm1 << span.harm2;
                QCOMPARE(worst, strongest);
            }
            if (levels.admittedLines(span, criterion) != atOrAbove) {
                qWarning() << where << span.harm1 << span.harm2 << *threshold;
                QCOMPARE(levels.admittedLines(span, criterion), atOrAbove);
            }
        }
        // The admitted lines in nest order, used for the listing check and again for both order
        // limits.
        std::vector<Listed> expected;
        for (const Listed& l : lines) {
            if (admitted(l.level, threshold)) {
                expected.push_back(l);
            }
        }
        std::size_t k = 0;
        forEachAdmittedLine(search, levels, criterion,
                            [&](const Component& c, std::optional<double> level) {
                                // Levels are compared here without the tolerance granted to the
                                // pair's strongest, and two unknown levels count as equal.
                                if (k >= expected.size() || !(expected[k].component == c) ||
                                    expected[k].level != level) {
                                    qWarning() << where << "line" << k;
                                    return false;
                                }
                                ++k;
                                return true;
                            });
        QCOMPARE(k, expected.size());
        for (const int maxOrder : {3, 5}) {
            const SpurCriterion limited{maxOrder, threshold};
            std::int64_t count = 0;
            // What the count must report when no line passes: the sum of the harmonic limits. With
            // limits of 4 and 3 and nothing admitted, the expected lowest order is 7.
            std::int32_t lowest = p.harm1Max + p.harm2Max;
            for (const Listed& l : expected) {
                // The order limit is inclusive and joins the threshold: a line must pass both, so
                // it is enough to filter the lines already admitted.
                if (l.component.order <= maxOrder) {
                    ++count;
                    lowest = std::min(lowest, l.component.order);
                }
            }
            const CriterionCount counted = *countAdmitted(search, &levels, limited);
            QCOMPARE(counted.lines, count);
            QCOMPARE(counted.lowestOrder, lowest);
        }
    }
}

void SpurCriterionTest::levelsMatchEachLineOnLongSweeps_data() {
    // Where the loop-nest test passes 0.15 and 9, this one takes the whole share and sets no
    // practical harmonic limit. The cost is held down by passing over searches with too many
    // lines.
    volnoris::testing::addShapeTable(41, 1.0, std::numeric_limits<int>::max(),
                                     volnoris::testing::Sweeps::Long);
}

// Long sweeps with filters whose points lie within the signal's sweep and the band, so that
// pairs fall into many cells and each is cut down: per pair the strongest level, exactly, and
// the lines at or above thresholds met exactly by a line, just above one, and anywhere
// between, all against each line's own level.
void SpurCriterionTest::levelsMatchEachLineOnLongSweeps() {
    QFETCH(quint64, seed);
    QFETCH(int, sets);
    QFETCH(Shape, shape);
    Generator generator(seed, shape);
    RandomModel models(seed);
    std::mt19937_64 random(seed);
    // Above this many lines a search is skipped, since each line's level is worked out singly and
    // then scanned for several thresholds.
    constexpr std::int64_t kMostLines = 200000;
    for (int set = 0; set < sets; ++set) {
        const SearchParameters p = generator.next();
        LevelModel model = models.next(reachOf(p));
        const bool signalF1 = model.signal == SignalInput::F1;
        const std::int64_t signalA = signalF1 ? p.freq1Min : p.freq2Min;
        const std::int64_t signalB = signalF1 ? p.freq1Max : p.freq2Max;
        // The sweep may run downwards, so its ends are put in order first: 900000 to 850000 gives
        // a filter within 850000 to 900000.
        model.signalFilter =
            models.filterWithin(std::min(signalA, signalB), std::max(signalA, signalB));
        // The output filter works on |Fout|, so a band of -70100 to -69900 places its points
        // within 69900 to 70100. Widening to 64 bits before std::abs keeps the most negative
        // 32-bit value from overflowing.
        const std::int64_t outLow =
            std::min(std::abs(std::int64_t{p.foutMin}), std::abs(std::int64_t{p.foutMax}));
        const std::int64_t outHigh =
            std::max(std::abs(std::int64_t{p.foutMin}), std::abs(std::int64_t{p.foutMax}));
        // One set in four has no output filter, which leaves the signal filter as the one source
        // of variation within a pair.
        model.outputFilter =
            random() % 4 == 0 ? RejectionTable{} : models.filterWithin(outLow, outHigh);
        CombinationSearch search(p);
        search.run();
        if (search.hitCount() > kMostLines) {
            continue;
        }
        const PairLevels levels(search, model);
        const QString where = volnoris::testing::describe(p);
        std::vector<PairSpan> spans;
        search.forEachPairWithLines([&](const PairSpan& span) {
            spans.push_back(span);
            return true;
        });
        for (const PairSpan& span : spans) {
            // A pair without a table level has no line levels to compare, and eachLineLevel would
            // dereference an empty one.
            if (!tableLevel(model, span.harm1, span.harm2)) {
                continue;
            }
            const std::vector<double> each = eachLineLevel(search, model, span);
            const double strongest = *std::max_element(each.begin(), each.end());
            const double weakest = *std::min_element(each.begin(), each.end());
            // No tolerance here: the summary must return the very double that componentLevel gives
            // for the strongest line. A change in the order of its floating-point operations can
            // therefore fail this test.
            if (levels.worst(span) != strongest) {
                qWarning() << where << span.harm1 << span.harm2;
            }
            QCOMPARE(levels.worst(span), std::optional<double>(strongest));
            const double met = each[random() % each.size()];
            // A point on the way from weakest to strongest in thousandths: with -80, -40 and a
            // draw of 250 it is -70 dB.
            const double between =
                weakest + (strongest - weakest) * static_cast<double>(random() % 1001) / 1000.0;
            // The second value is the next double above a line's level, so that line and its ties
            // must drop out. Aiming at strongest + 1 keeps the step upwards even when the line
            // drawn is the strongest, and then no line may count. The weakest level as threshold
            // must admit the whole pair, the strongest just the lines tied at it.
            for (const double threshold :
                 {met, std::nextafter(met, strongest + 1), between, weakest, strongest}) {
                const auto expected = static_cast<std::int64_t>(
                    std::count_if(each.begin(), each.end(),
                                  [threshold](double level) { return level >= threshold; }));
                const std::int64_t counted =
                    levels.admittedLines(span, SpurCriterion{std::nullopt, threshold});
                if (counted != expected) {
                    qWarning() << where << span.harm1 << span.harm2 << threshold;
                }
                QCOMPARE(counted, expected);
            }
        }
    }
}

void SpurCriterionTest::strongestRowBeyondTheProbe_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("reached");  // the first row whose best Fout meets the top; rows: none
    QTest::addColumn<double>("outputSlope");  // dB per MHz, falling; the signal's rises 0.1
    QTest::addColumn<bool>("falling");        // F1 swept downwards: the rows searched mirror
    for (const bool falling : {false, true}) {
        // Added to the row names, so that the rising and the falling variant of a case can be told
        // apart.
        const char* way = falling ? ", F1 falling" : "";
        // Rows gain 0.4 dB each: the strongest is the farthest of the 4 searched row by row.
        QTest::addRow("rows after the probe, strongest the farthest%s", way)
            << 20 << 20 << 0.5 << falling;
        // Top met at row 16, then 0.1 dB lost a row: rows 16-33 keep room, a cell led by 16.
        QTest::addRow("a cell after the probe, strongest its nearest row%s", way)
            << 40 << 16 << 1.85 << falling;
        // All of rows 16-39 keep room, halved at 27 | 28: the top, met at 27, is the strongest.
        QTest::addRow("halves after the probe, strongest where they meet%s", way)
            << 40 << 27 << 0.5 << falling;
        // The same halves, the top met at row 16: the strongest at the halves' outer end.
        QTest::addRow("halves after the probe, strongest their nearest row%s", way)
            << 40 << 16 << 2.5 << falling;
    }
}

// The pair F1 - 2 F2 in one piece of each filter: the rows beyond the 16 probed from the
// least signal rejection hold its strongest line, which the summary must find exactly.
void SpurCriterionTest::strongestRowBeyondTheProbe() {
    QFETCH(int, rows);
    QFETCH(int, reached);
    QFETCH(double, outputSlope);
    QFETCH(bool, falling);
    const std::int32_t f1Low = 100000;
    const std::int32_t f1High = f1Low + 1000 * (rows - 1);
    // Row k's best Fout is F1 - 2000 kHz, its Fout spans 26 MHz: every row stays in band.
    const std::int32_t top = reached < rows ? f1Low + 1000 * reached - 2000 : 300000;
    SearchParameters p;
    // Falling swaps the ends and turns the step's sign. The frequencies stay the same but are
    // numbered in reverse, so the strongest row lies on the other side of the least rejection.
    p.freq1Min = falling ? f1High : f1Low;
    p.freq1Max = falling ? f1Low : f1High;
    p.freq1Step = falling ? -1000 : 1000;
    // F2 takes 1301 values. A row's best Fout is at the lowest F2, and 2 * 13000 kHz of sweep
    // gives the 26 MHz span.
    p.freq2Min = 1000;
    p.freq2Max = 14000;
    p.freq2Step = 10;
    p.harm1Max = 1;
    p.harm2Max = 2;
    p.foutMin = 50000;
    // With 40 rows met at row 16 the top is 114000 kHz, the best Fout of F1 = 116000. Row 17
    // reaches the same Fout at F2 = 1500, so from there on the output rejection stays level and
    // just the signal's 0.1 dB a row is lost.
    p.foutMax = top;
    LevelModel model;
    // Gives a level to products the table does not hold, which eachLineLevel needs for each pair
    // found.
    model.outsideTable = 30;
    // 11 dB over 110 MHz is the 0.1 dB per MHz the cases count on. F1 stays within 100 to 139 MHz,
    // inside this single piece.
    model.signalFilter.points = {{90, 0}, {200, 11}};
    // The band lies within 50 to 300 MHz, so no line reaches the constant ends of this filter. At
    // slope 0.5, row 0 loses 566 dB at 98 MHz and 1 dB at the input, row 1 loses 565.5 and 1.1:
    // the gain of 0.4 dB a row.
    model.outputFilter.points = {{30, 600}, {330, 600 - 300 * outputSlope}};
    CombinationSearch search(p);
    search.run();
    const PairLevels levels(search, model);
    std::vector<PairSpan> spans;
    search.forEachPairWithLines([&spans](const PairSpan& span) {
        spans.push_back(span);
        return true;
    });
    // Without this the loop below could pass on other pairs alone, with the pair the case is built
    // around having no lines.
    QVERIFY(std::any_of(spans.begin(), spans.end(),
                        [](const PairSpan& span) { return span.harm1 == 1 && span.harm2 == -2; }));
    for (const PairSpan& span : spans) {
        const std::vector<double> each = eachLineLevel(search, model, span);
        if (levels.worst(span) != *std::max_element(each.begin(), each.end())) {
            qWarning() << span.harm1 << span.harm2;
        }
        QCOMPARE(levels.worst(span), std::optional(*std::max_element(each.begin(), each.end())));
    }
}

// A product the table leaves out with no level outside it is never clean.
void SpurCriterionTest::unknownLevelAlwaysCounts() {
    SearchParameters p = startParameters();
    CombinationSearch search(p);
    search.run();
    LevelModel model;
    model.table.set(1, 1, 0);  // only the order-2 products are known
    // A single point rejects 100 dB at all frequencies, which would push a known level far down
    // but must not hide an unknown one.
    model.outputFilter.points = {{0, 100}};
    const PairLevels levels(search, model);
    // Far above what a known level reaches here, so a line can count just by its level being
    // unknown.
    const SpurCriterion criterion{std::nullopt, 1000.0};
    QCOMPARE(countAdmitted(search, &levels, criterion)->lines, search.hitCount());
    // The outside level turns the same lines from unknown to known, and the count must fall from
    // all of them to none. The levels are built anew from the changed model.
    model.outsideTable = 60;
    const PairLevels known(search, model);
    QCOMPARE(countAdmitted(search, &known, criterion)->lines, std::int64_t{0});
}

// A count asked to stop ends at once with nothing, so a stale one never delays the next.
void SpurCriterionTest::stoppedCountGivesNone() {
    CombinationSearch search(startParameters());
    search.run();
    LevelModel model;
    model.outsideTable = 60;
    const PairLevels levels(search, model);
    const SpurCriterion criterion{std::nullopt, -90.0};
    std::atomic<bool> stop{false};
    // A stop flag that is present but not raised must leave the count as it is without one.
    QCOMPARE(countAdmitted(search, &levels, criterion, &stop)->lines,
             countAdmitted(search, &levels, criterion)->lines);
    stop = true;
    // Stopped means an empty result, which callers can tell from a finished count of zero lines. A
    // caller must therefore check it before dereferencing.
    QVERIFY(!countAdmitted(search, &levels, criterion, &stop));
    // The flag must also be heeded with an order limit alone, where no level has to be compared.
    QVERIFY(!countAdmitted(search, &levels, {5, std::nullopt}, &stop));
}

// The products the search leaves out, against four plain loops over every pair.
void SpurCriterionTest::leftOutProductsMatchTheLoops() {
    Generator generator(21, volnoris::testing::kSmallSweeps);
    RandomModel models(21);
    for (int set = 0; set < 300; ++set) {
        const SearchParameters p = generator.next();
        const LevelModel model = models.next(reachOf(p));
        std::vector<std::pair<Component, ProductMark>> expected;
        // Tests a sweep's end in either direction: from 900 to 850 by -25 it passes 900, 875 and
        // 850 and stops at 825. The 64-bit value may step past the 32-bit range without overflow.
        // A step of zero would not advance.
        const auto passes = [](std::int64_t v, std::int64_t limit, std::int64_t step) {
            return step > 0 ? v <= limit : v >= limit;
        };
        // The nesting Harm1, Harm2, F1, F2 sets the order of the expected list, and the engine
        // must deliver the same order.
        for (int h1 = -std::abs(p.harm1Max); h1 <= std::abs(p.harm1Max); ++h1) {
            for (int h2 = -std::abs(p.harm2Max); h2 <= std::abs(p.harm2Max); ++h2) {
                // The inequality of the two tests also drops 0, 0. Order 2 here means both
                // harmonics are 1 or -1, so 2, 0 falls under one input instead.
                const bool oneInput = (h1 == 0) != (h2 == 0);
                const bool order2 = h1 != 0 && h2 != 0 && std::abs(h1) + std::abs(h2) == 2;
                if ((!oneInput && !order2) || isWanted(model.wanted, h1, h2)) {
                    continue;
                }
                for (std::int64_t f1 = p.freq1Min; passes(f1, p.freq1Max, p.freq1Step);
                     f1 += p.freq1Step) {
                    for (std::int64_t f2 = p.freq2Min; passes(f2, p.freq2Max, p.freq2Step);
                         f2 += p.freq2Step) {
                        const std::int64_t fout = h1 * f1 + h2 * f2;
                        if (fout >= p.foutMin && fout <= p.foutMax) {
                            expected.push_back({Component{fout, static_cast<std::int32_t>(f1),
                                                          static_cast<std::int32_t>(f2), h1, h2,
                                                          std::abs(h1) + std::abs(h2)},
                                                productMark(model, h1, h2)});
                        }
                    }
                }
            }
        }
        std::vector<std::pair<Component, ProductMark>> listed;
        forEachLeftOutProduct(SearchGrid(p), model, [&](const Component& c, ProductMark mark) {
            listed.emplace_back(c, mark);
            return true;
        });
        // Compares frequencies, harmonics, order and mark together, in sequence. The parameters
        // are printed first because the checks below do not name them.
        if (listed != expected) {
            qWarning() << volnoris::testing::describe(p);
        }
        QCOMPARE(listed.size(), expected.size());
        QVERIFY(listed == expected);
    }
}

void SpurCriterionTest::leftOutProductsAreMarked_data() {
    QTest::addColumn<SignalInput>("signal");
    QTest::addColumn<WantedProduct>("wanted");
    QTest::addColumn<int>("harm1");
    QTest::addColumn<int>("harm2");
    QTest::addColumn<QString>("mark");
    const auto f1 = SignalInput::F1;
    const auto f2 = SignalInput::F2;
    // With one input alone the mark depends on whether that input is the signal or the oscillator,
    // not on the harmonic's number or sign.
    QTest::newRow("F1 alone, F1 the signal")
        << f1 << WantedProduct::F1MinusF2 << 3 << 0 << QStringLiteral("гармоника сигнала");
    QTest::newRow("F1 alone, F2 the signal")
        << f2 << WantedProduct::F1MinusF2 << -2 << 0 << QStringLiteral("гармоника гетеродина");
    QTest::newRow("F2 alone, F1 the signal")
        << f1 << WantedProduct::F1PlusF2 << 0 << 1 << QStringLiteral("гармоника гетеродина");
    // The image is the wanted difference with both signs turned: F1 - F2 is 1, -1, so its image is
    // -1, 1. For F2 - F1 the two change places.
    QTest::newRow("image of F1 - F2")
        << f1 << WantedProduct::F1MinusF2 << -1 << 1 << QStringLiteral("зеркальный");
    QTest::newRow("image of F2 - F1")
        << f2 << WantedProduct::F2MinusF1 << 1 << -1 << QStringLiteral("зеркальный");
    // The sum is neither one input's harmonic nor the wanted difference with its signs turned.
    QTest::newRow("the sum beside a difference")
        << f1 << WantedProduct::F1MinusF2 << 1 << 1 << QString();
}

void SpurCriterionTest::leftOutProductsAreMarked() {
    QFETCH(SignalInput, signal);
    QFETCH(WantedProduct, wanted);
    QFETCH(int, harm1);
    QFETCH(int, harm2);
    QFETCH(QString, mark);
    // The mark follows from the signal input, the wanted product and the harmonics, so no table,
    // filters or search are set up.
    LevelModel model;
    model.signal = signal;
    model.wanted = wanted;
    QCOMPARE(productMarkText(productMark(model, harm1, harm2)), mark);
}

// Runs without a GUI application, so no display is needed. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(SpurCriterionTest)
#include "test_spurcriterion.moc"
