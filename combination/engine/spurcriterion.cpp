/*
 * Decides which products count as spurs under an order limit and a level threshold, and computes,
 * counts, walks and formats their levels. For a filtered pair each F1 row is cut by levelCuts at
 * the F2 indexes where a filter changes slope. Between cuts the level is monotone, so PairLevels
 * finds maxima at the cuts and threshold crossings by bisection. The resulting runs are joined
 * across rows into ranks within the pair, which countAdmitted, admittedRanges and
 * forEachAdmittedLine turn into counts, list ranges and components. A separate walk,
 * forEachLeftOutRow, produces the products the search itself omits, each with its mark.
 */
#include "combination/engine/spurcriterion.h"

#include <QCoreApplication>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "combination/engine/piecelevels.h"

namespace volnoris::combination {

namespace {

// Stretches this short are evaluated point by point rather than bisected.
constexpr std::int64_t kShortStretch = 8;

}  // namespace

// Halves go away from zero: 62.25 becomes 62.3 and -62.25 becomes -62.3.
double roundedLevel(double level) {
    return std::round(level * 10.0) / 10.0;
}

namespace {

// The rounded level without its sign: whole dB, then "." and the tenth when not 0.
void appendMagnitude(std::string& out, double level) {
    // Rounding to whole tenths before splitting carries correctly: 9.96 gives 100 tenths and
    // prints "10", while 62.46 gives 625 and prints "62.5". Splitting first could leave a tenth of
    // 10.
    const auto tenths = static_cast<std::int64_t>(std::llround(std::abs(level) * 10.0));
    // A 64-bit integer has at most 19 digits, so to_chars cannot run out of room and its error
    // code is not looked at.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, tenths / 10).ptr;
    out.append(digits, end);
    if (tenths % 10 != 0) {
        out += '.';
        out += static_cast<char>('0' + tenths % 10);
    }
}

// The sign is taken after the same rounding as the magnitude, so -0.04 counts as zero and never
// prints as "-0".
bool negative(double level) {
    return std::llround(level * 10.0) < 0;
}

}  // namespace

void appendLevelText(std::string& out, std::optional<double> level, const LineLabels& labels) {
    out += labels.levelWord();
    if (!level) {
        out += " —";
        return;
    }
    // The blank keeps the sign's place, so positive and negative levels start their digits in the
    // same column.
    out += negative(*level) ? '-' : ' ';
    appendMagnitude(out, *level);
    out += labels.levelUnit();
}

QString levelText(std::optional<double> level, const LineLabels& labels) {
    std::string text;
    appendLevelText(text, level, labels);
    // Drops the three-character separator " | " that opens levelWord(), so labels passed in must
    // begin with one of that length. The cut is made after decoding, since mid counts UTF-16 units
    // and not bytes.
    return QString::fromUtf8(text).mid(3);
}

void appendLevelCsv(std::string& out, std::optional<double> level) {
    // The comma is written even for an unknown level, so the row keeps its number of fields.
    out += ',';
    if (level) {
        if (negative(*level)) {
            out += '-';
        }
        appendMagnitude(out, *level);
    }
}

// The search is held by reference and must outlive this object; the model is copied. Const methods
// share the scratch vector cuts_, so one object must not be used from two threads at once.
PairLevels::PairLevels(const CombinationSearch& search, const LevelModel& model)
    : search_(search), model_(model), cells_(search.grid(), model) {}

// True as soon as either filter has points, when the lines of a pair may differ in level. When
// false, the table level of the pair holds for all of its lines and the row walks are skipped.
bool PairLevels::filtered() const {
    return !model_.signalFilter.empty() || !model_.outputFilter.empty();
}

// Empty when there is no level for the pair. The callers in this class that dereference the result
// check tableLevel first.
std::optional<double> PairLevels::lineLevel(std::int32_t harm1, std::int32_t harm2,
                                            std::int64_t f1Index, std::int64_t f2Index) const {
    return componentLevel(model_, search_.grid().component(harm1, harm2, f1Index, f2Index));
}

template <typename Visit>
bool PairLevels::forEachRow(const PairSpan& span, Visit&& visit) const {
    const PairGeometry geometry = search_.grid().geometry(span.harm1, span.harm2);
    const auto [firstRow, lastRow] = geometry.f1Range();
    // Jumps from one row with lines to the next instead of testing each F1 index. False from visit
    // ends the walk and is passed on as the result.
    for (std::int64_t i = geometry.nextF1WithLines(firstRow); i <= lastRow;
         i = geometry.nextF1WithLines(i + 1)) {
        const auto [first, last] = geometry.f2Range(i);
        if (first <= last && !visit(i, first, last)) {
            return false;
        }
    }
    return true;
}

void PairLevels::cutsOfRow(const PairSpan& span, std::int64_t i, std::int64_t first,
                           std::int64_t last, std::vector<std::int64_t>& cuts) const {
    levelCuts(model_, rowOf(span, i, first, last), cuts);
}

ProductRow PairLevels::rowOf(const PairSpan& span, std::int64_t i, std::int64_t first,
                             std::int64_t last) const {
    const Sweep& f2 = search_.grid().f2();
    // The F1 step is 0 because a row of the search has a fixed F1; j is then the F2 index itself,
    // in loop order.
    return {span.harm1, span.harm2, search_.grid().f1().at(i), 0, f2.start, f2.step, first, last};
}

Component ProductRow::at(std::int64_t j) const {
    const std::int64_t fout = foutAt(j);
    // Component keeps the two inputs in 32 bits and Fout in 64, so the frequencies of the row must
    // fit 32-bit kHz.
    const auto f1 = static_cast<std::int32_t>(f1At(j));
    const auto f2 = static_cast<std::int32_t>(f2At(j));
    return {fout, f1, f2, harm1, harm2, std::abs(harm1) + std::abs(harm2)};
}

// The row must not be empty: both ends go in as cuts unchecked. A row of one line ends up with a
// single cut, since the duplicate end is removed at the bottom.
void levelCuts(const LevelModel& model, const ProductRow& row, std::vector<std::int64_t>& cuts) {
    cuts.clear();
    cuts.push_back(row.first);
    cuts.push_back(row.last);
    // Each crossing j* of a filter point, with a neighbour either side for the rounding of
    // the frequency the filter is read at.
    const auto addCrossing = [&](double j) {
        // A crossing up to two steps outside can still have a neighbour inside the row, hence the
        // slack of 2. Far-off values must be turned away before the cast, as converting a double
        // beyond the 64-bit range is undefined; the negated form also rejects a NaN.
        if (!(j > static_cast<double>(row.first) - 2 && j < static_cast<double>(row.last) + 2)) {
            return;
        }
        const auto below = static_cast<std::int64_t>(std::floor(j));
        // A crossing at 12.4 adds 11, 12, 13 and 14. Those at or beyond the ends of the row are
        // dropped, as the ends are cuts already.
        for (std::int64_t c = below - 1; c <= below + 2; ++c) {
            if (c > row.first && c < row.last) {
                cuts.push_back(c);
            }
        }
    };
    // A frequency start + j * step reaching `value`, kHz; none when it does not move.
    const auto crossing = [&](double value, double start, double step) {
        if (step != 0) {
            addCrossing((value - start) / step);
        }
    };
    const MixerHarmonics h = mixerHarmonics(model.signal, row.harm1, row.harm2);
    const bool signalF1 = model.signal == SignalInput::F1;
    const auto signalStart = static_cast<double>(signalF1 ? row.f1Start : row.f2Start);
    const auto signalStep = static_cast<double>(signalF1 ? row.f1Step : row.f2Step);
    // Without a signal harmonic in the product the signal filter has no effect on its level, so
    // its points cut nothing.
    if (h.m != 0) {
        for (const RejectionTable::Point& p : model.signalFilter.points) {
            // Points are in MHz and the row in kHz: a point at 70 MHz on a signal of 69000 + 250j
            // is reached at j = 4.
            crossing(p.mhz * 1000.0, signalStart, signalStep);
        }
    }
    if (!model.outputFilter.empty()) {
        const double h1 = row.harm1;
        const double h2 = row.harm2;
        // Fout is itself linear in j, with base h1*F1start + h2*F2start and slope h1*F1step +
        // h2*F2step, so its crossings are solved just like those of the signal.
        const double base =
            h1 * static_cast<double>(row.f1Start) + h2 * static_cast<double>(row.f2Start);
        const double slope =
            h1 * static_cast<double>(row.f1Step) + h2 * static_cast<double>(row.f2Step);
        // The output filter works on |Fout|, so each point is met at both signs and the level can
        // also bend where Fout passes 0. With Fout = 100 - 50j and a point at 50 kHz the crossings
        // are j = 1 and j = 3, with the fold at j = 2.
        crossing(0, base, slope);
        for (const RejectionTable::Point& p : model.outputFilter.points) {
            crossing(p.mhz * 1000.0, base, slope);
            crossing(-p.mhz * 1000.0, base, slope);
        }
    }
    // Crossings arrive filter by filter, and close ones add the same neighbours; the stretch loops
    // need strictly rising cuts.
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
}

std::optional<double> strongestLevel(const LevelModel& model, const ProductRow& row,
                                     std::vector<std::int64_t>& cuts) {
    if (row.last < row.first) {
        return std::nullopt;
    }
    const std::optional<double> level = tableLevel(model, row.harm1, row.harm2);
    // Without a table level there is nothing to search, and without filters the table level
    // already is the answer.
    if (!level || (model.signalFilter.empty() && model.outputFilter.empty())) {
        return level;
    }
    const MixerHarmonics h = mixerHarmonics(model.signal, row.harm1, row.harm2);
    const bool signalF1 = model.signal == SignalInput::F1;
    // A signal that takes no part in the product counts as standing still, even if its input is
    // swept.
    const std::int64_t signalStep = h.m == 0 ? 0 : signalF1 ? row.f1Step : row.f2Step;
    // Neither frequency a filter is read at moves along the row, so one line speaks for all of
    // them.
    if (signalStep == 0 && row.harm1 * row.f1Step + row.harm2 * row.f2Step == 0) {
        return componentLevel(model, row.at(row.first));  // every line alike
    }
    // The cuts end the filters' pieces, so each run between two is mostly one piece.
    levelCuts(model, row, cuts);
    const auto signalAt = [&row, signalF1](std::int64_t j) {
        return signalF1 ? row.f1At(j) : row.f2At(j);
    };
    const auto foutAt = [&row](std::int64_t j) { return row.foutAt(j); };
    double strongest = -std::numeric_limits<double>::infinity();
    // The running maximum is handed from stretch to stretch, so the last call returns that of the
    // whole row.
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        strongest =
            strongestAlong(model, h.m, *level, cuts[k], cuts[k + 1], signalAt, foutAt, strongest);
    }
    // A row of one line has one cut and no stretch, so the loop never ran and its level is read
    // directly.
    return cuts.size() == 1 ? *componentLevel(model, row.at(cuts.front())) : strongest;
}

