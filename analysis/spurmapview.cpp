#include "spurmapview.h"

namespace volnoris {

SpurMapView::SpurMapView(AnalysisWindow& window, UserFeedback& feedback, QWidget* parent)
    : RasterView(window, feedback, QStringLiteral("SpurMap"), QStringLiteral("Карта F1 × F2"),
                 QStringLiteral("Карта F1 x F2"), combination::spurMapKind(), parent) {}

}  // namespace volnoris
