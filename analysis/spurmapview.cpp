/*
 * Paints two overlays on the finished map: translucent bands for the windows found, and three
 * lines for the channel when the request links the two inputs. The windows view supplies the
 * result and its request, while the base class supplies the parameters, grid and visible frame
 * that turn them into pixels.
 */
#include "analysis/spurmapview.h"

#include <QPainter>

#include "analysis/analysiswindow.h"
#include "analysis/windowsview.h"

namespace volnoris {

using namespace combination;

const QColor SpurMapView::kWindowBand(0, 160, 0, 60);
const QColor SpurMapView::kChannelLine(0, 110, 0);

SpurMapView::SpurMapView(AnalysisWindow& window, UserFeedback& feedback, QWidget* parent)
    : RasterView(window, feedback, QStringLiteral("SpurMap"), tr("Карта F1 × F2"),
                 tr("Карта F1 x F2"), combination::spurMapKind(), parent),
      window_(window) {}

// Only the windows of the search on show: positions along the tuned axis are the map's.
void SpurMapView::paintOver(QPainter& painter, const QRect& area) const {
    const WindowsView* windows = window_.windows();
    const SearchParameters* p = shownParameters();
    const SearchGrid* grid = shownGrid();
    const WindowsResult* result = windows != nullptr ? windows->result() : nullptr;
    const std::optional<WindowsRequest> request =
        windows != nullptr ? windows->request() : std::nullopt;
    // A window holds positions, not frequencies, so a result from another search or with another
    // tuned count would land on the wrong cells.
    if (result == nullptr || p == nullptr || !request || !window_.search() ||
        !(window_.search()->parameters() == *p) ||
        result->profile.tuned.count != tunedSweep(*grid, request->tuned).count) {
        return;
    }
    const bool alongF1 = request->tuned == TunedInput::F1;
    for (const SpurWindow& w : result->windows) {
        // Positions are cell centres, so a window from 3 to 5 covers 2.5 to 5.5 and a window of
        // one position is a full cell wide.
        const double a = static_cast<double>(w.first) - 0.5;
        const double b = static_cast<double>(w.last) + 0.5;
        // QRect's right() and bottom() name the last pixel inside, hence the + 1 to reach the true
        // edge.
        const QRectF band = alongF1 ? QRectF(QPointF(xPixel(a, area), area.top()),
                                             QPointF(xPixel(b, area), area.bottom() + 1))
                                    : QRectF(QPointF(area.left(), yPixel(b, area)),
                                             QPointF(area.right() + 1, yPixel(a, area)));
        painter.fillRect(band.normalized(), kWindowBand);
    }
    if (!request->linked) {
        return;
    }
    // F_other = F_tuned + offset (+- width / 2) as positions of the two axes.
    const Sweep tuned = tunedSweep(*grid, request->tuned);
    const Sweep other = otherSweep(*grid, request->tuned);
    const RasterFrame& frame = raster()->frame();
    const RasterAxis& tunedAxis = alongF1 ? frame.x : frame.y;
    const double from = static_cast<double>(tunedAxis.first()) - 0.5;
    const double to = static_cast<double>(tunedAxis.last()) + 0.5;
    // Goes from tuned position to kHz and back to a position on the other axis. With tuned start
    // 1000 and step 10, offset 500 and no shift, position 5 is 1550 kHz; with the other start 1500
    // and step 25 that is position 2.
    const auto otherAt = [&](double position, double shift) {
        const double kHz = static_cast<double>(tuned.start) +
                           position * static_cast<double>(tuned.step) +
                           static_cast<double>(request->linked->offset) + shift;
        return (kHz - static_cast<double>(other.start)) / static_cast<double>(other.step);
    };
    const auto point = [&](double t, double o) {
        return alongF1 ? QPointF(xPixel(t, area), yPixel(o, area))
                       : QPointF(xPixel(o, area), yPixel(t, area));
    };
    const double half = static_cast<double>(request->linked->width) / 2;
    // A width of 20 gives shifts of -10, 0 and 10: dashed edges around a thicker solid centre.
    for (const double shift : {-half, 0.0, half}) {
        painter.setPen(
            QPen(kChannelLine, shift == 0.0 ? 2 : 1, shift == 0.0 ? Qt::SolidLine : Qt::DashLine));
        painter.drawLine(point(from, otherAt(from, shift)), point(to, otherAt(to, shift)));
    }
}

}  // namespace volnoris
