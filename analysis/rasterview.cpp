#include "rasterview.h"

#include <QApplication>
#include <QBuffer>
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
#include <cmath>

#include "analysiswindow.h"
#include "filewriter.h"
#include "latestwork.h"
#include "numbertext.h"
#include "userfeedback.h"

namespace volnoris {

using namespace combination;
using i64 = std::int64_t;

namespace {

// Room around the plot area for the tick labels, the axis titles and the legend, pixels.
constexpr int kLeftMargin = 72;
constexpr int kRightMargin = 132;
constexpr int kTopMargin = 28;
constexpr int kBottomMargin = 44;

constexpr std::size_t kPairsListed = 12;  // pairs a tool tip names; the rest are counted
constexpr double kWheelZoom = 0.8;        // the view's width per wheel notch towards you

const QColor kAxisColour(0, 0, 0);
const QColor kZoomBand(0, 0, 128);

// The kHz of a continuous position of an axis.
double kiloHertz(const Sweep& scale, double position) {
    return static_cast<double>(scale.start) + position * static_cast<double>(scale.step);
}

QString megaHertz(double kHz) {
    return NumberText(kHz / 1000.0);
}

// "850.2 … 850.4 МГц", or one value.
QString spanText(const Sweep& scale, PositionRange positions) {
    const QString first = megaHertz(kiloHertz(scale, static_cast<double>(positions.first)));
    if (positions.first == positions.last) {
        return QStringLiteral("%1 МГц").arg(first);
    }
    return QStringLiteral("%1 … %2 МГц")
        .arg(first, megaHertz(kiloHertz(scale, static_cast<double>(positions.last))));
}

// Round steps of 1, 2 or 5 times a power of ten, no finer than 1 kHz, at most `most` ticks.
std::vector<double> ticks(double lowMHz, double highMHz, int most) {
    const double span = highMHz - lowMHz;
    if (!(span > 0) || most < 1) {
        return {};
    }
    double step = 0.001;
    for (int i = 0; span / step > most && i < 60; ++i) {
        step *= (i % 3 == 1) ? 2.5 : 2.0;  // 0.001, 0.002, 0.005, 0.01, ...
    }
    std::vector<double> values;
    for (double k = std::ceil(lowMHz / step); k * step <= highMHz; k += 1) {
        values.push_back(k * step);
    }
    return values;
}

// The pixels of a plot area, along one axis, as positions binned into the raster's cells.
RasterAxis pixelAxis(int pixels, int cells) {
    return RasterAxis(0, std::max(pixels, 1) - 1, cells);
}

QImage rasterImage(const OrderRaster& raster, QSize size, const OrderScale& scale) {
    QImage image(size, QImage::Format_ARGB32);
    const int columns = raster.frame().x.cells();
    const int rows = raster.frame().y.cells();
    std::vector<QRgb> colours(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const int order = raster.order(c, r);
            colours[static_cast<std::size_t>(c * rows + r)] = order == 0 ? 0 : scale.colour(order);
        }
    }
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
            line[x] =
                colours[static_cast<std::size_t>(columnOf[static_cast<std::size_t>(x)] + row)];
        }
    }
    return image;
}

// The scale of a search's orders up to the limit.
OrderScale scaleOf(const CombinationSearch& search, std::optional<int> maxOrder) {
    if (search.hitCount() == 0) {
        return {};
    }
    const int all = search.parameters().harm1Max + search.parameters().harm2Max;
    return OrderScale(search.lowestOrder(), std::min(all, maxOrder.value_or(all)));
}

// Positions [first, first + size) moved as little as needed into the limits.
PositionRange within(PositionRange limits, i64 first, i64 size) {
    size = std::clamp<i64>(size, 1, limits.size());
    first = std::clamp(first, limits.first, limits.last - size + 1);
    return {first, first + size - 1};
}

}  // namespace

