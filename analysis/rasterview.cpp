/*
 * Shows a search as a zoomable picture of cells coloured by order or level, with axes, legend,
 * tool tips and export. What to compute comes from the kind object; the view decides when. Changes
 * of search, settings, size or zoom lead to request, which fixes the inputs, computes in the
 * background and ends in deliverRaster, where the result replaces shown_ whole. Painting, hit
 * tests and cell queries read shown_, while requested_ holds the frame last asked for and may run
 * ahead of it. A hidden view notes that it is stale and computes when shown.
 */
#include "analysis/rasterview.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "analysis/analysiswindow.h"
#include "analysis/core/axisticks.h"
#include "analysis/latestwork.h"
#include "combination/engine/leftoutcache.h"
#include "combination/engine/leftoutraster.h"
#include "common/core/filewriter.h"
#include "common/core/userfeedback.h"
#include "common/widgets/colours.h"

namespace volnoris {

using namespace combination;
using i64 = std::int64_t;

namespace {

// Room around the plot area for the tick labels, the axis titles and the legend, pixels.
constexpr int kLeftMargin = 72;
constexpr int kRightMargin = 132;
constexpr int kTopMargin = 28;
constexpr int kBottomMargin = 44;

const QColor kAxisColour(0, 0, 0);
const QColor kZoomBand(0, 0, 128);
const QColor kHintColour(0x5a, 0x5a, 0x5a);

// The colour of a product without lines in the band: its order's, paler.
QRgb paler(QRgb colour) {
    // Keeps two fifths of a channel's distance from white: 0 becomes 153, 155 becomes 215, 255
    // stays.
    const auto toward = [](int channel) { return 255 - (255 - channel) * 2 / 5; };
    return qRgb(toward(qRed(colour)), toward(qGreen(colour)), toward(qBlue(colour)));
}

// A cell's colour that stands for the hatch of an unknown level: transparent, never drawn.
constexpr QRgb kHatch = 0x00000001;

// The hatch at a pixel of the plot area: stripes rising to the right.
QRgb hatchAt(int x, int y) {
    // Equal x + y runs up to the right because y grows downward; two pixels in six along a row are
    // ink. Both coordinates must be non-negative for the remainder to work.
    return (x + y) % 6 < 2 ? RasterView::kUnknownInk : RasterView::kUnknownGround;
}

// The cells' colours, column after column, drawn over `size` pixels.
QImage cellImage(const std::vector<QRgb>& colours, const RasterFrame& frame, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    const int columns = frame.x.cells();
    const int rows = frame.y.cells();
    const RasterAxis across = pixelAxis(size.width(), columns);
    const RasterAxis up = pixelAxis(size.height(), rows);
    std::vector<int> columnOf(static_cast<std::size_t>(size.width()));
    for (int x = 0; x < size.width(); ++x) {
        columnOf[static_cast<std::size_t>(x)] = across.cellOf(x) * rows;
    }
    for (int y = 0; y < size.height(); ++y) {
        const int row = up.cellOf(size.height() - 1 - y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const QRgb colour =
                colours[static_cast<std::size_t>(columnOf[static_cast<std::size_t>(x)] + row)];
            // The hatch goes by pixel and not by cell, so the stripes run on unbroken across
            // neighbouring unknown cells.
            line[x] = colour == kHatch ? hatchAt(x, y) : colour;
        }
    }
    return image;
}

// The lines' orders, and where they have none the other products' (paler) when drawn.
QImage rasterImage(const OrderRaster& raster, const std::optional<OrderRaster>& products,
                   QSize size, const OrderScale& scale) {
    const int columns = raster.frame().x.cells();
    const int rows = raster.frame().y.cells();
    std::vector<QRgb> colours(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const int order = raster.order(c, r);
            // The products are looked up just where no line has an order, so a line's full colour
            // wins over a pale one. Where neither has an order the colour is 0, fully transparent,
            // and whatever paintUnder drew stays visible.
            const int other = order == 0 && products ? products->order(c, r) : 0;
            colours[static_cast<std::size_t>(c * rows + r)] = order != 0 ? scale.colour(order)
                                                              : other != 0
                                                                  ? paler(scale.colour(other))
                                                                  : 0;
        }
    }
    return cellImage(colours, raster.frame(), size);
}

// The lines' strongest levels, unknown hatched, and where they have none the other
// products when drawn, in one pale colour.
QImage levelImage(const LevelRaster& raster, const std::optional<OrderRaster>& products, QSize size,
                  const LevelScale& scale) {
    // Code 0 means no line, so the table starts with a transparent entry and the level at index n
    // answers to code n + 1: indices 0, 1, 2 sit at codes 1, 2, 3.
    std::vector<QRgb> ofCode{0};
    for (const std::optional<double>& level : raster.levels) {
        const std::optional<int> bucket = level ? scale.bucketOf(*level) : std::nullopt;
        ofCode.push_back(bucket ? RasterView::levelColour(scale, *bucket) : kHatch);
    }
    const int columns = raster.codes.frame().x.cells();
    const int rows = raster.codes.frame().y.cells();
    std::vector<QRgb> colours(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const int code = raster.codes.order(c, r);
            colours[static_cast<std::size_t>(c * rows + r)] =
                code != 0                                ? ofCode[static_cast<std::size_t>(code)]
                : products && products->order(c, r) != 0 ? RasterView::kOtherProducts
                                                         : 0;
        }
    }
    return cellImage(colours, raster.codes.frame(), size);
}

