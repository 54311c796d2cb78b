#include "combination/engine/leftoutraster.h"

#include <QCoreApplication>
#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

#include "combination/engine/floorsum.h"
#include "combination/engine/rasterkind.h"
#include "common/core/numbertext.h"

namespace volnoris::combination {
namespace {

using i64 = std::int64_t;

// Unknown sorts as +infinity: the strongest.
constexpr double kUnknown = std::numeric_limits<double>::infinity();
constexpr std::size_t kMostCodes = std::numeric_limits<std::uint16_t>::max();

bool stopped(const std::atomic<bool>* stop) {
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

// The positions v with low <= c*v <= high, for c != 0.
PositionRange solutions(i64 c, i64 low, i64 high) {
    if (c > 0) {
        return {ceilDiv64(low, c), floorDiv64(high, c)};
    }
    return {ceilDiv64(high, c), floorDiv64(low, c)};
}

PositionRange meet(PositionRange a, PositionRange b) {
    return {std::max(a.first, b.first), std::min(a.last, b.last)};
}

// A strip with a coefficient 0 as the positions it takes along each axis (the whole axis
// where its coefficient is 0); empty when it takes none.
std::pair<PositionRange, PositionRange> bandOf(const Strip& s, PositionRange xs, PositionRange ys) {
    if (s.a == 0 && s.b == 0) {
        return s.low <= 0 && 0 <= s.high ? std::pair{xs, ys} : std::pair{PositionRange{0, -1}, ys};
    }
    if (s.b == 0) {
        return {meet(xs, solutions(s.a, s.low, s.high)), ys};
    }
    return {xs, meet(ys, solutions(s.b, s.low, s.high))};
}

void lowerCell(OrderRaster& raster, int column, int row, int code) {
    const int held = raster.order(column, row);
    if (held == 0 || code < held) {
        raster.setOrder(column, row, code);
    }
}

using CodeOf = std::function<int(const LeftOutSummary&)>;

// Every cell holding a point of a row's strip lowered to the row's code.
bool lowerCells(OrderRaster& raster, const std::vector<LeftOutSummary>& rows,
                const StripOfPair& stripOf, const CodeOf& codeOf, const std::atomic<bool>* stop) {
    const RasterFrame& frame = raster.frame();
    std::vector<Strip> strips;
    for (const LeftOutSummary& row : rows) {
        Strip strip = stripOf(row.summary.span);
        strip.order = codeOf(row);
        if (strip.a != 0 && strip.b != 0) {
            strips.push_back(strip);
            continue;
        }
        const auto [xs, ys] = bandOf(strip, frame.x.range(), frame.y.range());
        if (xs.empty() || ys.empty()) {
            continue;
        }
        for (int c = frame.x.cellOf(xs.first); c <= frame.x.cellOf(xs.last); ++c) {
            for (int r = frame.y.cellOf(ys.first); r <= frame.y.cellOf(ys.last); ++r) {
                lowerCell(raster, c, r, strip.order);
            }
        }
    }
    if (strips.empty()) {
        return !stopped(stop);
    }
    // The strips through the painter, lowest code first as it takes them.
    std::stable_sort(strips.begin(), strips.end(),
                     [](const Strip& a, const Strip& b) { return a.order < b.order; });
    OrderRaster painted(frame);
    for (const Strip& strip : strips) {
        if (!painted.paint(strip, stop)) {
            return false;
        }
    }
    painted.finishPainting();
    for (int c = 0; c < frame.x.cells(); ++c) {
        for (int r = 0; r < frame.y.cells(); ++r) {
            if (const int code = painted.order(c, r); code != 0) {
                lowerCell(raster, c, r, code);
            }
        }
    }
    return true;
}

bool stronger(const std::optional<double>& a, const std::optional<double>& b) {
    return a.value_or(kUnknown) > b.value_or(kUnknown);
}

}  // namespace

std::vector<LeftOutSummary> admittedLeftOut(const std::vector<LeftOutSummary>& rows,
                                            const SpurCriterion& criterion) {
    std::vector<LeftOutSummary> admitted;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(admitted),
                 [&criterion](const LeftOutSummary& row) {
                     return criterion.admitsOrder(row.summary.span.order) &&
                            criterion.admitsLevel(row.level);
                 });
    return admitted;
}

std::optional<int> lowestLeftOutOrder(const std::vector<LeftOutSummary>& rows) {
    std::optional<int> lowest;
    for (const LeftOutSummary& row : rows) {
        lowest = std::min(lowest.value_or(row.summary.span.order), row.summary.span.order);
    }
    return lowest;
}

bool leftOutHoldsPoint(const Strip& strip, PositionRange xs, PositionRange ys) {
    if (strip.a != 0 && strip.b != 0) {
        return holdsPoint(strip, xs, ys);
    }
    const auto [x, y] = bandOf(strip, xs, ys);
    return !x.empty() && !y.empty();
}

bool addLeftOutOrders(OrderRaster& raster, const std::vector<LeftOutSummary>& rows,
                      const StripOfPair& stripOf, const std::atomic<bool>* stop) {
    return lowerCells(
        raster, rows, stripOf, [](const LeftOutSummary& row) { return row.summary.span.order; },
        stop);
}

bool addLeftOutLevels(LevelRaster& raster, const std::vector<LeftOutSummary>& rows,
                      const StripOfPair& stripOf, const std::atomic<bool>* stop) {
    if (rows.empty()) {
        return true;
    }
    std::vector<std::optional<double>> merged = raster.levels;
    for (const LeftOutSummary& row : rows) {
        merged.push_back(row.level);
    }
    std::stable_sort(merged.begin(), merged.end(), stronger);
    merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
    // Beyond the codes a cell holds, the weakest levels share the last one.
    const auto codeOf = [&merged](const std::optional<double>& level) {
        const auto at = std::lower_bound(merged.begin(), merged.end(), level, stronger);
        return static_cast<int>(
            std::min<std::size_t>(static_cast<std::size_t>(at - merged.begin()) + 1, kMostCodes));
    };
    std::vector<int> recode{0};
    for (const std::optional<double>& level : raster.levels) {
        recode.push_back(codeOf(level));
    }
    const RasterFrame& frame = raster.codes.frame();
    for (int c = 0; c < frame.x.cells(); ++c) {
        for (int r = 0; r < frame.y.cells(); ++r) {
            raster.codes.setOrder(c, r, recode[static_cast<std::size_t>(raster.codes.order(c, r))]);
        }
    }
    const bool complete = lowerCells(
        raster.codes, rows, stripOf,
        [&codeOf](const LeftOutSummary& row) { return codeOf(row.level); }, stop);
    merged.resize(std::min(merged.size(), kMostCodes));
    raster.levels = std::move(merged);
    return complete;
}

QStringList leftOutCellLines(const std::vector<LeftOutSummary>& rows, const StripOfPair& stripOf,
                             PositionRange xs, PositionRange ys, bool withLevels) {
    QStringList lines;
    for (const LeftOutSummary& row : rows) {
        const PairSpan& span = row.summary.span;
        if (!leftOutHoldsPoint(stripOf(span), xs, ys)) {
            continue;
        }
        QString what =
            row.mark != ProductMark::None
                ? productMarkText(row.mark)
                : QCoreApplication::translate("volnoris::LeftOutRaster", "продукт 2-го порядка");
        if (withLevels) {
            what += QStringLiteral(" | ") + levelText(row.level, LineLabels::translated());
        }
        lines.append(QCoreApplication::translate("volnoris::RasterKind",
                                                 "Гарм1=%1 | Гарм2=%2 | Порядок=%3 | %4")
                         .arg(SignedNumberText(span.harm1), SignedNumberText(span.harm2),
                              SignedNumberText(span.order), what));
    }
    return lines;
}

std::optional<std::optional<double>> leftOutStrongest(const std::vector<LeftOutSummary>& rows,
                                                      const StripOfPair& stripOf, PositionRange xs,
                                                      PositionRange ys) {
    std::optional<std::optional<double>> strongest;
    for (const LeftOutSummary& row : rows) {
        if (leftOutHoldsPoint(stripOf(row.summary.span), xs, ys) &&
            (!strongest || stronger(row.level, *strongest))) {
            strongest = row.level;
        }
    }
    return strongest;
}

QString withLeftOutLines(const QString& cellText, const QStringList& lines) {
    if (lines.isEmpty()) {
        return cellText;
    }
    QStringList all = cellText.split(u'\n');
    all.removeAll(noComponentsText());
    return (all + lines).join(u'\n');
}

}  // namespace volnoris::combination