// Takes the cheapest exact way there is: the table level without filters, the prepared cells when
// they are valid, otherwise a walk over the rows.
std::optional<double> PairLevels::worst(const PairSpan& span) const {
    const std::optional<double> level = tableLevel(model_, span.harm1, span.harm2);
    if (!level || !filtered()) {
        return level;
    }
    if (cells_.valid()) {
        return cells_.strongest(search_.grid(), model_, span, *level);
    }
    std::optional<double> strongest;
    forEachRow(span, [&](std::int64_t i, std::int64_t first, std::int64_t last) {
        cutsOfRow(span, i, first, last, cuts_);
        // The level is monotone between neighbouring cuts, so the maximum of the row is at one of
        // them and the lines between need no look.
        for (const std::int64_t j : cuts_) {
            const double l = *lineLevel(span.harm1, span.harm2, i, j);
            strongest = strongest ? std::max(*strongest, l) : l;
        }
        return true;
    });
    return strongest;
}

// Finds the admitted indexes stretch by stretch and hands them out as maximal runs. With cuts 0,
// 40, 100, threshold -60 and a level rising from -80 at 0 to -40 at 40 and flat after, bisection
// finds 20; the pieces [20, 40), [40, 41), [41, 100) and [100, 101) then join into one visit(20,
// 81). The visitor must not call back into a method of this object that refills cuts_, because the
// loop here is still reading it.
template <typename Visit>
bool PairLevels::forEachAdmittedInRow(const PairSpan& span, std::int64_t i, std::int64_t first,
                                      std::int64_t last, double threshold, Visit&& visit) const {
    cutsOfRow(span, i, first, last, cuts_);
    const auto admits = [&](std::int64_t j) {
        return *lineLevel(span.harm1, span.harm2, i, j) >= threshold;
    };
    // F2 indexes start at 0, so -1 means no run yet and can never be mistaken for the end of one.
    std::int64_t runFirst = -1;
    std::int64_t runEnd = -1;
    // Holds back the latest run until a gap shows that it is complete; an adjoining piece just
    // extends it. Empty pieces are normal, for instance when the crossing lies right beside a cut.
    const auto take = [&](std::int64_t from, std::int64_t to) {  // [from, to)
        if (from >= to) {
            return true;
        }
        if (runEnd == from) {
            runEnd = to;
            return true;
        }
        const bool more = runFirst < 0 || visit(runFirst, runEnd - runFirst);
        runFirst = from;
        runEnd = to;
        return more;
    };
    bool previous = admits(cuts_.front());
    // The first cut is taken here because the loop below adds just the right end of each stretch;
    // this way no cut is taken twice.
    if (previous && !take(cuts_.front(), cuts_.front() + 1)) {
        return false;
    }
    for (std::size_t k = 1; k < cuts_.size(); ++k) {
        const std::int64_t a = cuts_[k - 1];
        const std::int64_t b = cuts_[k];
        const bool next = admits(b);
        bool more = true;
        if (b - a <= kShortStretch) {
            // Cuts around a filter point lie close together, and there the rounding of the
            // frequency can upset the straight line, so each index is tested.
            for (std::int64_t j = a + 1; j < b && more; ++j) {
                more = !admits(j) || take(j, j + 1);
            }
        } else if (previous && next) {
            // Both ends pass and the level is monotone, so everything between passes too. If
            // neither end does, the stretch holds nothing and no branch runs.
            more = take(a + 1, b);
        } else if (previous != next) {
            // Linear between the cuts: one crossing, found by bisection on the real level.
            std::int64_t lo = a;  // admits(lo) == previous
            std::int64_t hi = b;  // admits(hi) == next
            while (hi - lo > 1) {
                const std::int64_t mid = lo + (hi - lo) / 2;
                (admits(mid) == previous ? lo : hi) = mid;
            }
            // lo and hi are now neighbours around the crossing. A falling level admits the indexes
            // before hi, a rising one those from hi on; the cuts a and b are left to their own
            // steps.
            more = previous ? take(a + 1, hi) : take(hi, b);
        }
        if (!more || (next && !take(b, b + 1))) {
            return false;
        }
        previous = next;
    }
    // The last run is still held back at this point and has to be delivered separately.
    return runFirst < 0 || visit(runFirst, runEnd - runFirst);
}

