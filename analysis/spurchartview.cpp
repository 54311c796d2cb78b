/*
 * Marks the output band on the chart that the base class draws. The band's fill goes into the
 * layer beneath the chart and its dashed edges into the layer above. Both layers take their
 * rectangle from band(), so fill and edges coincide, and neither paints when there is none.
 */
#include "analysis/spurchartview.h"

#include <QPainter>

namespace volnoris {

using namespace combination;

const QColor SpurChartView::kBandShade(228, 228, 228);
const QColor SpurChartView::kBandEdge(128, 0, 0);

SpurChartView::SpurChartView(AnalysisWindow& window, UserFeedback& feedback, QWidget* parent)
    : RasterView(window, feedback, QStringLiteral("SpurChart"), tr("Fвых(F1)"), tr("Fвых(F1)"),
                 spurChartKind(), parent) {}

std::optional<QRectF> SpurChartView::band(const QRect& area) const {
    const SearchParameters* p = shownParameters();
    if (p == nullptr || p->foutMin > p->foutMax) {
        return std::nullopt;
    }
    // Half a unit is added at both ends: limits 100 and 200 span 99.5 to 200.5, and equal limits
    // still give a visible strip.
    const double top = yPixel(p->foutMax + 0.5, area);
    const double bottom = yPixel(p->foutMin - 0.5, area);
    return QRectF(area.left(), top, area.width(), bottom - top);
}

void SpurChartView::paintUnder(QPainter& painter, const QRect& area) const {
    if (const std::optional<QRectF> shade = band(area)) {
        painter.fillRect(*shade, kBandShade);
    }
}

void SpurChartView::paintOver(QPainter& painter, const QRect& area) const {
    if (const std::optional<QRectF> shade = band(area)) {
        painter.setPen(QPen(kBandEdge, 1, Qt::DashLine));
        painter.drawLine(QLineF(shade->topLeft(), shade->topRight()));
        painter.drawLine(QLineF(shade->bottomLeft(), shade->bottomRight()));
    }
}

}  // namespace volnoris
