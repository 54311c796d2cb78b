#include "combination/engine/spurwindows.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "combination/engine/linetext.h"
#include "combination/engine/listing.h"
#include "combination/engine/pairgeometry.h"
#include "combination/engine/searchgrid.h"
#include "combination/engine/spurcriterion.h"
#include "combination/engine/spurmap.h"
#include "common/core/numbertext.h"

namespace volnoris::combination {
namespace {

using i64 = std::int64_t;

// A chunk of settings [first, first + size): per setting the first unpainted one at or
// after it, so painted settings cost nothing to pass over.
class FreeSettings {
public:
    FreeSettings(i64 first, i64 size) : first_(first), next_(static_cast<std::size_t>(size) + 1) {
        for (std::size_t i = 0; i < next_.size(); ++i) {
            next_[i] = static_cast<std::int32_t>(i);
        }
        remaining_ = size;
    }
    // The first unpainted setting at or after `setting`; past the chunk when none.
    i64 next(i64 setting) {
        auto i = static_cast<std::int32_t>(setting - first_);
        while (next_[static_cast<std::size_t>(i)] != i) {
            const std::int32_t up = next_[static_cast<std::size_t>(i)];
            next_[static_cast<std::size_t>(i)] = next_[static_cast<std::size_t>(up)];
            i = up;
        }
        return first_ + i;
    }
    void paint(i64 setting) {
        const auto i = static_cast<std::size_t>(setting - first_);
        next_[i] = static_cast<std::int32_t>(i + 1);
        --remaining_;
    }
    bool full() const { return remaining_ == 0; }

private:
    i64 first_;
    std::vector<std::int32_t> next_;
    i64 remaining_ = 0;
};

// The search seen from the tuned input: its sweep as rows, the other as columns, both
// ascending, and the harmonics of each side.
struct TunedGrid {
    Sweep tuned, other;
    i64 tunedHarmMax = 0, otherHarmMax = 0;
    i64 low = 0, high = -1;
    bool tunedIsF1 = true;
    std::optional<LinkedChannel> linked;
    const LevelLimit* levels = nullptr;
    const LevelModel* allProducts = nullptr;  // «Все продукты»: its roles, else null
    int lowestOrder = kLowestListedOrder;
    int highestOrder = 0;
    // The search's own grid: which pairs can reach the band at all.
    const SearchGrid* search = nullptr;

    bool reachesBand(i64 harm1, i64 harm2) const {
        if (search->pairCount() == 0) {
            return false;
        }
        for (const IndexRange& range : search->reachableInRow(harm1 + search->harm1Max())) {
            if (harm2 >= range.first && harm2 <= range.last) {
                return true;
            }
        }
        return false;
    }

    // The positions of an ascending sweep whose value times h (!= 0) lies in the band.
    IndexRange harmonicInBand(const Sweep& sweep, i64 h) const {
        const Int128 slope = Int128{h} * sweep.step;
        const Int128 base = Int128{h} * sweep.start;
        // base + slope * p within [low, high], slope != 0
        const Int128 from = slope > 0 ? ceilDiv(low - base, slope) : ceilDiv(high - base, slope);
        const Int128 to = slope > 0 ? floorDiv(high - base, slope) : floorDiv(low - base, slope);
        const Int128 limit = sweep.count;
        return {static_cast<i64>(std::clamp<Int128>(from, 0, limit)),
                static_cast<i64>(std::clamp<Int128>(to, -1, limit - 1))};
    }

    // The settings whose channel [F_t + offset -+ width/2] reaches the other input's
    // positions `others`: 2*F_t within 2*(F_other - offset) -+ width.
    IndexRange settingsReaching(IndexRange others) const {
        const Int128 lowest = 2 * (Int128{other.at(others.first)} - linked->offset) -
                              linked->width - 2 * Int128{tuned.start};
        const Int128 highest = 2 * (Int128{other.at(others.last)} - linked->offset) +
                               linked->width - 2 * Int128{tuned.start};
        const Int128 step = 2 * Int128{tuned.step};
        const Int128 limit = tuned.count;
        return {static_cast<i64>(std::clamp<Int128>(ceilDiv(lowest, step), 0, limit)),
                static_cast<i64>(std::clamp<Int128>(floorDiv(highest, step), -1, limit - 1))};
    }