// The plot hands its paint and pointer events to the view.
class RasterView::Plot : public QWidget {
public:
    explicit Plot(RasterView& view) : QWidget(&view), view_(view) {
        setMouseTracking(true);
        setMinimumSize(kLeftMargin + kRightMargin + 120, kTopMargin + kBottomMargin + 120);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    QRect zoomBand;  // the rectangle being dragged, empty when none

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        view_.paintPlot(painter);
    }
    void resizeEvent(QResizeEvent*) override { view_.recompute(); }
    void mousePressEvent(QMouseEvent* event) override { view_.pressed(event); }
    void mouseMoveEvent(QMouseEvent* event) override { view_.moved(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { view_.released(event); }
    void wheelEvent(QWheelEvent* event) override { view_.wheeled(event); }
    void leaveEvent(QEvent*) override { view_.left(); }

private:
    RasterView& view_;
};

struct RasterView::Shown {
    std::shared_ptr<const CombinationSearch> search;
    std::optional<int> maxOrder;
    OrderRaster raster;
    OrderScale scale;
    QImage image;  // the plot area's pixels; blank cells are transparent
};

RasterView::RasterView(AnalysisWindow& window, UserFeedback& feedback, const QString& name,
                       const QString& title, Kind kind, QWidget* parent)
    : QWidget(parent), window_(window), feedback_(feedback), title_(title), kind_(std::move(kind)) {
    setObjectName(name);
    setAccessibleName(title);
    rasterWork_ = new LatestWork(this);
    cellWork_ = new LatestWork(this);

    fullRange_ = new QPushButton(QStringLiteral("Весь диапазон"), this);
    fullRange_->setObjectName(name + QStringLiteral("FullRange"));
    fullRange_->setAccessibleName(fullRange_->text());
    save_ = new QPushButton(QStringLiteral("Сохранить изображение…"), this);
    save_->setObjectName(name + QStringLiteral("Save"));
    save_->setAccessibleName(QStringLiteral("Сохранить изображение"));
    status_ = new QLabel(this);
    status_->setObjectName(name + QStringLiteral("Status"));
    auto* hint = new QLabel(QStringLiteral("Колесо или рамка левой кнопкой — масштаб, правая "
                                           "кнопка — сдвиг, щелчок — строка в списке"),
                            this);
    hint->setEnabled(false);
    // Wraps on a narrow screen rather than widening the window past it.
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    plot_ = new Plot(*this);
    plot_->setObjectName(name + QStringLiteral("Plot"));
    plot_->setAccessibleName(title);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fullRange_);
    buttons->addWidget(save_);
    buttons->addWidget(status_);
    buttons->addStretch(1);
    buttons->addWidget(hint);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(plot_, 1);

    connect(fullRange_, &QPushButton::clicked, this, &RasterView::showFullRange);
    connect(save_, &QPushButton::clicked, this, &RasterView::saveImage);
    connect(&window_, &AnalysisWindow::searchChanged, this, &RasterView::searchChanged);
    connect(&window_, &AnalysisWindow::maxOrderChanged, this, &RasterView::recompute);
    updateButtons();
}

const OrderScale& RasterView::scale() const {
    static const OrderScale none;
    return shown_ ? shown_->scale : none;
}

const OrderRaster* RasterView::raster() const {
    return shown_ ? &shown_->raster : nullptr;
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

void RasterView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) {
        recompute();
    }
}

void RasterView::searchChanged() {
    requested_.reset();
    recompute();
}

void RasterView::showFullRange() {
    requested_.reset();
    recompute();
}

QRect RasterView::plotArea(QSize size) const {
    return QRect(kLeftMargin, kTopMargin, std::max(size.width() - kLeftMargin - kRightMargin, 1),
                 std::max(size.height() - kTopMargin - kBottomMargin, 1));
}

QRect RasterView::plotArea() const {
    return plotArea(plot_->size());
}

PositionRange RasterView::xLimits() const {
    return {0, f1Sweep(shown_->search->parameters()).count - 1};
}

