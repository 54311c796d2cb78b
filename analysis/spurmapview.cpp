#include "spurmapview.h"

namespace volnoris {

using namespace combination;

SpurMapView::SpurMapView(AnalysisWindow& window, UserFeedback& feedback, QWidget* parent)
    : RasterView(window, feedback, QStringLiteral("SpurMap"), QStringLiteral("Карта F1 × F2"),
                 {fullMapFrame,
                  [](const SearchParameters& p) {
                      return PositionRange{0, f2Sweep(p).count - 1};
                  },
                  [](const SearchParameters& p) { return ascending(f2Sweep(p)); }, computeSpurMap,
                  describeMapCell, QStringLiteral("F2"), QStringLiteral("Карта F1 x F2")},
                 parent) {}

}  // namespace volnoris
