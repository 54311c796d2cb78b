#pragma once

// The widget of a raster kind (the map, the chart, ...): the raster of orders its kind
// computes off the user-interface thread, drawn with its axes in MHz and a legend of
// orders; the gestures and the zoom arithmetic are PlotGesture's and PlotMapping's. The wheel
// zooms about the pointer, a rectangle dragged with the left button zooms into it, the
// right or the middle button drags the view along, and every new view is computed afresh.
// Hovering a cell shows what it holds; a click selects its first line in the list.
// «Весь диапазон» returns to the whole range; «Сохранить изображение…» writes PNG or SVG.
// A kind that draws levels gets «Раскраска: порядок | уровень»: by level each cell takes the
// strongest level of its pairs on a scale of dBc, unknown hatched; the window's threshold
// keeps only the pairs with lines at or above it, in either colouring.

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "analysis/core/rasternavigation.h"
#include "analysis/orderscale.h"
#include "combination/engine/combinationsearch.h"
#include "combination/engine/levelscale.h"
#include "combination/engine/rasterkind.h"
#include "combination/engine/stripraster.h"

class QComboBox;
class QLabel;
class QPainter;
class QPushButton;

namespace volnoris {

class AnalysisWindow;
class LatestWork;
class UserFeedback;

class RasterView : public QWidget {
    Q_OBJECT
public:
    using Cell = RasterCell;

    // The raster on show; none before the first arrives or without a search. By level its
    // codes are those of levelRaster().
    const combination::OrderRaster* raster() const;
    const OrderScale& scale() const;
    // By level: the raster on show and its scale; none by order.
    const combination::LevelRaster* levelRaster() const;
    const combination::LevelScale& levelScale() const;
    // «Раскраска»: by level or by order; none for a kind that draws no levels.
    QComboBox* colouring() const { return colouring_; }

    // The colours of levels: a bucket's, and the hatch of an unknown level, its ink in
    // stripes over its ground.
    static QRgb levelColour(const combination::LevelScale& scale, int bucket);
    static const QRgb kUnknownInk;
    static const QRgb kUnknownGround;
    // Beyond the lines, the chart's products in the band of no line, drawn by level.
    static const QRgb kOtherProducts;
    // A computation runs or waits.
    bool isComputing() const;

    // The plot: raster, axes and legend.
    QWidget* plot() const;
    // In plot coordinates: the pixels of a cell of the raster on show, the cell at a point.
    QRect cellRect(Cell cell) const;
    std::optional<Cell> cellAt(QPoint point) const;
    // The text of the last tool tip of a cell.
    const QString& cellText() const { return cellText_; }

    // «Весь диапазон».
    void showFullRange();
    // Zooms to the positions `ranges`, within the limits; a hidden view does it when shown.
    void showRanges(const AxisRanges& ranges);
    // Computes afresh what is on show, as a change of the search or the order does.
    void recompute();
    // «Сохранить изображение…».
    void saveImage();
    // Draws what the plot shows (but the zoom rectangle) on a device of `size`.
    void render(QPainter& painter, QSize size) const;
    // The plot as a PNG or SVG file's bytes.
    QByteArray pngImage() const;
    QByteArray svgImage() const;

signals:
    // A click on a cell asks the list to show line `index`, the cell's first.
    void lineRequested(std::int64_t index);

protected:
    // `name` prefixes the object names of the view's controls; `title` is the tab's and
    // `fileName` the name a saved image is offered. The kind computes what is drawn.
    RasterView(AnalysisWindow& window, UserFeedback& feedback, const QString& name,
               const QString& title, const QString& fileName, const combination::RasterKind& kind,
               QWidget* parent);

    // Drawn under the raster, whose blank cells let it through, and over it, in the plot
    // area `area`, clipped to it.
    virtual void paintUnder(QPainter& painter, const QRect& area) const;
    virtual void paintOver(QPainter& painter, const QRect& area) const;
    // The pixel column in `area` of a continuous x position of the raster on show.
    double xPixel(double position, const QRect& area) const;
    // The pixel row in `area` of a continuous y position of the raster on show.
    double yPixel(double position, const QRect& area) const;
    // The parameters and the grid of the search on show; none without one.
    const combination::SearchParameters* shownParameters() const;
    const combination::SearchGrid* shownGrid() const;

    void showEvent(QShowEvent* event) override;

private:
    class Plot;
    struct Shown;

    void searchChanged();
    // Stops the raster and the tool tip in the making; the raster is made again on show.
    void stopWork();
    void setStatus(const QString& text);
    void updateButtons();
    void deliverRaster(std::shared_ptr<Shown> shown);

    QRect plotArea(QSize size) const;
    QRect plotArea() const;
    AxisRanges limits() const;
    bool movable() const;
    void request(const AxisRanges& ranges);

    void pressed(QMouseEvent* event);
    void moved(QMouseEvent* event);
    void released(QMouseEvent* event);
    void wheeled(QWheelEvent* event);
    void left();
    void hover(QPoint at);
    void queryCell(Cell cell, QPoint at, bool selectLine);

    void paintPlot(QPainter& painter) const;
    void paintAxes(QPainter& painter, const QRect& area) const;
    void paintLegend(QPainter& painter, const QRect& area) const;
    void paintLevelLegend(const std::function<void(const QBrush&, const QString&)>& entry) const;
    bool byLevel() const;

    AnalysisWindow& window_;
    UserFeedback& feedback_;
    QString title_;
    QString fileName_;
    const combination::RasterKind& kind_;
    Plot* plot_ = nullptr;
    QComboBox* colouring_ = nullptr;
    QPushButton* fullRange_ = nullptr;
    QPushButton* save_ = nullptr;
    QLabel* status_ = nullptr;
    LatestWork* rasterWork_ = nullptr;
    LatestWork* cellWork_ = nullptr;

    std::optional<combination::RasterFrame> requested_;  // what the next raster shows
    std::shared_ptr<const Shown> shown_;                 // the raster on show
    bool stale_ = false;                                 // a change came while hidden
    bool allProductsRequested_ = false;  // «Все продукты» in the last request

    PlotGesture gesture_;
    std::optional<Cell> hovered_;
    QString cellText_;
};

}  // namespace volnoris