// The scale of a search's orders up to the limit: from its lowest listed order, or from
// the lowest of all products when they are drawn too.
// With «Все продукты» the left-out products' orders join the scale from below.
OrderScale scaleOf(const CombinationSearch& search, std::optional<int> maxOrder, bool products,
                   std::optional<int> leftOutLowest) {
    // With no hit there is no lowest order to ask for; unless something else is drawn the scale is
    // empty, and its lookup gives blank for whatever order.
    if (search.hitCount() == 0 && !products && !leftOutLowest) {
        return {};
    }
    const int all = search.parameters().harm1Max + search.parameters().harm2Max;
    // lowestOrder is read with hits alone; otherwise the scale starts from 3. With harmonics up to
    // 7 and 7, a lowest hit of 5, a left-out order of 4, a limit of 9 and no products drawn, it
    // runs from 4 to 9.
    int lowest = products || search.hitCount() == 0 ? 3 : search.lowestOrder();
    lowest = std::min(lowest, leftOutLowest.value_or(lowest));
    return OrderScale(lowest, std::min(all, maxOrder.value_or(all)));
}

}  // namespace

// The plot hands its paint and pointer events to the view.
class RasterView::Plot : public QWidget {
public:
    explicit Plot(RasterView& view) : QWidget(&view), view_(view) {
        // Without tracking, Qt sends move events just while a button is held, and hovering would
        // go unnoticed.
        setMouseTracking(true);
        // Leaves at least 120 by 120 pixels for the cells once the margins are taken off.
        setMinimumSize(kLeftMargin + kRightMargin + 120, kTopMargin + kBottomMargin + 120);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    QRect zoomBand;  // the rectangle being dragged, empty when none

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        view_.paintPlot(painter);
    }
    // The raster is made for one pixel size, so a new size needs a new one; until it comes, render
    // stretches the old image.
    void resizeEvent(QResizeEvent*) override { view_.recompute(); }
    void mousePressEvent(QMouseEvent* event) override { view_.pressed(event); }
    void mouseMoveEvent(QMouseEvent* event) override { view_.moved(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { view_.released(event); }
    void wheelEvent(QWheelEvent* event) override { view_.wheeled(event); }
    void leaveEvent(QEvent*) override { view_.left(); }

private:
    RasterView& view_;
};

const QRgb RasterView::kUnknownInk = qRgb(0xb0, 0x00, 0x00);
const QRgb RasterView::kUnknownGround = qRgb(0xff, 0xd8, 0xd8);
const QRgb RasterView::kOtherProducts = qRgb(0xc8, 0xc8, 0xc8);

QRgb RasterView::levelColour(const LevelScale& scale, int bucket) {
    return scaleShade(scale.shade(bucket));
}

// One finished computation with what is needed to paint it and to answer questions about its
// cells. It is put in place whole, and its address serves as its identity: a cell query that
// returns to a different one is dropped. Holding the search keeps it alive after the window has
// moved on to another.
struct RasterView::Shown {
    std::shared_ptr<const CombinationSearch> search;
    std::optional<int> maxOrder;
    // By level this holds the codes, not orders, so that frame and cell lookups work the same for
    // both colourings.
    OrderRaster raster;
    OrderScale scale;
    QImage image;  // the plot area's pixels; blank cells are transparent
    // With levels: the admitted pairs the tool tips name; by level, the levels of the codes.
    std::shared_ptr<const AdmittedPairs> pairs;
    std::optional<LevelRaster> levelRaster;
    LevelScale levelScale;
    bool tableEmpty = false;  // by level without a table: every level unknown
    // «Все продукты»: the left-out products drawn, the tool tips naming them (with their
    // levels where the pairs have theirs).
    std::vector<LeftOutSummary> leftOut;
};

RasterView::RasterView(AnalysisWindow& window, UserFeedback& feedback, const QString& name,
                       const QString& title, const QString& fileName, const RasterKind& kind,
                       QWidget* parent)
    : QWidget(parent),
      window_(window),
      feedback_(feedback),
      title_(title),
      fileName_(fileName),
      kind_(kind),
      gesture_(QApplication::startDragDistance()) {
    setObjectName(name);
    setAccessibleName(title);
    // Two workers, so that a question about a cell does not displace a raster being computed.
    rasterWork_ = new LatestWork(this);
    cellWork_ = new LatestWork(this);

    fullRange_ = new QPushButton(tr("Весь диапазон"), this);
    fullRange_->setObjectName(name + QStringLiteral("FullRange"));
    fullRange_->setAccessibleName(fullRange_->text());
    save_ = new QPushButton(tr("Сохранить изображение…"), this);
    save_->setObjectName(name + QStringLiteral("Save"));
    save_->setAccessibleName(tr("Сохранить изображение"));
    status_ = new QLabel(this);
    status_->setObjectName(name + QStringLiteral("Status"));
    auto* hint = new QLabel(tr("Колесо или рамка левой кнопкой — масштаб, правая "
                               "кнопка — сдвиг, щелчок — строка в списке"),
                            this);
    // Quieter than the controls, yet well readable (over 6 : 1 on the window's face).
    setTextColour(hint, kHintColour);
    // Wraps on a narrow screen rather than widening the window past it.
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    plot_ = new Plot(*this);
    plot_->setObjectName(name + QStringLiteral("Plot"));
    plot_->setAccessibleName(title);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fullRange_);
    buttons->addWidget(save_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    if (kind_.drawsLevels()) {
        // «Раскраска» and the status in a row of their own, under the buttons and the hint:
        // the window still fits a small screen, and a status that comes and goes leaves the
        // wrapping hint, so the plot's size, as it is.
        auto* caption = new QLabel(tr("Раскраска:"), this);
        colouring_ = new QComboBox(this);
        colouring_->setObjectName(name + QStringLiteral("Colouring"));
        colouring_->setAccessibleName(tr("Раскраска"));
        colouring_->addItems({tr("порядок"), tr("уровень")});
        caption->setBuddy(colouring_);
        auto* colours = new QHBoxLayout;
        colours->addWidget(caption);
        colours->addWidget(colouring_);
        colours->addWidget(status_);
        colours->addStretch(1);
        buttons->addStretch(1);
        buttons->addWidget(hint);
        layout->addLayout(colours);
        connect(colouring_, &QComboBox::currentIndexChanged, this, &RasterView::recompute);
        connect(&window_, &AnalysisWindow::levelsChanged, this, &RasterView::recompute);
    } else {
        buttons->addWidget(status_);
        buttons->addStretch(1);
        buttons->addWidget(hint);
    }
    layout->addWidget(plot_, 1);

    connect(fullRange_, &QPushButton::clicked, this, &RasterView::showFullRange);
    connect(save_, &QPushButton::clicked, this, &RasterView::saveImage);
    // The signals may arrive while the view is hidden; recompute then just marks it stale.
    connect(&window_, &AnalysisWindow::searchChanged, this, &RasterView::searchChanged);
    connect(&window_, &AnalysisWindow::closed, this, &RasterView::stopWork);
    connect(&window_, &AnalysisWindow::maxOrderChanged, this, &RasterView::recompute);
    // The box alone: the search and the levels have their own signals.
    connect(&window_, &AnalysisWindow::allProductsChanged, this, [this] {
        // A request already made with this state of the box needs no repeat, and a kind without
        // levels does not draw the left-out products at all.
        if (kind_.drawsLevels() && window_.allProducts() != allProductsRequested_) {
            recompute();
        }
    });
    updateButtons();
}

const OrderScale& RasterView::scale() const {
    static const OrderScale none;
    return shown_ ? shown_->scale : none;
}

const OrderRaster* RasterView::raster() const {
    return shown_ ? &shown_->raster : nullptr;
}

const LevelRaster* RasterView::levelRaster() const {
    return shown_ && shown_->levelRaster ? &*shown_->levelRaster : nullptr;
}

const LevelScale& RasterView::levelScale() const {
    static const LevelScale none;
    return shown_ ? shown_->levelScale : none;
}

bool RasterView::byLevel() const {
    return colouring_ != nullptr && colouring_->currentIndex() == 1;
}

bool RasterView::isComputing() const {
    return rasterWork_->busy();
}

QWidget* RasterView::plot() const {
    return plot_;
}

const SearchParameters* RasterView::shownParameters() const {
    return shown_ ? &shown_->search->parameters() : nullptr;
}

const SearchGrid* RasterView::shownGrid() const {
    return shown_ ? &shown_->search->grid() : nullptr;
}

void RasterView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) {
        recompute();
    }
}