    // The pair (m, n) as the tuned and the other harmonic.
    std::pair<i64, i64> sides(i64 harm1, i64 harm2) const {
        return tunedIsF1 ? std::pair{harm1, harm2} : std::pair{harm2, harm1};
    }
    PairGeometry geometry(i64 harm1, i64 harm2) const {
        const auto [t, o] = sides(harm1, harm2);
        return PairGeometry(tuned, other, t, o, low, high);
    }
    // The channel as a strip: 2*F_other - 2*F_tuned within 2*offset -+ width.
    PairGeometry channel() const {
        return PairGeometry(tuned, other, -2, 2, 2 * linked->offset - linked->width,
                            2 * linked->offset + linked->width);
    }
    // For t + o == 0 both strips bound D = F_other - F_tuned: the pair's o*D in the band,
    // the channel's 2*D within 2*offset -+ width. None when the two leave no D.
    std::optional<PairGeometry> parallelToChannel(i64 o) const {
        const i64 bandLow = o > 0 ? ceilDiv64(low, o) : ceilDiv64(high, o);
        const i64 bandHigh = o > 0 ? floorDiv64(high, o) : floorDiv64(low, o);
        const i64 first = std::max(bandLow, ceilDiv64(2 * linked->offset - linked->width, 2));
        const i64 last = std::min(bandHigh, floorDiv64(2 * linked->offset + linked->width, 2));
        if (first > last) {
            return std::nullopt;
        }
        return PairGeometry(tuned, other, -1, 1, first, last);
    }
    // Otherwise the channel's F_other span [F_t + offset -+ width/2] reaches the band only
    // where 2*(t + o)*F_t lies within 2*(band - o*offset) widened by |o|*width: the settings
    // of that stretch, from the lowest.
    std::pair<i64, i64> crossingChannel(i64 t, i64 o) const {
        const Int128 k = 2 * Int128{t + o};
        const Int128 spread = Int128{o < 0 ? -o : o} * linked->width;
        const Int128 shift = 2 * Int128{o} * linked->offset;
        Int128 lowest = 2 * Int128{low} - shift - spread;
        Int128 highest = 2 * Int128{high} - shift + spread;
        if (k < 0) {
            std::swap(lowest, highest);
            lowest = -lowest;
            highest = -highest;
        }
        const Int128 step = (k < 0 ? -k : k) * tuned.step;
        const Int128 base = (k < 0 ? -k : k) * tuned.start;
        // base + step*s within [lowest, highest]
        const Int128 from = ceilDiv(lowest - base, step);
        const Int128 to = floorDiv(highest - base, step);
        const Int128 limit = tuned.count;
        return {static_cast<i64>(std::clamp<Int128>(from, 0, limit)),
                static_cast<i64>(std::clamp<Int128>(to, -1, limit - 1))};
    }
};

TunedGrid tunedGrid(const SearchGrid& search, const WindowsRequest& request) {
    TunedGrid g;
    g.tunedIsF1 = request.tuned == TunedInput::F1;
    g.tuned = tunedSweep(search, request.tuned);
    g.other = otherSweep(search, request.tuned);
    g.tunedHarmMax = g.tunedIsF1 ? search.harm1Max() : search.harm2Max();
    g.otherHarmMax = g.tunedIsF1 ? search.harm2Max() : search.harm1Max();
    g.low = search.low();
    g.high = search.high();
    g.linked = request.linked;
    g.levels = request.levels ? &*request.levels : nullptr;
    g.search = &search;
    g.allProducts = request.allProducts ? &*request.allProducts : nullptr;
    g.lowestOrder = lowestBlockingOrder(request);
    const bool empty = g.tuned.count == 0 || g.other.count == 0 || g.low > g.high;
    const bool nothing =
        empty || (!g.allProducts && (search.harm1Max() < 1 || search.harm2Max() < 1));
    const i64 h1 = g.allProducts ? std::abs(search.harm1Max()) : search.harm1Max();
    const i64 h2 = g.allProducts ? std::abs(search.harm2Max()) : search.harm2Max();
    const int all = static_cast<int>(h1 + h2);
    g.highestOrder = nothing ? 0 : std::min(all, request.maxOrder.value_or(all));
    return g;
}

// Calls visit(harm1, harm2) for the pairs of one order that may block, in loop order:
// Harm1 up, then Harm2 up. The listed pairs, and with «Все продукты» those it adds, up to the
// magnitudes of the highest harmonics as the summary lists them.
template <typename Visit>
bool forEachPairOfOrder(const TunedGrid& grid, int order, Visit&& visit) {
    const SearchGrid& search = *grid.search;
    const LevelModel* added = grid.allProducts;
    if (added == nullptr) {
        // The listed pairs alone: both harmonics non-zero, order 3 up.
        if (order < kLowestListedOrder) {
            return true;
        }
        for (i64 h1 = -search.harm1Max(); h1 <= search.harm1Max(); ++h1) {
            const i64 rest = order - std::abs(h1);
            if (h1 == 0 || rest < 1 || rest > search.harm2Max()) {
                continue;
            }
            if (!visit(h1, -rest) || !visit(h1, rest)) {
                return false;
            }
        }
        return true;
    }
    const i64 h1Max = std::abs(search.harm1Max());
    const i64 h2Max = std::abs(search.harm2Max());
    const auto visitAdded = [&](i64 h1, i64 h2) {
        return !isAddedProduct(added->wanted, static_cast<int>(h1), static_cast<int>(h2)) ||
               visit(h1, h2);
    };
    for (i64 h1 = -h1Max; h1 <= h1Max; ++h1) {
        const i64 rest = order - std::abs(h1);
        if (rest < 0 || rest > h2Max) {
            continue;
        }
        if (h1 == 0 || rest == 0 || order < kLowestListedOrder) {
            if (!visitAdded(h1, -rest) || (rest != 0 && !visitAdded(h1, rest))) {
                return false;
            }
            continue;
        }
        if (std::abs(h1) > search.harm1Max() || rest > search.harm2Max()) {
            continue;  // beyond the listed harmonics: only when they are negative
        }
        if (!visit(h1, -rest) || !visit(h1, rest)) {
            return false;
        }
    }
    return true;
}

bool intersects(IndexRange a, IndexRange b) {
    return std::max(a.first, b.first) <= std::min(a.last, b.last);
}

// Paints the settings [first, last] of one chunk. False when stopped.
class ChunkPainter {
public:
    // blockers[0] is the blocker of setting `base`.
    ChunkPainter(const TunedGrid& grid, i64 first, i64 last, Blocker* blockers, i64 base,
                 const std::atomic<bool>* stop)
        : grid_(grid),
          first_(first),
          last_(last),
          blockers_(blockers),
          base_(base),
          stop_(stop),
          free_(first, last - first + 1) {
        if (grid_.linked && grid_.highestOrder > 0) {
            channel_.emplace(grid_.channel());
            const auto [a, b] = channel_->f1Range();
            first_ = std::max(first_, a);
            last_ = std::min(last_, b);
        }
    }