// Zoom and pan move the raster on show, while it is the window's search's.
bool RasterView::movable() const {
    return shown_ && requested_ && shown_->search == window_.search();
}

RasterFrame RasterView::framed(PositionRange x, PositionRange y) const {
    const QRect area = plotArea();
    return {RasterAxis(x.first, x.last, area.width()), RasterAxis(y.first, y.last, area.height())};
}

void RasterView::recompute() {
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    const std::shared_ptr<const CombinationSearch>& search = window_.search();
    if (search && !requested_) {
        const QRect area = plotArea();
        requested_ = kind_.fullFrame(search->parameters(), area.width(), area.height());
    }
    if (!search || !requested_) {
        rasterWork_->cancel();
        cellWork_->cancel();
        shown_.reset();
        setStatus(search ? QStringLiteral("Диапазон частот пуст: показывать нечего")
                         : QStringLiteral("Результатов поиска пока нет"));
        updateButtons();
        plot_->update();
        return;
    }
    request(framed(requested_->x.range(), requested_->y.range()));
}

void RasterView::request(const RasterFrame& frame) {
    requested_ = frame;
    auto result = std::make_shared<std::shared_ptr<Shown>>();
    auto search = window_.search();
    const std::optional<int> maxOrder = window_.maxOrder();
    const QSize size = plotArea().size();
    const auto compute = kind_.compute;
    rasterWork_->request(
        [result, search, frame, maxOrder, size, compute](BackgroundTask::Control& control) {
            std::optional<OrderRaster> raster =
                compute(*search, frame, maxOrder, &control.stopFlag());
            if (!raster) {
                return;
            }
            OrderScale scale = scaleOf(*search, maxOrder);
            QImage image = rasterImage(*raster, size, scale);
            *result = std::make_shared<Shown>(
                Shown{search, maxOrder, std::move(*raster), std::move(scale), std::move(image)});
        },
        [this, result](BackgroundTask::Ending ending) {
            if (ending == BackgroundTask::Ending::OutOfMemory) {
                setStatus(QStringLiteral("Не хватило памяти для построения"));
                return;
            }
            deliverRaster(*result);
        });
    setStatus(QStringLiteral("Построение…"));
}

void RasterView::deliverRaster(std::shared_ptr<Shown> shown) {
    setStatus({});
    if (!shown) {
        return;
    }
    shown_ = std::move(shown);
    hovered_.reset();
    updateButtons();
    plot_->update();
    emit rasterShown();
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
    const QRect area = plotArea();
    const RasterFrame& frame = shown_->raster.frame();
    const PositionRange xs = pixelAxis(area.width(), frame.x.cells()).positionsOf(cell.column);
    const PositionRange ys = pixelAxis(area.height(), frame.y.cells()).positionsOf(cell.row);
    const auto bottom = static_cast<int>(area.top() + area.height() - 1 - ys.first);
    const auto top = static_cast<int>(area.top() + area.height() - 1 - ys.last);
    return QRect(QPoint(area.left() + static_cast<int>(xs.first), top),
                 QPoint(area.left() + static_cast<int>(xs.last), bottom));
}

std::optional<RasterView::Cell> RasterView::cellAt(QPoint point) const {
    const QRect area = plotArea();
    if (!shown_ || !area.contains(point)) {
        return std::nullopt;
    }
    const RasterFrame& frame = shown_->raster.frame();
    return Cell{pixelAxis(area.width(), frame.x.cells()).cellOf(point.x() - area.left()),
                pixelAxis(area.height(), frame.y.cells()).cellOf(area.bottom() - point.y())};
}

double RasterView::yPixel(double position, const QRect& area) const {
    const RasterAxis& y = shown_->raster.frame().y;
    return area.top() + area.height() -
           (position - static_cast<double>(y.first()) + 0.5) * area.height() /
               static_cast<double>(y.positions());
}