bool PairLevels::forEachAdmittedRun(
    const PairSpan& span, const SpurCriterion& criterion,
    const std::function<bool(std::int64_t, std::int64_t)>& visit) const {
    const std::optional<double> level = tableLevel(model_, span.harm1, span.harm2);
    // An unknown level counts as admitted, in line with SpurCriterion::admitsLevel, so the pair is
    // reported whole just as it is without a threshold.
    if (!level || !criterion.threshold) {
        return visit(0, span.lines);
    }
    if (!filtered()) {
        // All lines share one level: below the threshold nothing is visited, yet the result is
        // true because nobody stopped the walk.
        return *level < *criterion.threshold || visit(0, span.lines);
    }
    std::int64_t before = 0;  // lines of the rows before
    std::int64_t runFirst = -1;
    std::int64_t runEnd = -1;
    const bool whole = forEachRow(span, [&](std::int64_t i, std::int64_t first, std::int64_t last) {
        const bool more = forEachAdmittedInRow(
            span, i, first, last, *criterion.threshold, [&](std::int64_t j, std::int64_t count) {
                // Turns an F2 index into a rank within the pair. If the first row holds F2 5..9
                // and the second 3..7, then j = 3 of the second row has rank 5.
                const std::int64_t rank = before + j - first;
                // Ranks run on from row to row, so a run reaching the end of one row joins one
                // that starts the next, although their F2 indexes do not adjoin.
                if (runEnd == rank) {
                    runEnd += count;
                    return true;
                }
                const bool go = runFirst < 0 || visit(runFirst, runEnd - runFirst);
                runFirst = rank;
                runEnd = rank + count;
                return go;
            });
        before += last - first + 1;
        return more;
    });
    // After a stop the run held back is not delivered, since the visitor has asked for no more.
    return whole && (runFirst < 0 || visit(runFirst, runEnd - runFirst));
}