void RasterView::stopWork() {
    // A cancelled raster is owed, so the view is marked stale and the next showEvent starts it
    // again. A cell query is simply given up.
    if (rasterWork_->busy()) {
        rasterWork_->cancel();
        stale_ = true;
    }
    cellWork_->cancel();
}

void RasterView::searchChanged() {
    // A frame of the old search may not fit the new grid; dropping it makes recompute ask the kind
    // for the full frame.
    requested_.reset();
    recompute();
}

void RasterView::showFullRange() {
    requested_.reset();
    recompute();
}

QRect RasterView::plotArea(QSize size) const {
    // At least one pixel each way even when the margins outgrow the widget: 500 wide leaves 296,
    // 150 wide leaves 1.
    return QRect(kLeftMargin, kTopMargin, std::max(size.width() - kLeftMargin - kRightMargin, 1),
                 std::max(size.height() - kTopMargin - kBottomMargin, 1));
}

QRect RasterView::plotArea() const {
    return plotArea(plot_->size());
}

AxisRanges RasterView::limits() const {
    // Needs shown_; the gestures that call this check movable first.
    const SearchGrid& grid = shown_->search->grid();
    return {kind_.xLimits(grid), kind_.yLimits(grid)};
}

// Zoom and pan move the raster on show, while it is the window's search's.
bool RasterView::movable() const {
    // After a new search the old picture stays until its successor is ready. Its grid would give
    // limits for the wrong search, so zoom and pan are ignored in between.
    return shown_ && requested_ && shown_->search == window_.search();
}