// Pointer: left button clicks or drags a zoom rectangle, right or middle button pans.
void RasterView::pressed(QMouseEvent* event) {
    if (!shown_) {
        return;
    }
    pressAt_ = dragAt_ = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        drag_ = Drag::Pending;
    } else if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
        drag_ = Drag::Pan;
    }
}

void RasterView::moved(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    switch (drag_) {
        case Drag::None: {
            const std::optional<Cell> cell = cellAt(at);
            if (!cell) {
                left();
            } else if (cell != hovered_) {
                hovered_ = cell;
                queryCell(*cell, at, false);
            }
            return;
        }
        case Drag::Pending:
            if ((at - pressAt_).manhattanLength() < QApplication::startDragDistance()) {
                return;
            }
            drag_ = Drag::Zoom;
            [[fallthrough]];
        case Drag::Zoom:
            plot_->zoomBand = QRect(pressAt_, at).normalized();
            plot_->update();
            return;
        case Drag::Pan:
            pan(at - dragAt_);
            dragAt_ = at;
            return;
    }
}

void RasterView::released(QMouseEvent* event) {
    const Drag drag = std::exchange(drag_, Drag::None);
    const QPoint at = event->position().toPoint();
    if (drag == Drag::Pending) {
        if (const std::optional<Cell> cell = cellAt(at)) {
            queryCell(*cell, at, true);
        }
    } else if (drag == Drag::Zoom) {
        plot_->zoomBand = {};
        zoomInto(QRect(pressAt_, at).normalized());
    }
}

void RasterView::left() {
    hovered_.reset();
    if (drag_ == Drag::None) {
        cellWork_->cancel();
    }
    QToolTip::hideText();
}

void RasterView::zoomInto(const QRect& pixels) {
    if (!movable()) {
        return;
    }
    const QRect area = plotArea();
    const RasterFrame& shown = shown_->raster.frame();
    // The positions whose centres the rectangle covers; the one nearest its middle at least.
    const auto covered = [](double from, double to, PositionRange limits) {
        const double first = std::ceil(from);
        const double last = std::floor(to);
        if (first > last) {
            return within(limits, std::llround((from + to) / 2), 1);
        }
        return within(limits, static_cast<i64>(first), static_cast<i64>(last - first) + 1);
    };
    const auto xAt = [&](double px) {
        return static_cast<double>(shown.x.first()) - 0.5 +
               (px - area.left()) * static_cast<double>(shown.x.positions()) / area.width();
    };
    const auto yAt = [&](double py) {
        return static_cast<double>(shown.y.first()) - 0.5 +
               (area.top() + area.height() - py) * static_cast<double>(shown.y.positions()) /
                   area.height();
    };
    // A side no longer than a click's wobble leaves its axis as it is.
    const int wobble = QApplication::startDragDistance();
    request(framed(
        pixels.width() <= wobble ? shown.x.range()
                                 : covered(xAt(pixels.left()), xAt(pixels.right() + 1), xLimits()),
        pixels.height() <= wobble ? shown.y.range()
                                  : covered(yAt(pixels.bottom() + 1), yAt(pixels.top()),
                                            kind_.yLimits(shown_->search->parameters()))));
}

void RasterView::pan(QPoint by) {
    if (!movable()) {
        return;
    }
    const QRect area = plotArea();
    const RasterFrame& now = *requested_;
    const auto shift = [](const RasterAxis& axis, double pixels, int span, PositionRange limits) {
        const auto positions = std::llround(pixels * static_cast<double>(axis.positions()) / span);
        return within(limits, axis.first() + positions, axis.positions());
    };
    request(
        framed(shift(now.x, -by.x(), area.width(), xLimits()),
               shift(now.y, by.y(), area.height(), kind_.yLimits(shown_->search->parameters()))));
}