    bool run(const std::function<void(double)>& orderShare) {
        const int lowest = grid_.lowestOrder;
        for (int order = lowest; order <= grid_.highestOrder && first_ <= last_; ++order) {
            if (orderShare) {
                orderShare(static_cast<double>(order - lowest) / (grid_.highestOrder - lowest + 1));
            }
            const bool going = forEachPairOfOrder(grid_, order, [&](i64 h1, i64 h2) {
                if (stopped()) {
                    return false;
                }
                // Most pairs never reach the band: that test stays in the loop. The products
                // of order 2 are not among the search's reachable pairs.
                if (h1 == 0 || h2 == 0) {
                    paintHarmonic(h1, h2);
                } else if (order < kLowestListedOrder || grid_.reachesBand(h1, h2)) {
                    paintPair(h1, h2);
                }
                return !free_.full();
            });
            if (stopped()) {
                return false;
            }
            if (!going) {
                break;
            }
        }
        return true;
    }

private:
    bool stopped() const { return stop_ != nullptr && stop_->load(std::memory_order_relaxed); }

    void paint(i64 setting, i64 h1, i64 h2) {
        blockers_[setting - base_] = {static_cast<std::int16_t>(h1), static_cast<std::int16_t>(h2)};
        free_.paint(setting);
    }