// Counts through the prepared cells when they apply; the other cases add up the runs, which for an
// unfiltered pair is at most one.
std::int64_t PairLevels::admittedLines(const PairSpan& span, const SpurCriterion& criterion) const {
    const std::optional<double> level = tableLevel(model_, span.harm1, span.harm2);
    if (level && criterion.threshold && filtered() && cells_.valid()) {
        return cells_.admitted(search_.grid(), model_, span, *level, *criterion.threshold);
    }
    std::int64_t lines = 0;
    forEachAdmittedRun(span, criterion, [&](std::int64_t, std::int64_t count) {
        lines += count;
        return true;
    });
    return lines;
}

std::optional<CriterionCount> countAdmitted(const CombinationSearch& search,
                                            const PairLevels* levels,
                                            const SpurCriterion& criterion,
                                            const std::atomic<bool>* stop) {
    const SearchParameters& p = search.parameters();
    // The sum of the highest harmonics is no lower than the order of any pair, so it serves both
    // as the start of the minimum and as the answer when nothing is admitted.
    CriterionCount count{0, p.harm1Max + p.harm2Max};
    // Nothing restricts the lines here, so the totals of the search are taken as they are. A
    // threshold without levels cannot be applied and is ignored.
    if (!criterion.maxOrder && (!criterion.threshold || levels == nullptr)) {
        return CriterionCount{search.hitCount(), search.lowestOrder()};
    }
    search.forEachPairWithLines([&](const PairSpan& span) {
        if (!criterion.admitsOrder(span.order)) {
            return true;
        }
        const std::int64_t lines =
            levels != nullptr ? levels->admittedLines(span, criterion) : span.lines;
        // A pair whose lines all fall below the threshold must not lower the order shown.
        if (lines > 0) {
            count.lines += lines;
            count.lowestOrder = std::min(count.lowestOrder, span.order);
        }
        return stop == nullptr || !stop->load(std::memory_order_relaxed);
    });
    // The walk ends the same way whether stopped or finished, so the flag is read again and a
    // possibly partial count is dropped.
    if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
        return std::nullopt;
    }
    return count;
}