void RasterView::wheeled(QWheelEvent* event) {
    if (!movable()) {
        return;
    }
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0) {
        return;
    }
    const QRect area = plotArea();
    const QPointF at = event->position();
    const RasterFrame& now = *requested_;
    const double factor = std::pow(kWheelZoom, notches);
    // Keeps the position under the pointer where it is.
    const auto zoom = [factor](const RasterAxis& axis, double share, PositionRange limits) {
        const auto n = static_cast<double>(axis.positions());
        const double under = static_cast<double>(axis.first()) - 0.5 + share * n;
        i64 size = std::max<i64>(1, std::llround(n * factor));
        if (size == axis.positions() && factor < 1 && size > 1) {
            --size;
        }
        return within(limits, std::llround(under - share * static_cast<double>(size) + 0.5), size);
    };
    const double xShare = std::clamp((at.x() - area.left()) / area.width(), 0.0, 1.0);
    const double yShare =
        std::clamp((area.top() + area.height() - at.y()) / area.height(), 0.0, 1.0);
    request(framed(zoom(now.x, xShare, xLimits()),
                   zoom(now.y, yShare, kind_.yLimits(shown_->search->parameters()))));
    event->accept();
}

void RasterView::queryCell(Cell cell, QPoint at, bool selectLine) {
    if (!shown_) {
        return;
    }
    auto result = std::make_shared<std::optional<CellContents>>();
    const std::shared_ptr<const Shown> shown = shown_;
    const auto describe = kind_.describe;
    cellWork_->request(
        [result, shown, cell, describe](BackgroundTask::Control& control) {
            *result = describe(*shown->search, shown->raster.frame(), cell.column, cell.row,
                               shown->maxOrder, kPairsListed, &control.stopFlag());
        },
        [this, result, shown, cell, at, selectLine](BackgroundTask::Ending) {
            if (!*result || shown != shown_) {
                return;
            }
            cellText_ = cellDescription(cell, **result);
            QToolTip::showText(plot_->mapToGlobal(at), cellText_, plot_, cellRect(cell));
            emit cellTextShown(cellText_);
            if (selectLine && (*result)->firstLine) {
                emit window_.lineRequested(*(*result)->firstLine);
            }
        });
}

QString RasterView::cellDescription(Cell cell, const CellContents& contents) const {
    const SearchParameters& p = shown_->search->parameters();
    const RasterFrame& frame = shown_->raster.frame();
    QStringList lines{
        QStringLiteral("F1: ") + spanText(ascending(f1Sweep(p)), frame.x.positionsOf(cell.column)),
        kind_.yName + QStringLiteral(": ") +
            spanText(kind_.yScale(p), frame.y.positionsOf(cell.row))};
    if (contents.pairCount == 0) {
        lines.append(QStringLiteral("Комбинационных компонентов нет"));
    }
    for (const CellPair& pair : contents.pairs) {
        lines.append(QStringLiteral("Гарм1=%1 | Гарм2=%2 | Порядок=%3 | Строк: %4")
                         .arg(SignedNumberText(pair.span.harm1), SignedNumberText(pair.span.harm2),
                              SignedNumberText(pair.span.order), NumberText(pair.lines)));
    }
    const i64 more = contents.pairCount - static_cast<i64>(contents.pairs.size());
    if (more > 0) {
        lines.append(QStringLiteral("… и ещё пар: %1").arg(NumberText(more)));
    }
    return lines.join(u'\n');
}