    // Whether the pair's products of one setting, other indexes [first, last], block by level.
    bool strongEnough(i64 setting, i64 first, i64 last, i64 h1, i64 h2) {
        if (!levelsPerLine_) {
            return true;
        }
        const i64 tuned = grid_.tuned.at(setting);
        ProductRow row{
            static_cast<std::int32_t>(h1), static_cast<std::int32_t>(h2), 0, 0, 0, 0, first, last};
        if (grid_.tunedIsF1) {
            row.f1Start = tuned;
            row.f2Start = grid_.other.start;
            row.f2Step = grid_.other.step;
        } else {
            row.f2Start = tuned;
            row.f1Start = grid_.other.start;
            row.f1Step = grid_.other.step;
        }
        const std::optional<double> level = strongestLevel(grid_.levels->model, row, cuts_);
        return !level || *level >= grid_.levels->threshold;
    }

    // False when no product of the pair is strong enough to block; then levelsPerLine_ says
    // whether its rows must be looked at one by one.
    bool mayBlock(i64 h1, i64 h2) {
        levelsPerLine_ = false;
        if (grid_.levels == nullptr) {
            return true;
        }
        const LevelModel& model = grid_.levels->model;
        const std::optional<double> level =
            tableLevel(model, static_cast<int>(h1), static_cast<int>(h2));
        if (!level) {
            return true;
        }
        levelsPerLine_ = !model.signalFilter.empty() || !model.outputFilter.empty();
        return levelsPerLine_ || *level >= grid_.levels->threshold;
    }

    // A pair of two non-zero harmonics that may reach the band.
    void paintPair(i64 h1, i64 h2) {
        const auto [t, o] = grid_.sides(h1, h2);
        if (!mayBlock(h1, h2)) {
            return;
        }
        if (!channel_) {
            paintAll(grid_.geometry(h1, h2), first_, last_, h1, h2);
            return;
        }
        if (t + o == 0) {
            // The pair's products and the channel both fix F_other - F_tuned: one strip.
            if (const std::optional<PairGeometry> both = grid_.parallelToChannel(o)) {
                paintAll(*both, first_, last_, h1, h2);
            }
            return;
        }
        const auto [a, b] = grid_.crossingChannel(t, o);
        paintLinked(grid_.geometry(h1, h2), std::max(first_, a), std::min(last_, b), h1, h2);
    }

    // A harmonic of one input alone (the other's is 0). Kept out of line: the pairs'
    // loop stays as tight as without them.
    [[gnu::noinline]] void paintHarmonic(i64 h1, i64 h2) {
        if (!mayBlock(h1, h2)) {
            return;
        }
        const auto [t, o] = grid_.sides(h1, h2);
        if (o == 0) {
            paintTunedHarmonic(t, h1, h2);
        } else {
            paintOtherHarmonic(o, h1, h2);
        }
    }

    // The tuned input's harmonic alone: the settings it puts in the band, where the channel
    // holds a point of the other input.
    void paintTunedHarmonic(i64 t, i64 h1, i64 h2) {
        const IndexRange settings = grid_.harmonicInBand(grid_.tuned, t);
        const i64 from = std::max(first_, settings.first);
        const i64 to = std::min(last_, settings.last);
        for (i64 s = from > to ? to + 1 : free_.next(from); s <= to; s = free_.next(s + 1)) {
            const IndexRange others =
                channel_ ? channel_->f2Range(s) : IndexRange{0, grid_.other.count - 1};
            if (!others.empty() && strongEnough(s, others.first, others.last, h1, h2)) {
                paint(s, h1, h2);
            }
        }
    }