std::vector<IndexRange> admittedRanges(const CombinationSearch& search, const PairLevels& levels,
                                       const SpurCriterion& criterion) {
    std::vector<IndexRange> ranges;
    search.forEachPairWithLines([&](const PairSpan& span) {
        if (criterion.admitsOrder(span.order)) {
            levels.forEachAdmittedRun(span, criterion, [&](std::int64_t first, std::int64_t count) {
                ranges.push_back(IndexRange::ofCount(span.firstLine + first, count));
                return true;
            });
        }
        return true;
    });
    return normalizedRanges(std::move(ranges));
}

bool forEachAdmittedLine(
    const CombinationSearch& search, const PairLevels& levels, const SpurCriterion& criterion,
    const std::function<bool(const Component&, std::optional<double>)>& visit) {
    // Set inside the pair callback, so that a stop by the visitor both ends the walk over the
    // pairs and reaches the caller.
    bool more = true;
    search.forEachPairWithLines([&](const PairSpan& span) {
        if (!criterion.admitsOrder(span.order)) {
            return true;
        }
        const PairGeometry geometry = search.grid().geometry(span.harm1, span.harm2);
        more =
            levels.forEachAdmittedRun(span, criterion, [&](std::int64_t first, std::int64_t count) {
                // Walk the run row by row from its first line.
                auto [i, j] = geometry.locate(first);
                IndexRange row = geometry.f2Range(i);
                for (std::int64_t k = 0; k < count; ++k) {
                    // A run may span several rows. Past the end of one, the walk moves to the next
                    // F1 that has lines and to its first F2, matching the way ranks were counted
                    // in forEachAdmittedRun.
                    if (j > row.last) {
                        i = geometry.nextF1WithLines(i + 1);
                        row = geometry.f2Range(i);
                        j = row.first;
                    }
                    const Component c = search.grid().component(span.harm1, span.harm2, i, j);
                    if (!visit(c, componentLevel(levels.model(), c))) {
                        return false;
                    }
                    ++j;
                }
                return true;
            });
        return more;
    });
    return more;
}