void RasterView::saveImage() {
    if (!shown_) {
        return;
    }
    const QStringList filters{QStringLiteral("Изображение PNG (*.png)"),
                              QStringLiteral("Рисунок SVG (*.svg)")};
    const UserFeedback::SaveAnswer answer =
        feedback_.askSaveFile({QStringLiteral("Сохранить изображение"),
                               kind_.fileName + QStringLiteral(".png"), filters});
    if (answer.path.isEmpty()) {
        return;
    }
    QString path = answer.path;
    const QString suffix = path.section(u'.', -1).toLower();
    bool svg = suffix == QStringLiteral("svg");
    if (!svg && suffix != QStringLiteral("png")) {
        svg = answer.filter == 1;
        path += svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    }
    const bool existed = QFileInfo(path).isFile();
    const FileFailure failure = writeWholeFile(path, svg ? svgImage() : pngImage());
    if (failure != FileFailure::None) {
        feedback_.beep();
        feedback_.showMessage(
            {failure == FileFailure::DiskFull
                 ? fileFailureText(failure, path, existed)
                 : QStringLiteral("Не удалось сохранить изображение в файл\n%1").arg(path),
             applicationTitle(), UserFeedback::Icon::Warning, UserFeedback::Buttons::Ok});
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
    painter.end();
    return bytes;
}

void RasterView::paintUnder(QPainter&, const QRect&) const {}

void RasterView::paintOver(QPainter&, const QRect&) const {}

void RasterView::paintPlot(QPainter& painter) const {
    render(painter, plot_->size());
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
    const SearchParameters& p = shown_->search->parameters();
    const RasterFrame& frame = shown_->raster.frame();
    painter.setPen(kAxisColour);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(-1, -1, 0, 0));
    const QFontMetrics metrics = painter.fontMetrics();
    // One axis: its scale, its shown positions and where a continuous position is drawn.
    const auto axisTicks = [&](const Sweep& scale, const RasterAxis& axis, int pixels, int spacing,
                               const auto& place) {
        const double from = kiloHertz(scale, static_cast<double>(axis.first()) - 0.5) / 1000.0;
        const double to = kiloHertz(scale, static_cast<double>(axis.last()) + 0.5) / 1000.0;
        for (const double mhz : ticks(from, to, std::max(pixels / spacing, 1))) {
            const double position =
                (mhz * 1000.0 - static_cast<double>(scale.start)) / static_cast<double>(scale.step);
            place(position - static_cast<double>(axis.first()) + 0.5, NumberText(mhz));
        }
    };
    const double across = static_cast<double>(frame.x.positions());
    axisTicks(ascending(f1Sweep(p)), frame.x, area.width(), 96,
              [&](double share, const QString& label) {
                  const int x = area.left() + static_cast<int>(share * area.width() / across);
                  painter.drawLine(x, area.bottom() + 1, x, area.bottom() + 5);
                  const int w = metrics.horizontalAdvance(label);
                  painter.drawText(x - w / 2, area.bottom() + 6 + metrics.ascent(), label);
              });
    const double up = static_cast<double>(frame.y.positions());
    axisTicks(kind_.yScale(p), frame.y, area.height(), 48, [&](double share, const QString& label) {
        const int y = area.top() + area.height() - static_cast<int>(share * area.height() / up);
        painter.drawLine(area.left() - 6, y, area.left() - 2, y);
        const int w = metrics.horizontalAdvance(label);
        painter.drawText(area.left() - 8 - w, y + metrics.ascent() / 2, label);
    });
    painter.drawText(
        QRect(area.left(), area.bottom() + 8 + metrics.height(), area.width(), metrics.height()),
        Qt::AlignHCenter, QStringLiteral("F1, МГц"));
    painter.drawText(QPoint(4, area.top() - 8), kind_.yName + QStringLiteral(", МГц"));
}

void RasterView::paintLegend(QPainter& painter, const QRect& area) const {
    const QFontMetrics metrics = painter.fontMetrics();
    const int x = area.right() + 16;
    int y = area.top();
    painter.setPen(kAxisColour);
    painter.drawText(x, y + metrics.ascent(), QStringLiteral("Порядок"));
    y += metrics.height() + 6;
    const int box = 14;
    const auto entry = [&](QRgb colour, const QString& label) {
        painter.setPen(kAxisColour);
        painter.setBrush(QColor::fromRgba(colour));
        painter.drawRect(x, y, box, box);
        painter.drawText(x + box + 8, y + (box + metrics.ascent()) / 2 - 1, label);
        y += box + 6;
    };
    for (const OrderScale::Entry& e : shown_->scale.entries()) {
        entry(e.colour, e.label());
    }
    entry(OrderScale::kBlank, QStringLiteral("нет"));
}

}  // namespace volnoris