    // The other input's harmonic alone: every setting whose other points (those of its
    // channel) hold one the harmonic puts in the band.
    void paintOtherHarmonic(i64 o, i64 h1, i64 h2) {
        const IndexRange inBand = grid_.harmonicInBand(grid_.other, o);
        if (inBand.empty()) {
            return;
        }
        i64 from = first_, to = last_;
        if (channel_) {
            const IndexRange reaching = grid_.settingsReaching(inBand);
            from = std::max(from, reaching.first);
            to = std::min(to, reaching.last);
        }
        if (from > to) {
            return;
        }
        if (!channel_ && !strongEnough(from, inBand.first, inBand.last, h1, h2)) {
            return;  // the same products at every setting
        }
        for (i64 s = free_.next(from); s <= to; s = free_.next(s + 1)) {
            IndexRange others = inBand;
            if (channel_) {
                const IndexRange near = channel_->f2Range(s);
                others = {std::max(near.first, inBand.first), std::min(near.last, inBand.last)};
                if (others.empty() || !strongEnough(s, others.first, others.last, h1, h2)) {
                    continue;
                }
            }
            paint(s, h1, h2);
        }
    }

    // Every row of the pair holding a line blocks its setting.
    void paintAll(const PairGeometry& geometry, i64 from, i64 to, i64 h1, i64 h2) {
        const auto [a, b] = geometry.f1Range();
        from = std::max(from, a);
        to = std::min(to, b);
        if (from > to) {
            return;
        }
        for (i64 s = free_.next(from); s <= to;) {
            const i64 row = geometry.nextF1WithLines(s);
            if (row > to) {
                return;
            }
            const i64 open = free_.next(row);
            if (open == row) {
                const IndexRange others = geometry.f2Range(row);
                if (strongEnough(row, others.first, others.last, h1, h2)) {
                    paint(row, h1, h2);
                }
                s = free_.next(row + 1);
            } else {
                s = open;
            }
        }
    }

    // A row blocks when the pair's line and the channel share a point of the other input:
    // leap between the rows of the two strips until both hold points, then compare them.
    void paintLinked(const PairGeometry& geometry, i64 from, i64 to, i64 h1, i64 h2) {
        const auto [a, b] = geometry.f1Range();
        from = std::max(from, a);
        to = std::min(to, b);
        if (from > to) {
            return;
        }
        int steps = 0;
        for (i64 s = free_.next(from); s <= to;) {
            if (++steps % 256 == 0 && stopped()) {
                return;
            }
            const i64 row = geometry.nextF1WithLines(s);
            const i64 inChannel = row > to ? row : channel_->nextF1WithLines(row);
            if (inChannel > to) {
                return;
            }
            if (inChannel != row) {
                s = free_.next(inChannel);
                continue;
            }
            const i64 open = free_.next(row);
            if (open != row) {
                s = open;
                continue;
            }
            const IndexRange pair = geometry.f2Range(row);
            const IndexRange near = channel_->f2Range(row);
            if (intersects(pair, near) && strongEnough(row, std::max(pair.first, near.first),
                                                       std::min(pair.last, near.last), h1, h2)) {
                paint(row, h1, h2);
            }
            s = free_.next(row + 1);
        }
    }

