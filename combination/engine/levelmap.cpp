#include "combination/engine/levelmap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>
#include <tuple>
#include <type_traits>

#include "combination/engine/pairsummary.h"
#include "combination/engine/spurchart.h"

namespace volnoris::combination {
namespace {

// Unknown sorts as +infinity: the strongest.
constexpr double kUnknown = std::numeric_limits<double>::infinity();
// No level above the floor asked: a plain double, which the cell loops pass in registers.
constexpr double kNone = -kUnknown;

bool stopped(const std::atomic<bool>* stop) {
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

// A strip beyond every raster's positions (they stay below 2^52): it holds no point.
Strip noPoints(int order) {
    constexpr std::int64_t kFar = std::int64_t{1} << 61;
    return makeStrip(1, 1, kFar, kFar, order);
}

// Per cell the strongest level met so far, -infinity for none, named by its place among
// the levels met in turn (a neighbour's repeat is the same). The names live in the painting
// raster's own codes while they fit, so a view keeps nothing more per cell; beyond, in a
// wider copy.
class MetLevels {
public:
    explicit MetLevels(OrderRaster& painting)
        : painting_(painting),
          rows_(static_cast<std::size_t>(painting.frame().y.cells())),
          fewCells_(static_cast<std::size_t>(painting.frame().x.cells()) * rows_ / 32) {}

    double at(int column, int row) const {
        const std::uint32_t name = nameOf(column, row);
        return name == 0 ? -kUnknown : seen_[name - 1];
    }
    // Sets a cell whose level so far, at(column, row), is `before`.
    void set(int column, int row, double level, double before) {
        setNamed(column, row, nameFor(level), before);
    }
    // The name of a level about to be set: the last one's when the same. A run of cells of
    // one level may all take it.
    std::uint32_t nameFor(double level) {
        if (seen_.empty() || seen_.back() != level) {
            seen_.push_back(level);
        }
        return static_cast<std::uint32_t>(seen_.size());
    }
    // Sets a cell to the level of a name from nameFor().
    void setNamed(int column, int row, std::uint32_t name, double before) {
        const bool fresh = before == -kUnknown;
        replaced_ = replaced_ || !fresh;
        if (fewPainted_ && fresh) {
            notePainted(column, row);
        }
        if (wide_.empty() && name < kNarrow) {
            painting_.setOrder(column, row, static_cast<int>(name));
            return;
        }
        setWide(column, row, name);
    }

    // The levels as they were met: a cell's name k is seen()[k - 1].
    const std::vector<double>& seen() const { return seen_; }
    // Per name, whether some cell holds it: a level a stronger one replaced wherever it was
    // met is held by none. Worked out once, at the end, rather than in each set(); while no
    // cell was set twice, every name is held.
    std::vector<bool> held() const {
        std::vector<bool> held(seen_.size() + 1, !replaced_);
        if (!replaced_) {
            return held;
        }
        if (!wide_.empty()) {
            for (const std::uint32_t name : wide_) {
                held[name] = true;
            }
        } else if (fewPainted_) {
            for (const auto& [column, row] : painted_) {
                held[nameOf(column, row)] = true;
            }
        } else {
            painting_.markOrders(held);
        }
        return held;
    }
    // Gives each cell of name k the code codes[k] in the painting raster (codes[0] is 0).
    void recode(const std::vector<std::uint16_t>& codes) {
        if (wide_.empty() && fewPainted_) {
            painting_.recode(painted_, codes);
        } else if (wide_.empty()) {
            painting_.recode(codes);
        } else {
            painting_.recode(wide_, codes);
        }
    }

private:
    static constexpr std::uint32_t kNarrow = std::numeric_limits<std::uint16_t>::max();

    std::size_t indexOf(int column, int row) const {
        return static_cast<std::size_t>(column) * rows_ + static_cast<std::size_t>(row);
    }
    std::uint32_t nameOf(int column, int row) const {
        return wide_.empty() ? static_cast<std::uint32_t>(painting_.order(column, row))
                             : wide_[indexOf(column, row)];
    }
    // Kept out of set(), which every painted cell calls, so that set() stays inlined.
    [[gnu::noinline]] void notePainted(int column, int row) {
        painted_.emplace_back(column, row);
        fewPainted_ = painted_.size() <= fewCells_;
        if (!fewPainted_) {
            std::vector<std::pair<int, int>>().swap(painted_);
        }
    }
    // Rare, and kept out of set().
    [[gnu::noinline]] void setWide(int column, int row, std::uint32_t name) {
        if (wide_.empty()) {
            widen();
        }
        wide_[indexOf(column, row)] = name;
    }
    void widen() {
        const RasterFrame& frame = painting_.frame();
        wide_.resize(static_cast<std::size_t>(frame.x.cells()) * rows_);
        for (int c = 0; c < frame.x.cells(); ++c) {
            for (int r = 0; r < frame.y.cells(); ++r) {
                wide_[indexOf(c, r)] = static_cast<std::uint32_t>(painting_.order(c, r));
            }
        }
    }

    OrderRaster& painting_;
    std::size_t rows_;
    // The cells painted, while they are few: recoding them alone passes no empty cell.
    std::size_t fewCells_;
    std::vector<std::pair<int, int>> painted_;
    bool fewPainted_ = true;
    bool replaced_ = false;            // whether a cell's level was set over another's
    std::vector<std::uint32_t> wide_;  // empty while the names fit the raster's codes
    std::vector<double> seen_;
};

// A chart cell's level from one pair, above `floor` or else kNone: its own lines' strongest
// where it holds any (they may all be at or below), the column's where it holds none.
double chartCellLevel(double column, double floor, bool holdsLines, double strongestOwn) {
    if (!(column > floor)) {
        return kNone;
    }
    if (holdsLines) {
        return strongestOwn > floor ? strongestOwn : kNone;
    }
    return column;
}

// The lines of a pair that give a cell of positions xs by ys its level, as the header
// states: the map's of F1 by F2, the chart's of F1 by Fout or else of the cell's F1 values.
class CellLines {
public:
    CellLines(const AdmittedPairs& pairs, const SearchGrid& grid, bool chart)
        : pairs_(pairs), grid_(grid), chart_(chart) {}

    void startPair(const AdmittedPairs::Pair& pair) {
        pair_ = &pair;
        column_ = -1;
    }
    // Whether the lines that give cell (c, r) its level may be above `floor`: a bound from
    // the least rejections over the map's cell, the column's level for the chart's.
    bool mayExceed(int c, PositionRange xs, PositionRange ys, double floor) {
        if (chart_) {
            return columnLevel(c, xs) > floor;
        }
        const std::optional<double> bound =
            pairs_.boundIn(*pair_, xs, ys, {grid_.low(), grid_.high()});
        return bound && *bound > floor;
    }
    // The strongest level above `floor` among the lines that give cell (c, r) its level;
    // kNone when there is none.
    double strongest(int c, PositionRange xs, PositionRange ys, double floor) {
        const PositionRange band{grid_.low(), grid_.high()};
        if (!chart_) {
            return pairs_.strongestIn(*pair_, xs, ys, band, floor, false).level.value_or(kNone);
        }
        // The chart's cell takes some of the lines of its F1 values, or the pair's level
        // where those are none: never more than the column's own.
        const double column = columnLevel(c, xs);
        if (!(column > floor)) {
            return kNone;
        }
        const PositionRange fout{std::max(ys.first, band.first), std::min(ys.last, band.last)};
        if (columnHasLines_ && !fout.empty()) {
            const LevelCells::Within own =
                pairs_.strongestIn(*pair_, xs, {0, grid_.f2().count - 1}, fout, floor, true);
            return chartCellLevel(column, floor, own.lines, own.level.value_or(kNone));
        }
        return column;
    }

    // Whether the column of the last columnLevel holds lines of the pair: else its level is
    // every cell's.
    bool columnHasLines() const { return columnHasLines_; }

    // The chart's column: the strongest of the pair's lines of its F1 values, or the pair's
    // level where there are none; exact when above the criterion's floor. No cell of the
    // column takes more from the pair.
    double columnLevel(int c, PositionRange xs) {
        if (c != column_) {
            column_ = c;
            const LevelCells::Within column =
                pairs_.strongestIn(*pair_, xs, {0, grid_.f2().count - 1},
                                   {grid_.low(), grid_.high()}, pairs_.floor(), true);
            columnHasLines_ = column.lines;
            columnLevel_ =
                column.lines ? column.level.value_or(-kUnknown) : pair_->level.value_or(kUnknown);
        }
        return columnLevel_;
    }

private:
    const AdmittedPairs& pairs_;
    const SearchGrid& grid_;
    bool chart_;
    const AdmittedPairs::Pair* pair_ = nullptr;
    int column_ = -1;
    double columnLevel_ = 0;       // exact when above the criterion's floor
    bool columnHasLines_ = false;  // else no cell of the column has lines of its own
};

// The levels met as they are shown, strongest first, each once; each name's place among
// them. Beyond what a code holds, each level as shown (rounded), the weakest sharing the last.
struct MetCodes {
    std::vector<double> levels;
    std::vector<std::uint16_t> codes;  // of names 1, 2 ... after the 0 of no level
};

// A level's bits as an unsigned key in the order of the levels, the weakest least (no level
// is NaN).
std::uint64_t keyOf(double level) {
    const auto bits = std::bit_cast<std::uint64_t>(level);
    return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

// The names of the levels some cell holds, strongest first, by a radix sort of the levels'
// keys: the levels met are many and close, where comparisons mispredict.
std::vector<std::pair<double, std::uint32_t>> namedStrongestFirst(const MetLevels& met) {
    const std::vector<double>& seen = met.seen();
    const std::vector<bool> held = met.held();
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keys;
    keys.reserve(seen.size());
    for (std::size_t k = 0; k < seen.size(); ++k) {
        if (held[k + 1]) {
            keys.push_back({~keyOf(seen[k]), static_cast<std::uint32_t>(k + 1)});
        }
    }
    // Every byte's counts in one reading of the keys.
    constexpr int kBytes = 8;
    std::vector<std::array<std::size_t, 257>> counts(kBytes, std::array<std::size_t, 257>{});
    for (const auto& key : keys) {
        for (int byte = 0; byte < kBytes; ++byte) {
            ++counts[static_cast<std::size_t>(byte)][((key.first >> (8 * byte)) & 0xFF) + 1];
        }
    }
    std::vector<std::pair<std::uint64_t, std::uint32_t>> sorted(keys.size());
    for (int byte = 0; byte < kBytes; ++byte) {
        auto& count = counts[static_cast<std::size_t>(byte)];
        const int shift = 8 * byte;
        if (count[((keys.empty() ? 0 : keys[0].first >> shift) & 0xFF) + 1] == keys.size()) {
            continue;  // one byte value throughout: this pass changes nothing
        }
        std::partial_sum(count.begin(), count.end(), count.begin());
        for (const auto& key : keys) {
            sorted[count[(key.first >> shift) & 0xFF]++] = key;
        }
        keys.swap(sorted);
    }
    std::vector<std::pair<double, std::uint32_t>> named(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) {
        named[k] = {seen[keys[k].second - 1], keys[k].second};
    }
    return named;
}

MetCodes metCodes(const MetLevels& strongest) {
    const std::vector<double>& seen = strongest.seen();
    const std::vector<std::pair<double, std::uint32_t>> named = namedStrongestFirst(strongest);
    MetCodes met;
    met.codes.assign(seen.size() + 1, 0);
    for (const auto& [level, name] : named) {
        if (met.levels.empty() || met.levels.back() != level) {
            met.levels.push_back(level);
        }
        met.codes[name] = static_cast<std::uint16_t>(
            std::min<std::size_t>(met.levels.size(), std::numeric_limits<std::uint16_t>::max()));
    }
    if (met.levels.size() < std::numeric_limits<std::uint16_t>::max()) {
        return met;
    }
    // Too many to code each: as shown, then the first code not stronger than the level.
    const auto shown = [](double level) { return std::isinf(level) ? level : roundedLevel(level); };
    for (double& level : met.levels) {
        level = shown(level);
    }
    met.levels.erase(std::unique(met.levels.begin(), met.levels.end()), met.levels.end());
    met.levels.resize(
        std::min<std::size_t>(met.levels.size(), std::numeric_limits<std::uint16_t>::max() - 1));
    for (const auto& [level, name] : named) {
        met.codes[name] = static_cast<std::uint16_t>(levelCode(met.levels, shown(level)));
    }
    return met;
}

// The raster of the levels met: codes of the levels, strongest first.
LevelRaster codedByLevel(OrderRaster&& painting, MetLevels& strongest) {
    const MetCodes met = metCodes(strongest);
    strongest.recode(met.codes);
    LevelRaster raster{std::move(painting), {}};
    for (const double level : met.levels) {
        raster.levels.push_back(std::isinf(level) ? std::nullopt : std::optional<double>(level));
    }
    raster.codes.finishPainting();
    return raster;
}

// Per cell the strongest level of the admitted lines, with filters. None when stopped.
std::optional<LevelRaster> paintLinesByLevel(const RasterFrame& frame, const AdmittedPairs& pairs,
                                             const StripOfPair& stripOf, CellLines lines,
                                             const std::atomic<bool>* stop) {
    OrderRaster painting(frame);
    MetLevels strongest(painting);
    const double floor = pairs.floor();
    for (const AdmittedPairs::Pair& pair : pairs.byStrength()) {
        const double most = pair.level.value_or(kUnknown);
        const Strip strip = stripOf(pair.span);
        lines.startPair(pair);
        const bool finished = painting.visitOpenCells(
            strip, stop, [&](int c, int r, PositionRange xs, PositionRange ys) {
                const double cell = strongest.at(c, r);
                if (cell >= most) {
                    return true;  // no later pair is stronger
                }
                // Above nothing, any line there counts: no bound to try first.
                const double above = std::max(cell, floor);
                if ((above != kNone && !lines.mayExceed(c, xs, ys, above)) ||
                    !holdsPoint(strip, xs, ys)) {
                    return false;
                }
                if (const double level = lines.strongest(c, xs, ys, above); level != kNone) {
                    strongest.set(c, r, level, cell);
                }
                return false;
            });
        if (!finished) {
            return std::nullopt;
        }
    }
    return codedByLevel(std::move(painting), strongest);
}

// The cells of the chart's column that meet the band, each with the strongest of one pair's
// lines in it, found by reading each of the column's lines in the band by the per-line
// rule. Where those lines are few against the cells, this is cheaper than a scan of each
// cell; the levels are the same.
class BandSweep {
public:
    // A cell's scan costs about as much as reading this many lines, or a quarter as many
    // where the signal is F2 and each line reads its own signal frequency.
    static constexpr std::int64_t kLinesPerCell = 48;
    // The band's output readings are kept for at most this many Fout.
    static constexpr std::int64_t kMostOutputs = std::int64_t{1} << 16;

    BandSweep(const AdmittedPairs& pairs, const RasterAxis& y) : pairs_(pairs), y_(y) {
        const SearchGrid& grid = pairs.levels().search().grid();
        fouts_ = {std::max(grid.low(), y.first()), std::min(grid.high(), y.last())};
        if (!fouts_.empty()) {
            rows_ = {y.cellOf(fouts_.first), y.cellOf(fouts_.last)};
        }
    }

    // The rows of the cells that meet the band: only they hold lines.
    bool meets(int r) const { return rows_.first <= r && r <= rows_.last; }
    // Sweeps the pair's lines of F1 positions xs; false, with nothing swept, where they are
    // too many for that or do not vary by the filters.
    bool sweep(const AdmittedPairs::Pair& pair, PositionRange xs);
    // A cell's strongest line; -infinity where it holds none (a line's level is finite).
    double strongest(int r) const { return strongest_[static_cast<std::size_t>(r - rows_.first)]; }

private:
    // The band's readings, at the first sweep: a chart that sweeps no column needs none.
    void readBand();

    const AdmittedPairs& pairs_;
    const RasterAxis& y_;
    PositionRange fouts_;  // the band within the chart
    IndexRange rows_;
    // At each Fout of fouts_, the output filter's reading and the cell (from rows_.first).
    std::vector<double> outputs_;
    std::vector<std::uint32_t> cellOf_;
    std::vector<IndexRange> columns_;  // per F1 position of the column, its lines' F2
    std::vector<double> strongest_;    // per cell
};

void BandSweep::readBand() {
    const LevelModel& model = pairs_.levels().model();
    for (auto fout = fouts_.first; fout <= fouts_.last; ++fout) {
        outputs_.push_back(outputRejection(model, fout));
        cellOf_.push_back(static_cast<std::uint32_t>(y_.cellOf(fout) - rows_.first));
    }
}

bool BandSweep::sweep(const AdmittedPairs::Pair& pair, PositionRange xs) {
    const PairSpan& span = pair.span;
    if (fouts_.empty() || fouts_.size() > kMostOutputs || span.harm1 == 0 || span.harm2 == 0 ||
        !pairs_.linesVary(pair)) {
        return false;
    }
    const SearchGrid& grid = pairs_.levels().search().grid();
    const LevelModel& model = pairs_.levels().model();
    const Sweep f1 = ascending(grid.f1());
    const Sweep f2 = ascending(grid.f2());
    const bool signalF1 = model.signal == SignalInput::F1;
    // Fout = harm1 * F1 + harm2 * F2: along the F2 of one F1, a + beta * q.
    const std::int64_t beta = std::int64_t{span.harm2} * f2.step;
    const auto along = [&](std::int64_t p) {
        return std::int64_t{span.harm1} * f1.at(p) + std::int64_t{span.harm2} * f2.start;
    };
    columns_.clear();
    std::int64_t lines = 0;
    const std::int64_t most = rows_.size() * kLinesPerCell / (signalF1 ? 1 : 4);
    for (auto p = xs.first; p <= xs.last; ++p) {
        const std::int64_t a = along(p);
        const IndexRange q = multiplesWithin(beta, fouts_.first - a, fouts_.last - a);
        const IndexRange within{std::max<std::int64_t>(q.first, 0),
                                std::min<std::int64_t>(q.last, f2.count - 1)};
        lines += within.size();
        if (lines > most) {
            return false;
        }
        columns_.push_back(within);
    }
    if (outputs_.empty()) {
        readBand();
    }
    strongest_.assign(static_cast<std::size_t>(rows_.size()), -kUnknown);
    const double table = *pair.table;
    const int m = signalF1 ? span.harm1 : span.harm2;
    for (auto p = xs.first; p <= xs.last; ++p) {
        const IndexRange& qs = columns_[static_cast<std::size_t>(p - xs.first)];
        const double signalOfRow = signalF1 ? signalRejection(model, m, f1.at(p)) : 0.0;
        // Each line's Fout from the band's low end.
        std::int64_t fout = along(p) + beta * qs.first - fouts_.first;
        for (auto q = qs.first; q <= qs.last; ++q, fout += beta) {
            const auto at = static_cast<std::size_t>(fout);
            const double signal = signalF1 ? signalOfRow : signalRejection(model, m, f2.at(q));
            const std::size_t cell = cellOf_[at];
            strongest_[cell] =
                std::max(strongest_[cell], filteredLevel(table, signal, outputs_[at]));
        }
    }
    return true;
}

// The chart by level with filters, column by column: in a column the pairs go by their
// column's level, strongest first. A cell beyond the band takes a pair's column level, so
// the first pair that reaches it is final; any cell is final once it holds the next pair's
// column level. None when stopped.
std::optional<LevelRaster> paintChartLinesByLevel(const RasterFrame& frame,
                                                  const AdmittedPairs& pairs,
                                                  const StripOfPair& stripOf,
                                                  const SearchGrid& grid,
                                                  const std::atomic<bool>* stop) {
    struct Candidate {
        const AdmittedPairs::Pair* pair;
        Strip strip;
        PositionRange reach;
        CellLines lines;
    };
    std::vector<Candidate> candidates;
    for (const AdmittedPairs::Pair& pair : pairs.byStrength()) {
        const Strip strip = stripOf(pair.span);
        candidates.push_back({&pair,
                              strip,
                              rowsReaching(strip, frame.x.range(), frame.y.range()),
                              {pairs, grid, true}});
        candidates.back().lines.startPair(pair);
    }
    OrderRaster painting(frame);
    MetLevels strongest(painting);
    const double floor = pairs.floor();
    // Only the cells that meet the band hold lines: beyond it a cell takes its column's level.
    BandSweep band(pairs, frame.y);
    std::vector<std::pair<double, Candidate*>> inColumn;
    for (int c = 0; c < frame.x.cells(); ++c) {
        if (stopped(stop)) {
            return std::nullopt;
        }
        const PositionRange xs = frame.x.positionsOf(c);
        inColumn.clear();
        for (Candidate& candidate : candidates) {
            if (candidate.reach.first <= xs.last && xs.first <= candidate.reach.last) {
                const double level = candidate.lines.columnLevel(c, xs);
                if (level > floor) {
                    inColumn.push_back({level, &candidate});
                }
            }
        }
        std::stable_sort(inColumn.begin(), inColumn.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (std::size_t k = 0; k < inColumn.size(); ++k) {
            const double next = k + 1 < inColumn.size() ? inColumn[k + 1].first : kUnknown;
            Candidate& candidate = *inColumn[k].second;
            const bool last = k + 1 == inColumn.size();
            // A column without lines of the pair gives each cell its level, unasked, and the
            // column's first pair meets no cell set yet: the loop is made for each case, so
            // that each asks nothing per cell it need not.
            const double column = inColumn[k].first;
            const auto paintColumn = [&](auto ownLines, auto first) {
                std::uint32_t columnName = 0;  // named once, for every cell that takes it
                enum class Swept { NotYet, Yes, No } swept = Swept::NotYet;
                // A cell of the band: its own lines' level, from the column's sweep when the
                // sweep was cheaper than the cells' scans.
                const auto ownLevel = [&](int r, PositionRange ys, double above) {
                    if (swept == Swept::NotYet) {
                        swept = band.sweep(*candidate.pair, xs) ? Swept::Yes : Swept::No;
                    }
                    if (swept == Swept::No) {
                        return candidate.lines.strongest(c, xs, ys, above);
                    }
                    const double own = band.strongest(r);
                    return chartCellLevel(column, above, own != -kUnknown, own);
                };
                painting.visitOpenCellsOfColumn(
                    candidate.strip, c, [&](int, int r, PositionRange, PositionRange ys) {
                        if (!holdsPoint(candidate.strip, xs, ys)) {
                            return false;
                        }
                        const double cell = first ? kNone : strongest.at(c, r);
                        const bool asked = ownLines && band.meets(r);
                        const double level = asked ? ownLevel(r, ys, std::max(cell, floor))
                                                   : (column > cell ? column : kNone);
                        if (level == kNone) {
                            return cell >= next;
                        }
                        if (level != column) {
                            strongest.set(c, r, level, cell);
                            return level >= next || last;
                        }
                        if (columnName == 0) {
                            columnName = strongest.nameFor(column);
                        }
                        strongest.setNamed(c, r, columnName, cell);
                        return true;  // the column's level is no weaker than the next pair's
                    });
            };
            const bool lines = candidate.lines.columnHasLines();
            if (k == 0 && lines) {
                paintColumn(std::true_type{}, std::true_type{});
            } else if (k == 0) {
                paintColumn(std::false_type{}, std::true_type{});
            } else if (lines) {
                paintColumn(std::true_type{}, std::false_type{});
            } else {
                paintColumn(std::false_type{}, std::false_type{});
            }
        }
    }
    return codedByLevel(std::move(painting), strongest);
}

// Per cell the lowest order among the pairs with an admitted line there, with filters.
std::optional<OrderRaster> paintLinesByOrder(const RasterFrame& frame, const AdmittedPairs& pairs,
                                             const StripOfPair& stripOf, CellLines lines,
                                             const std::atomic<bool>* stop) {
    std::vector<const AdmittedPairs::Pair*> byOrder;
    for (const AdmittedPairs::Pair& pair : pairs.byStrength()) {
        byOrder.push_back(&pair);
    }
    std::stable_sort(byOrder.begin(), byOrder.end(),
                     [](const AdmittedPairs::Pair* a, const AdmittedPairs::Pair* b) {
                         return a->span.order < b->span.order;
                     });
    OrderRaster raster(frame);
    const double floor = pairs.floor();
    for (const AdmittedPairs::Pair* pair : byOrder) {
        const Strip strip = stripOf(pair->span);
        lines.startPair(*pair);
        const bool finished = raster.visitOpenCells(
            strip, stop, [&](int c, int r, PositionRange xs, PositionRange ys) {
                if (lines.mayExceed(c, xs, ys, floor) && holdsPoint(strip, xs, ys) &&
                    lines.strongest(c, xs, ys, floor) != kNone) {
                    raster.setOrder(c, r, pair->span.order);
                    return true;
                }
                return false;
            });
        if (!finished) {
            return std::nullopt;
        }
    }
    raster.finishPainting();
    return raster;
}

}  // namespace

int levelCode(const std::vector<double>& strongestFirst, double level) {
    const auto at =
        std::lower_bound(strongestFirst.begin(), strongestFirst.end(), level, std::greater<>());
    return static_cast<int>(
               std::min<std::ptrdiff_t>(at - strongestFirst.begin(),
                                        static_cast<std::ptrdiff_t>(strongestFirst.size()) - 1)) +
           1;
}

AdmittedPairs::Pair AdmittedPairs::pairOf(const PairSpan& span, std::optional<double> level) const {
    return {span, level, tableLevel(levels_->model(), span.harm1, span.harm2)};
}

std::optional<AdmittedPairs> AdmittedPairs::of(const CombinationSearch& search,
                                               const PairLevels& levels,
                                               const SpurCriterion& criterion,
                                               const std::atomic<bool>* stop) {
    AdmittedPairs admitted;
    admitted.criterion_ = criterion;
    admitted.levels_ = std::make_shared<const PairLevels>(levels);
    search.forEachPairWithLines([&](const PairSpan& span) {
        if (criterion.admitsOrder(span.order)) {
            // A pair holds an admitted line exactly when its strongest line is admitted.
            const std::optional<double> level = levels.worst(span);
            if (criterion.admitsLevel(level)) {
                admitted.pairs_.push_back(admitted.pairOf(span, level));
            }
        }
        return !stopped(stop);
    });
    if (stopped(stop)) {
        return std::nullopt;
    }
    std::stable_sort(admitted.pairs_.begin(), admitted.pairs_.end(),
                     [](const Pair& a, const Pair& b) {
                         return a.level.value_or(kUnknown) > b.level.value_or(kUnknown);
                     });
    admitted.byHarmonics_.resize(admitted.pairs_.size());
    for (std::size_t k = 0; k < admitted.pairs_.size(); ++k) {
        admitted.byHarmonics_[k] = k;
    }
    const auto harmonics = [&admitted](std::size_t k) {
        const PairSpan& s = admitted.pairs_[k].span;
        return std::tuple(s.harm1, s.harm2);
    };
    std::sort(admitted.byHarmonics_.begin(), admitted.byHarmonics_.end(),
              [&](std::size_t a, std::size_t b) { return harmonics(a) < harmonics(b); });
    return admitted;
}

bool AdmittedPairs::levelsVary() const {
    return levels_ && levels_->filtered();
}

double AdmittedPairs::floor() const {
    return criterion_.threshold ? std::nextafter(*criterion_.threshold, -kUnknown) : -kUnknown;
}

bool AdmittedPairs::linesVary(const Pair& pair) const {
    return pair.level && levelsVary() && pair.table && levels_->cells().valid();
}

LevelCells::Within AdmittedPairs::strongestIn(const Pair& pair, PositionRange f1, PositionRange f2,
                                              PositionRange fout, double floor,
                                              bool knowLines) const {
    const double most = pair.level.value_or(kUnknown);
    if (!linesVary(pair)) {
        // One level over all the pair's lines: wherever they are, it is theirs.
        return {true, most > floor ? std::optional<double>(most) : std::nullopt};
    }
    return levels_->cells().strongestWithin(levels_->search().grid(), levels_->model(), pair.span,
                                            *pair.table, f1, f2, fout, floor, knowLines);
}

std::optional<double> AdmittedPairs::boundIn(const Pair& pair, PositionRange f1, PositionRange f2,
                                             PositionRange fout) const {
    const double most = pair.level.value_or(kUnknown);
    if (!linesVary(pair)) {
        return most;
    }
    const std::optional<double> bound = levels_->cells().boundWithin(
        levels_->search().grid(), levels_->model(), pair.span, *pair.table, f1, f2, fout);
    return bound ? std::optional<double>(std::min(*bound, most)) : std::nullopt;
}

std::int64_t AdmittedPairs::admittedIn(const Pair& pair, PositionRange f1, PositionRange f2) const {
    const SearchGrid& grid = levels_->search().grid();
    if (!criterion_.threshold || !linesVary(pair)) {
        // One level over all the pair's lines, and the pair admitted: all of them are.
        return linesWithin(grid, pair.span, loopIndexes(grid.f1(), f1), loopIndexes(grid.f2(), f2));
    }
    return levels_->cells().admittedWithin(grid, levels_->model(), pair.span, *pair.table, f1, f2,
                                           {grid.low(), grid.high()}, *criterion_.threshold);
}

const AdmittedPairs::Pair* AdmittedPairs::find(std::int32_t harm1, std::int32_t harm2) const {
    const auto at =
        std::lower_bound(byHarmonics_.begin(), byHarmonics_.end(), std::tuple(harm1, harm2),
                         [this](std::size_t k, const std::tuple<std::int32_t, std::int32_t>& key) {
                             return std::tuple(pairs_[k].span.harm1, pairs_[k].span.harm2) < key;
                         });
    if (at == byHarmonics_.end()) {
        return nullptr;
    }
    const Pair& pair = pairs_[*at];
    return pair.span.harm1 == harm1 && pair.span.harm2 == harm2 ? &pair : nullptr;
}

std::optional<LevelRaster> paintStripsByLevel(const SearchGrid& grid, LevelView view,
                                              const RasterFrame& frame, const AdmittedPairs& pairs,
                                              const StripOfPair& stripOf,
                                              const std::atomic<bool>* stop) {
    if (pairs.levelsVary() && view == LevelView::Chart) {
        return paintChartLinesByLevel(frame, pairs, stripOf, grid, stop);
    }
    if (pairs.levelsVary()) {
        return paintLinesByLevel(frame, pairs, stripOf, CellLines(pairs, grid, false), stop);
    }
    LevelRaster raster{OrderRaster(frame), {}};
    for (const AdmittedPairs::Pair& pair : pairs.byStrength()) {
        const double level = pair.level.value_or(kUnknown);
        if (raster.levels.empty() || raster.levels.back().value_or(kUnknown) != level) {
            if (raster.levels.size() >= std::numeric_limits<std::uint16_t>::max()) {
                break;  // weaker levels than 65535 others: their cells are painted already
            }
            raster.levels.push_back(pair.level);
        }
        Strip strip = stripOf(pair.span);
        strip.order = static_cast<int>(raster.levels.size());
        if (!raster.codes.paint(strip, stop)) {
            return std::nullopt;
        }
        if (raster.codes.full()) {
            break;
        }
    }
    raster.codes.finishPainting();
    return raster;
}

std::optional<std::optional<double>> cellStrongest(const SearchGrid& grid, LevelView view,
                                                   const RasterFrame& frame,
                                                   const AdmittedPairs& pairs,
                                                   const StripOfPair& stripOf, int column,
                                                   int row) {
    const PositionRange xs = frame.x.positionsOf(column);
    const PositionRange ys = frame.y.positionsOf(row);
    CellLines lines(pairs, grid, view == LevelView::Chart);
    std::optional<double> strongest;  // unknown as +infinity
    for (const AdmittedPairs::Pair& pair : pairs.byStrength()) {
        if (strongest && *strongest >= pair.level.value_or(kUnknown)) {
            break;  // strongest first: no later pair is stronger
        }
        lines.startPair(pair);
        const double floor = std::max(strongest.value_or(-kUnknown), pairs.floor());
        if (!lines.mayExceed(column, xs, ys, floor) || !holdsPoint(stripOf(pair.span), xs, ys)) {
            continue;
        }
        if (const double level = lines.strongest(column, xs, ys, floor); level != kNone) {
            strongest = level;
        }
    }
    if (!strongest) {
        return std::nullopt;
    }
    return std::isinf(*strongest) ? std::optional<double>() : strongest;
}

std::optional<std::optional<double>> pairLevelIn(const SearchGrid& grid, LevelView view,
                                                 const RasterFrame& frame,
                                                 const AdmittedPairs& pairs,
                                                 const AdmittedPairs::Pair& pair,
                                                 const StripOfPair& stripOf, int column, int row) {
    const PositionRange xs = frame.x.positionsOf(column);
    const PositionRange ys = frame.y.positionsOf(row);
    CellLines lines(pairs, grid, view == LevelView::Chart);
    lines.startPair(pair);
    const double floor = pairs.floor();
    if (!holdsPoint(stripOf(pair.span), xs, ys) || !lines.mayExceed(column, xs, ys, floor)) {
        return std::nullopt;
    }
    const double level = lines.strongest(column, xs, ys, floor);
    if (level == kNone) {
        return std::nullopt;
    }
    return std::isinf(level) ? std::optional<double>() : std::optional<double>(level);
}

bool visitPairCellLevels(const SearchGrid& grid, LevelView view, const RasterFrame& frame,
                         const AdmittedPairs& pairs, const AdmittedPairs::Pair& pair,
                         const StripOfPair& stripOf, const std::function<double(int, int)>& above,
                         const std::function<void(int, int, double)>& visit,
                         const std::atomic<bool>* stop) {
    const double most = pair.level.value_or(kUnknown);
    const Strip strip = stripOf(pair.span);
    CellLines lines(pairs, grid, view == LevelView::Chart);
    lines.startPair(pair);
    return visitReachedCells(
        frame, strip, stop, [&](int c, int r, PositionRange xs, PositionRange ys) {
            const double floor = std::max(above(c, r), pairs.floor());
            if (floor >= most || !lines.mayExceed(c, xs, ys, floor) || !holdsPoint(strip, xs, ys)) {
                return;
            }
            if (const double level = lines.strongest(c, xs, ys, floor); level != kNone) {
                visit(c, r, level);
            }
        });
}

StripOfPair cellAdmittedStrips(const SearchGrid& grid, LevelView view, const RasterFrame& frame,
                               const AdmittedPairs& pairs, const StripOfPair& stripOf, int column,
                               int row) {
    return [&grid, view, &frame, &pairs, stripOf, column, row](const PairSpan& span) {
        const AdmittedPairs::Pair* pair = pairs.find(span.harm1, span.harm2);
        const bool gives =
            pair != nullptr &&
            pairLevelIn(grid, view, frame, pairs, *pair, stripOf, column, row).has_value();
        return gives ? stripOf(span) : noPoints(span.order);
    };
}

StripOfPair admittedStrips(const AdmittedPairs& pairs, const StripOfPair& stripOf) {
    return [&pairs, stripOf](const PairSpan& span) {
        return pairs.find(span.harm1, span.harm2) != nullptr ? stripOf(span) : noPoints(span.order);
    };
}

std::optional<OrderRaster> paintAdmittedStrips(const CombinationSearch& search, LevelView view,
                                               const RasterFrame& frame, const AdmittedPairs& pairs,
                                               const StripOfPair& stripOf,
                                               const std::atomic<bool>* stop) {
    if (pairs.levelsVary() && pairs.criterion().threshold) {
        return paintLinesByOrder(frame, pairs, stripOf,
                                 CellLines(pairs, search.grid(), view == LevelView::Chart), stop);
    }
    return paintPairStrips(search, frame, std::nullopt, admittedStrips(pairs, stripOf), stop);
}

std::optional<LevelRaster> computeLevelMap(const CombinationSearch& search,
                                           const RasterFrame& frame, const PairLevels& levels,
                                           const SpurCriterion& criterion,
                                           const std::atomic<bool>* stop) {
    const SearchGrid& grid = search.grid();
    if (!fitsMap(grid, frame)) {
        return std::nullopt;
    }
    const std::optional<AdmittedPairs> pairs = AdmittedPairs::of(search, levels, criterion, stop);
    if (!pairs) {
        return std::nullopt;
    }
    return paintStripsByLevel(
        grid, LevelView::Map, frame, *pairs,
        [&grid](const PairSpan& span) { return mapStrip(grid, span); }, stop);
}

std::optional<LevelRaster> computeLevelChart(const CombinationSearch& search,
                                             const RasterFrame& frame, const PairLevels& levels,
                                             const SpurCriterion& criterion,
                                             const std::atomic<bool>* stop) {
    const SearchGrid& grid = search.grid();
    if (!fitsChart(grid, frame)) {
        return std::nullopt;
    }
    const std::optional<AdmittedPairs> pairs = AdmittedPairs::of(search, levels, criterion, stop);
    if (!pairs) {
        return std::nullopt;
    }
    return paintStripsByLevel(
        grid, LevelView::Chart, frame, *pairs,
        [&grid](const PairSpan& span) { return chartPairStrip(grid, span); }, stop);
}

}  // namespace volnoris::combination