void RasterView::recompute() {
    // A hidden view does no work, however many changes come in; one raster is computed for all of
    // them when it is next shown.
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    const std::shared_ptr<const CombinationSearch>& search = window_.search();
    // requested_ is kept when it is set, so a change of colouring, order limit or size leaves the
    // zoom as it was.
    if (search && !requested_) {
        const QRect area = plotArea();
        requested_ = kind_.fullFrame(search->grid(), area.width(), area.height());
    }
    // Either no search or a grid without a full frame. Running work is cancelled so that no
    // earlier request is left to bring a picture back, and the status is set before the repaint
    // because render draws that text in place of the plot.
    if (!search || !requested_) {
        rasterWork_->cancel();
        cellWork_->cancel();
        shown_.reset();
        setStatus(search ? tr("Диапазон частот пуст: показывать нечего")
                         : tr("Результатов поиска пока нет"));
        updateButtons();
        plot_->update();
        return;
    }
    request({requested_->x.range(), requested_->y.range()});
}

void RasterView::request(const AxisRanges& ranges) {
    const RasterFrame frame = framed(ranges, plotArea().size());
    // Recorded at once, before the raster exists, so that quick wheel turns or pan steps build on
    // each other instead of starting again from the picture on show.
    requested_ = frame;
    // A box shared by the two functions below: the work fills it, the ending reads it. An early
    // return leaves it empty, which deliverRaster takes as nothing new to show.
    auto result = std::make_shared<std::shared_ptr<Shown>>();
    // The window's state is read here, before the work starts, and captured, so later changes of
    // the settings cannot alter a computation under way. The kind goes by reference and must
    // outlive the work.
    auto search = window_.search();
    const std::optional<int> maxOrder = window_.maxOrder();
    const QSize size = plotArea().size();
    const RasterKind& kind = kind_;
    // Levels when the kind draws them and a table is set or the colouring asks for them (an
    // empty table leaves every level unknown); the threshold works with a table alone.
    const bool levelled = byLevel();
    const std::optional<LevelModel> model = kind_.drawsLevels() ? window_.levels() : std::nullopt;
    // No table, no threshold: there would be no levels to compare it with. A threshold therefore
    // implies a model, hence withLevels, hence the pairs that computeAdmitted dereferences below.
    const SpurCriterion criterion{maxOrder, model ? window_.threshold() : std::nullopt};
    const bool withLevels = model || levelled;
    allProductsRequested_ = window_.allProducts();
    // The left-out products as the summary lists them: the table's roles and levels, else
    // the roles alone.
    const std::optional<LevelModel> leftOutModel =
        kind_.drawsLevels() && allProductsRequested_
            ? std::optional<LevelModel>(model.value_or(window_.productRoles()))
            : std::nullopt;
    rasterWork_->request(
        [result, search, frame, criterion, size, &kind, levelled, withLevels, model, leftOutModel,
         leftOutCache = window_.leftOutCache()](BackgroundTask::Control& control) {
            const std::atomic<bool>* stop = &control.stopFlag();
            std::vector<LeftOutSummary> leftOut;
            if (leftOutModel) {
                const LeftOutCache::Rows rows =
                    leftOutCache->rows(*search, *leftOutModel, model.has_value(), stop);
                if (!rows) {
                    return;
                }
                leftOut = admittedLeftOut(*rows, criterion);
            }
            const StripOfPair strips = kind.stripsOf(search->grid());
            std::shared_ptr<const AdmittedPairs> pairs;
            // The pairs are needed for colouring by level and for a threshold, and the tool tips
            // use them too. With colouring by level but no table, an empty model takes the table's
            // place.
            if (withLevels) {
                const PairLevels levels(*search, model.value_or(LevelModel{}));
                std::optional<AdmittedPairs> admitted =
                    AdmittedPairs::of(*search, levels, criterion, stop);
                if (!admitted) {
                    return;
                }
                pairs = std::make_shared<const AdmittedPairs>(std::move(*admitted));
            }
            std::optional<LevelRaster> levelRaster;
            std::optional<OrderRaster> raster;
            // One of three ways to a raster: level codes, orders of the pairs that meet the
            // criterion with its threshold, or plain orders up to the limit. Left-out products are
            // merged in afterwards, before the colours are chosen.
            if (levelled) {
                levelRaster = kind.computeByLevel(*search, frame, *pairs, stop);
                if (levelRaster &&
                    !addLeftOutLevels(*levelRaster, leftOut,
                                      LeftOutCellLevels(*pairs, kind.levelView(), frame, strips),
                                      stop)) {
                    return;
                }
                if (levelRaster) {
                    raster = levelRaster->codes;
                }
            } else if (criterion.threshold) {
                raster = kind.computeAdmitted(*search, frame, *pairs, stop);
            } else {
                raster = kind.compute(*search, frame, criterion.maxOrder, stop);
            }
            // By level the left-out products have been merged above; adding orders here would mix
            // them with codes.
            if (raster && !levelled && !addLeftOutOrders(*raster, leftOut, strips, stop)) {
                return;
            }
            std::optional<OrderRaster> products;
            if (raster && kind.drawsProducts()) {
                products = kind.computeProducts(*search, frame, criterion.maxOrder, stop);
            }
            if (!raster || (kind.drawsProducts() && !products)) {
                return;
            }
            // The scale has to reach down to the lowest extra order from either source: own 5 and
            // left-out 4 give 4, own 5 alone gives 5.
            std::optional<int> extra = lowestLeftOutOrder(leftOut);
            if (const std::optional<int> own = kind.lowestExtraOrder()) {
                extra = std::min(*own, extra.value_or(*own));
            }
            OrderScale scale = scaleOf(*search, criterion.maxOrder, kind.drawsProducts(), extra);
            LevelScale levelScale;
            QImage image;
            if (levelRaster) {
                // The buckets follow from this raster's levels, so the same level may get another
                // shade after a zoom.
                levelScale = LevelScale(levelRaster->levels);
                image = levelImage(*levelRaster, products, size, levelScale);
            } else {
                image = rasterImage(*raster, products, size, scale);
            }
            *result = std::make_shared<Shown>(
                Shown{search, criterion.maxOrder, std::move(*raster), std::move(scale),
                      std::move(image), std::move(pairs), std::move(levelRaster),
                      std::move(levelScale), levelled && !model, std::move(leftOut)});
        },
        [this, result](BackgroundTask::Ending ending) {
            // The picture on show, if there is one, stays; just the status tells of the failure.
            if (ending == BackgroundTask::Ending::OutOfMemory) {
                setStatus(tr("Не хватило памяти для построения"));
                return;
            }
            deliverRaster(*result);
        });
    setStatus(tr("Построение…"));
}