    const TunedGrid& grid_;
    i64 first_, last_;
    Blocker* blockers_;
    i64 base_;
    const std::atomic<bool>* stop_;
    FreeSettings free_;
    std::optional<PairGeometry> channel_;
    bool levelsPerLine_ = false;
    std::vector<i64> cuts_;
};

// Reports the share of chunks done, one call at a time and never going back.
class SharedProgress {
public:
    SharedProgress(const std::function<void(double)>& progress, std::size_t chunks)
        : progress_(progress), chunks_(static_cast<double>(chunks)) {}
    void chunkShare(double share) { report(done_ + share); }
    void chunkDone() {
        std::lock_guard lock(mutex_);
        done_ += 1;
        reportLocked(done_);
    }

private:
    void report(double chunks) {
        std::lock_guard lock(mutex_);
        reportLocked(chunks);
    }
    void reportLocked(double chunks) {
        const double share = std::min(1.0, chunks / chunks_);
        if (progress_ && share > reported_) {
            reported_ = share;
            progress_(share);
        }
    }
    const std::function<void(double)>& progress_;
    double chunks_;
    double done_ = 0;
    double reported_ = -1;
    std::mutex mutex_;
};

const Blocker* at(const SettingsProfile& profile, i64 position) {
    return &profile.blockers[static_cast<std::size_t>(position)];
}

void appendInteger(std::string& out, i64 v) {
    out += std::to_string(v);
}

void appendBlocker(std::string& out, const std::optional<Blocker>& b) {
    if (b) {
        appendInteger(out, b->harm1);
        out += ',';
        appendInteger(out, b->harm2);
        out += ',';
        appendInteger(out, b->order());
    } else {
        out += ",,";
    }
}

}  // namespace

ChannelReading readChannel(QStringView offset, QStringView width) {
    // kHz the way a frequency field takes its text.
    const auto kiloHertz = [](QStringView text) { return ToInt32(ValueOfText(text) * 1000.0); };
    const std::optional<std::int32_t> o = kiloHertz(offset);
    if (!o) {
        return {std::nullopt, ChannelReading::Problem::Offset};
    }
    const std::optional<std::int32_t> w = kiloHertz(width);
    if (!w || *w < 0) {
        return {std::nullopt, ChannelReading::Problem::Width};
    }
    return {LinkedChannel{*o, *w}, ChannelReading::Problem::None};
}

int lowestBlockingOrder(const WindowsRequest& request) {
    return request.allProducts ? 1 : kLowestListedOrder;
}

Sweep tunedSweep(const SearchGrid& grid, TunedInput tuned) {
    return ascending(tuned == TunedInput::F1 ? grid.f1() : grid.f2());
}

Sweep otherSweep(const SearchGrid& grid, TunedInput tuned) {
    return ascending(tuned == TunedInput::F1 ? grid.f2() : grid.f1());
}

namespace {

std::optional<SettingsProfile> profileOf(const SearchGrid& search, const WindowsRequest& request,
                                         PositionRange settings, const std::atomic<bool>* stop,
                                         const std::function<void(double)>& progress,
                                         const ProfileChoice& choice) {
    const TunedGrid grid = tunedGrid(search, request);
    settings.first = std::max<i64>(settings.first, 0);
    settings.last = std::min(settings.last, grid.tuned.count - 1);
    SettingsProfile profile{grid.tuned, request.maxOrder, {}, settings.first, grid.lowestOrder};
    profile.blockers.assign(static_cast<std::size_t>(settings.size()), Blocker{});
    const int threads = choice.threads > 0 ? choice.threads : QThread::idealThreadCount();
    // A chunk pays for its own walk through the pairs: small sweeps take one, on this thread.
    const i64 chunk = std::max<i64>(1, choice.chunkSettings);
    std::vector<std::pair<i64, i64>> chunks;
    for (i64 first = settings.first; first <= settings.last; first += chunk) {
        chunks.emplace_back(first, std::min(settings.last, first + chunk - 1));
    }
    SharedProgress shared(progress, chunks.size());
    std::atomic<bool> stopped{false};
    std::atomic<std::size_t> nextChunk{0};
    const auto takeChunks = [&] {
        for (std::size_t c; (c = nextChunk.fetch_add(1)) < chunks.size();) {
            ChunkPainter painter(grid, chunks[c].first, chunks[c].second, profile.blockers.data(),
                                 settings.first, stop);
            const auto share = [&](double s) { shared.chunkShare(s); };
            if (!painter.run(chunks.size() == 1 ? std::function<void(double)>(share)
                                                : std::function<void(double)>())) {
                stopped = true;
                return;
            }
            shared.chunkDone();
        }
    };
    const int helpers = std::min<int>(threads, static_cast<int>(chunks.size())) - 1;
    if (helpers > 0) {
        QThreadPool pool;
        pool.setMaxThreadCount(helpers);
        for (int h = 0; h < helpers; ++h) {
            pool.start(takeChunks);
        }
        takeChunks();
        pool.waitForDone();
    } else {
        takeChunks();
    }
    if (stopped) {
        return std::nullopt;
    }
    shared.chunkDone();  // an empty sweep reports its end too
    return profile;
}

}  // namespace

std::optional<SettingsProfile> computeProfile(const SearchGrid& grid, const WindowsRequest& request,
                                              const std::atomic<bool>* stop,
                                              const std::function<void(double)>& progress,
                                              const ProfileChoice& choice) {
    return profileOf(grid, request, {0, tunedSweep(grid, request.tuned).count - 1}, stop, progress,
                     choice);
}

std::optional<SettingsProfile> computeProfile(const SearchGrid& grid, const WindowsRequest& request,
                                              PositionRange settings, const std::atomic<bool>* stop,
                                              const ProfileChoice& choice) {
    return profileOf(grid, request, settings, stop, {}, choice);
}

std::vector<SpurWindow> windowsOf(const SettingsProfile& profile, std::optional<int> maxOrder) {
    const auto clean = [&](i64 position) {
        const Blocker& b = *at(profile, position);
        return !b.blocks() || (maxOrder && b.order() > *maxOrder);
    };
    const auto blockerAt = [&](i64 position) -> std::optional<Blocker> {
        if (position < 0 || position >= profile.size()) {
            return std::nullopt;
        }
        return *at(profile, position);
    };
    std::vector<SpurWindow> windows;
    for (i64 s = 0; s < profile.size();) {
        if (!clean(s)) {
            ++s;
            continue;
        }
        i64 end = s;
        while (end + 1 < profile.size() && clean(end + 1)) {
            ++end;
        }
        windows.push_back({profile.first + s, profile.first + end, profile.frequency(s),
                           profile.frequency(end), blockerAt(s - 1), blockerAt(end + 1)});
        s = end + 1;
    }
    std::stable_sort(windows.begin(), windows.end(), [](const SpurWindow& a, const SpurWindow& b) {
        return a.widthKHz() > b.widthKHz();
    });
    return windows;
}

std::vector<SpurWindow> windowsOf(const SettingsProfile& profile) {
    return windowsOf(profile, profile.maxOrder);
}

std::optional<int> bestAttainableOrder(const SettingsProfile& unlimited) {
    int highest = 0;
    for (const Blocker& b : unlimited.blockers) {
        if (!b.blocks()) {
            return std::nullopt;
        }
        highest = std::max(highest, b.order());
    }
    // Below the lowest order that can block, a criterion blocks nothing at all.
    if (highest - 1 < unlimited.lowestOrder) {
        return std::nullopt;
    }
    return highest - 1;
}

std::optional<WindowsResult> computeWindows(const SearchGrid& grid, const WindowsRequest& request,
                                            const std::atomic<bool>* stop,
                                            const std::function<void(double)>& progress,
                                            const ProfileChoice& choice) {
    std::optional<SettingsProfile> profile = computeProfile(grid, request, stop, progress, choice);
    if (!profile) {
        return std::nullopt;
    }
    WindowsResult result{std::move(*profile), {}, std::nullopt, {}};
    result.windows = windowsOf(result.profile);
    // With no clean setting every setting is blocked within the criterion, so the profile
    // is that of every order as well.
    if (result.windows.empty() && result.profile.size() > 0) {
        result.bestOrder = bestAttainableOrder(result.profile);
        if (result.bestOrder) {
            result.bestWindows = windowsOf(result.profile, result.bestOrder);
        }
    }
    return result;
}

std::string_view windowsCsvHeader() {
    return "from_MHz,to_MHz,points,width_MHz,left_m,left_n,left_order,right_m,right_n,"
           "right_order";
}

void appendWindowCsvRow(std::string& out, const SpurWindow& w) {
    appendMegaHertzText(out, w.fromKHz);
    out += ',';
    appendMegaHertzText(out, w.toKHz);
    out += ',';
    appendInteger(out, w.points());
    out += ',';
    appendMegaHertzText(out, w.widthKHz());
    out += ',';
    appendBlocker(out, w.left);
    out += ',';
    appendBlocker(out, w.right);
    out += '\n';
}

std::string_view profileCsvHeader() {
    return "F_MHz,lowest_order,m,n";
}

void appendProfileCsvRow(std::string& out, const SettingsProfile& profile, i64 position) {
    appendMegaHertzText(out, profile.frequency(position));
    const Blocker& b = *at(profile, position);
    if (!b.blocks()) {
        out += ",,,\n";
        return;
    }
    out += ',';
    appendInteger(out, b.order());
    out += ',';
    appendInteger(out, b.harm1);
    out += ',';
    appendInteger(out, b.harm2);
    out += '\n';
}

}  // namespace volnoris::combination
