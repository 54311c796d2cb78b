#pragma once

// What the map and the chart views share: a raster of orders that the engine computes off
// the user-interface thread, drawn with its axes in MHz and a legend of orders. The wheel
// zooms about the pointer, a rectangle dragged with the left button zooms into it, the
// right or the middle button drags the view along, and every new view is computed afresh.
// Hovering a cell shows what it holds; a click selects its first line in the list.
// «Весь диапазон» returns to the whole range; «Сохранить изображение…» writes PNG or SVG.

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "combinationsearch.h"
#include "orderscale.h"
#include "spurmap.h"
#include "stripraster.h"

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
    struct Cell {
        int column = 0;
        int row = 0;
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    // The raster on show; none before the first arrives or without a search.
    const combination::OrderRaster* raster() const;
    const OrderScale& scale() const;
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
    // «Сохранить изображение…».
    void saveImage();
    // Draws what the plot shows (but the zoom rectangle) on a device of `size`.
    void render(QPainter& painter, QSize size) const;
    // The plot as a PNG or SVG file's bytes.
    QByteArray pngImage() const;
    QByteArray svgImage() const;

signals:
    // A newly computed raster is on show.
    void rasterShown();
    // The tool tip of a cell is on show.
    void cellTextShown(const QString& text);

protected:
    // What a map and a chart tell apart, as plain functions of the engine so that the work
    // off the user-interface thread touches no widget. The x axis is always the F1 sweep
    // in frequency order.
    struct Kind {
        std::optional<combination::RasterFrame> (*fullFrame)(const combination::SearchParameters&,
                                                             int columns, int rows);
        // The y positions a view may reach, and the kHz of y position 0 and per position.
        combination::PositionRange (*yLimits)(const combination::SearchParameters&);
        combination::Sweep (*yScale)(const combination::SearchParameters&);
        std::optional<combination::OrderRaster> (*compute)(const combination::CombinationSearch&,
                                                           const combination::RasterFrame&,
                                                           std::optional<int> maxOrder,
                                                           const std::atomic<bool>* stop);
        std::optional<combination::CellContents> (*describe)(const combination::CombinationSearch&,
                                                             const combination::RasterFrame&,
                                                             int column, int row,
                                                             std::optional<int> maxOrder,
                                                             std::size_t listAtMost,
                                                             const std::atomic<bool>* stop);
        QString yName;     // "F2" or "Fвых"
        QString fileName;  // the name a saved image is offered
    };

    // `name` prefixes the object names of the view's controls; `title` is the tab's.
    RasterView(AnalysisWindow& window, UserFeedback& feedback, const QString& name,
               const QString& title, Kind kind, QWidget* parent);

    // Drawn under the raster, whose blank cells let it through, and over it, in the plot
    // area `area`, clipped to it.
    virtual void paintUnder(QPainter& painter, const QRect& area) const;
    virtual void paintOver(QPainter& painter, const QRect& area) const;
    // The pixel row in `area` of a continuous y position of the raster on show.
    double yPixel(double position, const QRect& area) const;
    // The parameters of the search on show; none without one.
    const combination::SearchParameters* shownParameters() const;

    void showEvent(QShowEvent* event) override;

private:
    class Plot;
    struct Shown;
    enum class Drag { None, Pending, Zoom, Pan };

    void searchChanged();
    void recompute();
    void setStatus(const QString& text);
    void updateButtons();
    void deliverRaster(std::shared_ptr<Shown> shown);

    QRect plotArea(QSize size) const;
    QRect plotArea() const;
    combination::PositionRange xLimits() const;
    bool movable() const;
    combination::RasterFrame framed(combination::PositionRange x,
                                    combination::PositionRange y) const;
    void request(const combination::RasterFrame& frame);

    void pressed(QMouseEvent* event);
    void moved(QMouseEvent* event);
    void released(QMouseEvent* event);
    void wheeled(QWheelEvent* event);
    void left();
    void zoomInto(const QRect& pixels);
    void pan(QPoint by);
    void queryCell(Cell cell, QPoint at, bool selectLine);
    QString cellDescription(Cell cell, const combination::CellContents& contents) const;

    void paintPlot(QPainter& painter) const;
    void paintAxes(QPainter& painter, const QRect& area) const;
    void paintLegend(QPainter& painter, const QRect& area) const;

    AnalysisWindow& window_;
    UserFeedback& feedback_;
    QString title_;
    Kind kind_;
    Plot* plot_ = nullptr;
    QPushButton* fullRange_ = nullptr;
    QPushButton* save_ = nullptr;
    QLabel* status_ = nullptr;
    LatestWork* rasterWork_ = nullptr;
    LatestWork* cellWork_ = nullptr;

    std::optional<combination::RasterFrame> requested_;  // what the next raster shows
    std::shared_ptr<const Shown> shown_;                 // the raster on show
    bool stale_ = false;                                 // a change came while hidden

    Drag drag_ = Drag::None;
    QPoint pressAt_;
    QPoint dragAt_;
    std::optional<Cell> hovered_;
    QString cellText_;
};

}  // namespace volnoris