void RasterView::deliverRaster(std::shared_ptr<Shown> shown) {
    setStatus({});
    // An empty result clears the status and keeps the earlier picture.
    if (!shown) {
        return;
    }

    shown_ = std::move(shown);
    // The same column and row may now cover other positions, so the next move must ask again even
    // without leaving the cell.
    hovered_.reset();
    updateButtons();
    plot_->update();
}

void RasterView::setStatus(const QString& text) {
    status_->setText(text);
}

void RasterView::updateButtons() {
    save_->setEnabled(shown_ != nullptr);
    fullRange_->setEnabled(shown_ != nullptr);
}

QRect RasterView::cellRect(Cell cell) const {
    if (!shown_) {
        return {};
    }
    // Uses the frame of the picture on show, not requested_: during a zoom the two differ, and the
    // pointer is over the former.
    return PlotMapping(shown_->raster.frame(), plotArea()).cellRect(cell);
}

std::optional<RasterView::Cell> RasterView::cellAt(QPoint point) const {
    if (!shown_) {
        return std::nullopt;
    }
    return PlotMapping(shown_->raster.frame(), plotArea()).cellAt(point);
}

double RasterView::xPixel(double position, const QRect& area) const {
    const RasterAxis& x = shown_->raster.frame().x;
    // A whole position maps to its centre, hence the 0.5. With first 100, 50 positions and 500
    // pixels, position 100 lies 5 pixels in, and 99.5, its left edge, at 0. shown_ must be set,
    // which render checks before it calls the painting hooks.
    return area.left() + (position - static_cast<double>(x.first()) + 0.5) * area.width() /
                             static_cast<double>(x.positions());
}