// The literals double as lookup keys under this context, so changing one detaches it from its
// translation.
QString productMarkText(ProductMark mark) {
    switch (mark) {
        case ProductMark::SignalHarmonic:
            return QCoreApplication::translate("volnoris::SpurCriterion", "гармоника сигнала");
        case ProductMark::OscillatorHarmonic:
            return QCoreApplication::translate("volnoris::SpurCriterion", "гармоника гетеродина");
        case ProductMark::Image:
            return QCoreApplication::translate("volnoris::SpurCriterion", "зеркальный");
        case ProductMark::None:
            break;
    }
    return {};
}

// With (1, -1) wanted, (-1, 1) and (3, 0) are added; (2, 1) is not, because the search lists it
// already. The pair (0, 0) fails isLeftOut and so is never added.
bool isAddedProduct(WantedProduct wanted, int harm1, int harm2) {
    return isLeftOut(harm1, harm2) && !isWanted(wanted, harm1, harm2);
}

ProductMark productMark(const LevelModel& model, int harm1, int harm2) {
    // Which input is the signal depends on the model, so the pair is put into the mixer's terms
    // before asking which side is missing.
    const MixerHarmonics h = mixerHarmonics(model.signal, harm1, harm2);
    if (h.n == 0) {
        return ProductMark::SignalHarmonic;
    }
    if (h.m == 0) {
        return ProductMark::OscillatorHarmonic;
    }
    const MixerHarmonics wanted = wantedHarmonics(model.wanted);
    // For a wanted (1, -1) this matches (-1, 1). The remaining order-2 pairs, such as (1, 1),
    // carry no mark.
    return harm1 == -wanted.m && harm2 == -wanted.n ? ProductMark::Image : ProductMark::None;
}

