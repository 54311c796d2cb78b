/*
 * Lays shaded bands for given position ranges beneath the raster of the base class, whose blank
 * cells let them show. New ranges cause a repaint, not a new raster.
 */
#include "analysis/profileview.h"

#include <QPainter>

namespace volnoris {

const QColor ProfileView::kWindowShade(200, 240, 200);

ProfileView::ProfileView(AnalysisWindow& window, UserFeedback& feedback,
                         const combination::WindowsProfileKind& kind, QWidget* parent)
    : RasterView(window, feedback, QStringLiteral("WindowsProfile"), tr("Профиль помех"),
                 tr("Профиль помех"), kind, parent) {}

void ProfileView::setWindows(std::vector<combination::PositionRange> windows) {
    windows_ = std::move(windows);
    plot()->update();
}

void ProfileView::paintUnder(QPainter& painter, const QRect& area) const {
    for (const combination::PositionRange& w : windows_) {
        // Half a position each way covers the end positions whole; a band under one pixel is
        // widened to one.
        const double left = xPixel(static_cast<double>(w.first) - 0.5, area);
        const double right = xPixel(static_cast<double>(w.last) + 0.5, area);
        painter.fillRect(QRectF(left, area.top(), std::max(right - left, 1.0), area.height()),
                         kWindowShade);
    }
}

}  // namespace volnoris