void RasterView::showRanges(const AxisRanges& ranges) {
    requested_ = framed(ranges, plotArea().size());
    recompute();
}

double RasterView::yPixel(double position, const QRect& area) const {
    return PlotMapping(shown_->raster.frame(), area).yPixel(position);
}

void RasterView::pressed(QMouseEvent* event) {
    if (!shown_) {
        return;
    }
    const Qt::MouseButton button = event->button();
    gesture_.press(button == Qt::LeftButton ? PlotGesture::Button::Left
                   : button == Qt::RightButton || button == Qt::MiddleButton
                       ? PlotGesture::Button::Pan
                       : PlotGesture::Button::Other,
                   event->position().toPoint());
}

void RasterView::moved(QMouseEvent* event) {
    using Kind = PlotGesture::Step::Kind;
    const PlotGesture::Step step = gesture_.move(event->position().toPoint());
    if (step.kind == Kind::Hover) {
        hover(step.at);
    } else if (step.kind == Kind::ZoomBand) {
        plot_->zoomBand = step.band;
        plot_->update();
    } else if (step.kind == Kind::Pan && movable()) {
        request(PlotMapping(*requested_, plotArea()).panned(step.by, limits()));
    }
}

void RasterView::released(QMouseEvent* event) {
    using Kind = PlotGesture::Step::Kind;
    const PlotGesture::Step step = gesture_.release(event->position().toPoint());
    if (step.kind == Kind::Click) {
        if (const std::optional<Cell> cell = cellAt(step.at)) {
            queryCell(*cell, step.at, true);
        }
    } else if (step.kind == Kind::Zoom) {
        plot_->zoomBand = {};
        if (movable()) {
            // The band was drawn over the picture on show, so its pixels are read with that
            // picture's frame; panning and the wheel start from requested_ instead.
            request(PlotMapping(shown_->raster.frame(), plotArea())
                        .zoomedInto(step.band, QApplication::startDragDistance(), limits()));
        }
    }
}

void RasterView::wheeled(QWheelEvent* event) {
    if (!movable()) {
        return;
    }
    // Qt reports 120 per notch of a common wheel; finer devices send less, and 60 counts as half a
    // notch. Purely sideways scrolling gives 0 and asks for nothing.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0) {
        return;
    }
    request(PlotMapping(*requested_, plotArea()).wheeled(event->position(), notches, limits()));
    event->accept();
}

void RasterView::hover(QPoint at) {
    const std::optional<Cell> cell = cellAt(at);
    if (!cell) {
        left();
    } else if (cell != hovered_) {
        // Set before the answer arrives, so moves within one cell do not repeat the query.
        hovered_ = cell;
        queryCell(*cell, at, false);
    }
}

void RasterView::left() {
    hovered_.reset();
    if (gesture_.idle()) {
        cellWork_->cancel();
    }
    QToolTip::hideText();
}

void RasterView::queryCell(Cell cell, QPoint at, bool selectLine) {
    if (!shown_) {
        return;
    }
    auto result = std::make_shared<std::optional<CellReport>>();
    // Keeps the picture and its search alive while the work runs and lets the ending compare it
    // with the one then on show.
    const std::shared_ptr<const Shown> shown = shown_;
    const RasterKind& kind = kind_;
    cellWork_->request(
        [result, shown, cell, &kind](BackgroundTask::Control& control) {
            const RasterFrame& frame = shown->raster.frame();
            // With pairs the kind is handed the left-out products too; without them their lines
            // are appended below.
            if (shown->pairs) {
                *result = kind.describeAdmitted(
                    *shown->search, frame, cell.column, cell.row, *shown->pairs, shown->leftOut,
                    shown->levelRaster.has_value(), &control.stopFlag());
                return;
            }
            *result = kind.describe(*shown->search, frame, cell.column, cell.row, shown->maxOrder,
                                    &control.stopFlag());
            if (*result && !shown->leftOut.empty()) {
                (*result)->text = withLeftOutLines(
                    (*result)->text,
                    leftOutCellLines(shown->leftOut, kind.stripsOf(shown->search->grid()),
                                     frame.x.positionsOf(cell.column),
                                     frame.y.positionsOf(cell.row), false));
            }
        },
        [this, result, shown, cell, at, selectLine](BackgroundTask::Ending) {
            // Either there is no report, or the picture changed meanwhile and the cell's numbers
            // no longer match what is under the pointer.
            if (!*result || shown != shown_) {
                return;
            }
            cellText_ = (*result)->text;
            // Given the cell's rectangle, Qt hides the tip once the pointer leaves the cell.
            QToolTip::showText(plot_->mapToGlobal(at), cellText_, plot_, cellRect(cell));
            // A click asks for this and hovering does not; a cell without a line emits nothing.
            if (selectLine && (*result)->firstLine) {
                emit lineRequested(*(*result)->firstLine);
            }
        });
}