// Walks the pairs and then F1 in loop order. A single row object is updated in place for each
// pair, so a visitor that wants to keep one must copy it.
bool forEachLeftOutRow(const SearchGrid& grid, const LevelModel& model,
                       const std::function<bool(const LeftOutRow&)>& visit) {
    const Sweep& f1 = grid.f1();
    const Sweep& f2 = grid.f2();
    const std::int64_t low = grid.low();
    const std::int64_t high = grid.high();
    if (low > high) {
        return true;  // a reversed band holds nothing
    }
    const std::int64_t h1Max = std::abs(grid.harm1Max());
    const std::int64_t h2Max = std::abs(grid.harm2Max());
    const auto inBand = [&](std::int64_t fout) { return fout >= low && fout <= high; };
    for (std::int64_t h1 = -h1Max; h1 <= h1Max; ++h1) {
        for (std::int64_t h2 = -h2Max; h2 <= h2Max; ++h2) {
            if (!isAddedProduct(model.wanted, static_cast<int>(h1), static_cast<int>(h2))) {
                continue;
            }
            LeftOutRow row{static_cast<std::int32_t>(h1),
                           static_cast<std::int32_t>(h2),
                           productMark(model, static_cast<int>(h1), static_cast<int>(h2)),
                           0,
                           {0, -1}};
            if (h1 == 0) {
                // F2's harmonic alone: the same F2 indexes, one stretch of them, every row.
                for (std::int64_t j = 0; j < f2.count; ++j) {
                    if (inBand(h2 * f2.at(j))) {
                        row.f2 = {row.f2.empty() ? j : row.f2.first, j};
                    }
                }
                // Fout does not depend on F1 here, so an empty stretch rules out every row of the
                // pair at once.
                if (row.f2.empty()) {
                    continue;
                }
            }
            std::optional<PairGeometry> geometry;
            // The geometry is needed just where both inputs take part; with one harmonic 0 the
            // stretch follows from a single frequency.
            if (h1 != 0 && h2 != 0) {
                geometry.emplace(f1, f2, h1, h2, low, high);
            }
            for (row.f1Index = 0; row.f1Index < f1.count; ++row.f1Index) {
                if (h2 == 0) {
                    // F1's harmonic alone: the row is either wholly in the band or wholly out,
                    // whatever F2 is.
                    if (!inBand(h1 * f1.at(row.f1Index))) {
                        continue;
                    }
                    row.f2 = {0, f2.count - 1};
                } else if (geometry) {
                    row.f2 = geometry->f2Range(row.f1Index);
                }
                // Also catches an empty F2 sweep, where {0, count - 1} becomes {0, -1}.
                if (!row.f2.empty() && !visit(row)) {
                    return false;
                }
            }
        }
    }
    return true;
}

// f2Index should come from the row's own f2 stretch; the band is not checked again here.
Component LeftOutRow::at(const SearchGrid& grid, std::int64_t f2Index) const {
    const std::int64_t freq1 = grid.f1().at(f1Index);
    const std::int64_t freq2 = grid.f2().at(f2Index);
    return {harm1 * freq1 + harm2 * freq2,
            static_cast<std::int32_t>(freq1),
            static_cast<std::int32_t>(freq2),
            harm1,
            harm2,
            std::abs(harm1) + std::abs(harm2)};
}

bool forEachLeftOutProduct(const SearchGrid& grid, const LevelModel& model,
                           const std::function<bool(const Component&, ProductMark)>& visit) {
    // Expands each row into its products. False from the visitor ends the row and, passed on, the
    // walk over the rows as well.
    return forEachLeftOutRow(grid, model, [&](const LeftOutRow& row) {
        for (std::int64_t j = row.f2.first; j <= row.f2.last; ++j) {
            if (!visit(row.at(grid, j), row.mark)) {
                return false;
            }
        }
        return true;
    });
}

}  // namespace volnoris::combination
