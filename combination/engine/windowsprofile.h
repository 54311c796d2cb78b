#pragma once

// The profile of spur-free settings as a raster kind: the tuned input's settings across,
// the criterion (an order) up. A cell is coloured by the lowest blocking order of its
// settings once the criterion reaches that order, so the blank stretch under a height K
// is the windows of criterion K. The request (tuned input, linked channel) is the view's.

#include <QString>
#include <cstdint>
#include <mutex>
#include <optional>

#include "combination/engine/rasterkind.h"
#include "combination/engine/spurwindows.h"

namespace volnoris::combination {

class WindowsProfileKind final : public RasterKind {
public:
    // For the next computation; the criterion comes with each one.
    void setRequest(const WindowsRequest& request);
    WindowsRequest request() const;

    std::optional<RasterFrame> fullFrame(const SearchGrid& grid, int columns,
                                         int rows) const override;
    PositionRange xLimits(const SearchGrid& grid) const override;
    PositionRange yLimits(const SearchGrid& grid) const override;
    Sweep xScale(const SearchGrid& grid) const override;
    Sweep yScale(const SearchGrid& grid) const override;
    QString xName() const override;
    QString yName() const override;
    QString yTitle() const override;
    std::optional<int> lowestExtraOrder() const override;

    std::optional<OrderRaster> compute(const CombinationSearch& search, const RasterFrame& frame,
                                       std::optional<int> maxOrder,
                                       const std::atomic<bool>* stop) const override;
    std::optional<CellReport> describe(const CombinationSearch& search, const RasterFrame& frame,
                                       int column, int row, std::optional<int> maxOrder,
                                       const std::atomic<bool>* stop) const override;

private:
    mutable std::mutex mutex_;
    WindowsRequest request_;
};

// The line index of the first listed line of `blocker` at setting `position` (in the
// linked channel when there is one), none when the search does not list it.
std::optional<std::int64_t> firstBlockingLine(const CombinationSearch& search,
                                              const WindowsRequest& request, std::int64_t position,
                                              const Blocker& blocker);

// The mark of a blocker the search leaves out, under the roles of «Все продукты» (none:
// the listed products alone); ProductMark::None for a listed pair.
ProductMark blockerMark(const Blocker& blocker, const LevelModel* allProducts);

// "F2= 780.2 МГц: порядок 17, m=-8, n=9", or that nothing blocks the setting; a product the
// search leaves out with its mark under the roles of «Все продукты» (", гармоника гетеродина").
QString settingText(const SettingsProfile& profile, std::int64_t index, TunedInput tuned,
                    const LevelModel* allProducts = nullptr);

}  // namespace volnoris::combination