void RasterView::saveImage() {
    if (!shown_) {
        return;
    }
    const QStringList filters{tr("Изображение PNG (*.png)"), tr("Рисунок SVG (*.svg)")};
    const UserFeedback::SaveAnswer answer =
        feedback_.askFileToWrite({tr("Сохранить изображение"),
                                  fileName_ + QStringLiteral(".png"),
                                  filters,
                                  {QStringLiteral("png"), QStringLiteral("svg")}});
    if (answer.path.isEmpty()) {
        return;
    }
    const QString& path = answer.path;
    // The path's own suffix decides, in whatever letter case; a suffix other than svg gives a PNG.
    const bool svg = QFileInfo(path).suffix().toLower() == QStringLiteral("svg");
    // Asked before writing, since afterwards the file may be there because of the attempt itself.
    const bool existed = QFileInfo(path).isFile();
    const FileFailure failure = writeWholeFile(path, svg ? svgImage() : pngImage());
    if (failure != FileFailure::None) {
        feedback_.beep();
        feedback_.showMessage({failure == FileFailure::DiskFull
                                   ? fileFailureText(failure, path, existed)
                                   : tr("Не удалось сохранить изображение в файл\n%1").arg(path),
                               applicationTitle(), UserFeedback::Icon::Warning,
                               UserFeedback::Buttons::Ok});
    }
}

// The picture is made in memory whole, then written through the file writer.
QByteArray RasterView::pngImage() const {
    QImage image(plot_->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    render(painter, image.size());
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray RasterView::svgImage() const {
    const QSize size = plot_->size();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(title_);
    QPainter painter(&generator);
    render(painter, size);
    // The generator completes the document when painting ends; returning the bytes earlier would
    // cut it short.
    painter.end();
    return bytes;
}

// Empty hooks for subclasses: this one draws between the white ground and the cells, paintOver on
// top of them, both clipped to the plot area.
void RasterView::paintUnder(QPainter&, const QRect&) const {}

void RasterView::paintOver(QPainter&, const QRect&) const {}

void RasterView::paintPlot(QPainter& painter) const {
    render(painter, plot_->size());
    // Drawn here and not in render, so a saved image does not contain the band being dragged.
    if (!plot_->zoomBand.isEmpty()) {
        painter.setPen(QPen(kZoomBand, 1, Qt::DashLine));
        painter.setBrush(QColor(0, 0, 128, 40));
        painter.drawRect(plot_->zoomBand);
    }
}

void RasterView::render(QPainter& painter, QSize size) const {
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    if (!shown_) {
        painter.setPen(kAxisColour);
        painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, status_->text());
        return;
    }
    const QRect area = plotArea(size);
    painter.save();
    // Without the clip, bands or marks that reach beyond the visible range would run into the
    // margins. It is lifted before the axes and the legend, which lie there.
    painter.setClipRect(area);
    paintUnder(painter, area);
    if (shown_->image.size() == area.size()) {
        painter.drawImage(area.topLeft(), shown_->image);
    } else {
        painter.drawImage(area, shown_->image);  // until the raster of the new size arrives
    }
    paintOver(painter, area);
    painter.restore();
    paintAxes(painter, area);
    paintLegend(painter, area);
}

void RasterView::paintAxes(QPainter& painter, const QRect& area) const {
    const SearchGrid& grid = shown_->search->grid();
    const RasterFrame& frame = shown_->raster.frame();
    painter.setPen(kAxisColour);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past its rectangle on the right and at the bottom, so
    // this adjustment puts the frame just outside the cells: for columns 72 to 171 the lines are
    // at 71 and 172.
    painter.drawRect(area.adjusted(-1, -1, 0, 0));
    const QFontMetrics metrics = painter.fontMetrics();
    const double across = static_cast<double>(frame.x.positions());
    for (const AxisTick& tick : axisTicks(kind_.xScale(grid), frame.x, area.width(), 96)) {
        // share counts positions from the axis's start and is not a fraction: 25 of 100 positions
        // in 300 pixels gives 75.
        const int x = area.left() + static_cast<int>(tick.share * area.width() / across);
        painter.drawLine(x, area.bottom() + 1, x, area.bottom() + 5);
        const int w = metrics.horizontalAdvance(tick.label);
        painter.drawText(x - w / 2, area.bottom() + 6 + metrics.ascent(), tick.label);
    }
    const double up = static_cast<double>(frame.y.positions());
    for (const AxisTick& tick : axisTicks(kind_.yScale(grid), frame.y, area.height(), 48)) {
        // Measured up from the bottom edge, as the cells' rows are: 50 of 100 positions in 200
        // pixels puts the tick 100 below the top.
        const int y =
            area.top() + area.height() - static_cast<int>(tick.share * area.height() / up);
        painter.drawLine(area.left() - 6, y, area.left() - 2, y);
        const int w = metrics.horizontalAdvance(tick.label);
        painter.drawText(area.left() - 8 - w, y + metrics.ascent() / 2, tick.label);
    }
    painter.drawText(
        QRect(area.left(), area.bottom() + 8 + metrics.height(), area.width(), metrics.height()),
        Qt::AlignHCenter, kind_.xTitle());
    painter.drawText(QPoint(4, area.top() - 8), kind_.yTitle());
}

void RasterView::paintLegend(QPainter& painter, const QRect& area) const {
    const QFontMetrics metrics = painter.fontMetrics();
    const int x = area.right() + 16;
    int y = area.top();
    painter.setPen(kAxisColour);
    painter.drawText(x, y + metrics.ascent(),
                     shown_->levelRaster ? tr("Уровень, дБн") : tr("Порядок"));
    y += metrics.height() + 6;
    const int box = 14;
    // Draws one box with its text and moves y down by 20, so calls in sequence stack up. y is
    // captured by reference: paintLevelLegend can add rows without knowing their place, and the
    // note after it starts below the last of them.
    const auto entry = [&](const QBrush& brush, const QString& label) {
        painter.setPen(kAxisColour);
        painter.setBrush(brush);
        painter.drawRect(x, y, box, box);
        painter.drawText(x + box + 8, y + (box + metrics.ascent()) / 2 - 1, label);
        y += box + 6;
    };
    if (shown_->levelRaster) {
        paintLevelLegend(entry);
        if (shown_->tableEmpty) {
            painter.setPen(kAxisColour);
            painter.drawText(QRect(x, y, kRightMargin - 24, 4 * metrics.height()), Qt::TextWordWrap,
                             tr("Таблица смесителя пуста: уровни неизвестны"));
        }
        return;
    }
    for (const OrderScale::Entry& e : shown_->scale.entries()) {
        entry(QColor::fromRgba(e.colour), e.label());
    }
    entry(QColor::fromRgba(OrderScale::kBlank), tr("нет"));
    // front() needs an entry, and without one there is no colour to show as a sample. The lowest
    // order's colour and its paler form stand for the two shades of the other orders too.
    if (kind_.drawsProducts() && !shown_->scale.entries().empty()) {
        y += 6;
        const QRgb lowest = shown_->scale.entries().front().colour;
        entry(QColor::fromRgba(lowest), tr("в полосе"));
        entry(QColor::fromRgba(paler(lowest)), tr("вне полосы"));
    }
}

void RasterView::paintLevelLegend(
    const std::function<void(const QBrush&, const QString&)>& entry) const {
    const LevelScale& scale = shown_->levelScale;
    for (int k = 0; k < static_cast<int>(scale.buckets().size()); ++k) {
        entry(QColor::fromRgb(levelColour(scale, k)),
              scale.buckets()[static_cast<std::size_t>(k)].label());
    }
    if (scale.hasUnknown()) {
        // The hatch as the cells have it.
        QImage hatch(12, 12, QImage::Format_RGB32);
        // Twelve is a multiple of the six-pixel period, so the tile repeats in the brush without a
        // seam.
        for (int y = 0; y < hatch.height(); ++y) {
            for (int x = 0; x < hatch.width(); ++x) {
                hatch.setPixel(x, y, hatchAt(x, y));
            }
        }
        entry(QBrush(hatch), tr("неизвестен"));
    }
    entry(QColor::fromRgba(OrderScale::kBlank), tr("нет"));
    // By level these cells have one colour whatever their order, so one row is enough.
    if (kind_.drawsProducts()) {
        entry(QColor::fromRgb(kOtherProducts), tr("вне полосы"));
    }
}

}  // namespace volnoris
