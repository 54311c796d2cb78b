// The map and the chart tabs of the analysis window, driven as the user drives them: the
// pixels of known cells, the tool tip of a cell, a click to its first line, zoom, pan and
// back, the order limit and saving both image formats.

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QXmlStreamReader>
#include <QtTest>
#include <algorithm>
#include <limits>
#include <memory>
#include <set>

#include "analysis/analysiswindow.h"
#include "analysis/filtertable.h"
#include "analysis/mixertablewindow.h"
#include "analysis/rasterview.h"
#include "analysis/spurchartview.h"
#include "analysis/windowsview.h"
#include "combination/engine/combinationsearch.h"
#include "combination/engine/spurchart.h"
#include "combination/engine/spurmap.h"
#include "common/core/numbertext.h"
#include "tests/support/paintedcolours.h"
#include "tests/support/recordingfeedback.h"
#include "tests/support/smallfilesystem.h"
#include "tests/support/widgettestmain.h"

using namespace volnoris;
using namespace volnoris::combination;
using volnoris::testing::paintedContrast;
using volnoris::testing::paintedImage;
using volnoris::testing::RecordingFeedback;

namespace {

// The panel's default search: 21 lines, orders 17 and 19, one grid point per map cell.
SearchParameters defaults(std::int32_t step = 200) {
    SearchParameters p = volnoris::combination::startParameters();
    p.freq1Step = p.freq2Step = step;
    return p;
}

std::shared_ptr<const CombinationSearch> searched(const SearchParameters& p) {
    auto search = std::make_shared<CombinationSearch>(p);
    search->run();
    return search;
}

QColor pixel(const RasterView* view, QPoint at) {
    return view->plot()->grab().toImage().pixelColor(at);
}

}  // namespace

class SpurViewsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mapPaintsCellsByLowestOrder();
    void orderLimitBlanksHigherOrders();
    void hoverNamesTheCellsPairs();
    void clickSelectsTheCellsFirstLine();
    void zoomPanAndBack();
    void savesPngAndSvg();
    void saveFailureIsReported();
    void replacingAsksAboutTheFileWritten_data();
    void replacingAsksAboutTheFileWritten();
    void saveOnAFullDisk_data();
    void saveOnAFullDisk();
    void chartShowsBandsOverTheShadedOutputBand();
    void followsTheSearch();
    void chartDrawsEveryProductInView();
    void textsStandOutFromTheirBackground();
    void mapColoursByLevel();
    void thresholdKeepsStrongComponents();
    void toolTipGivesEachPairsLevelInTheCell();
    void chartColoursBandsByLevel();
    void toolTipCountsTheAdmittedLines();

private:
    RasterView* show(const char* name);
    void waitForRaster(RasterView* view);
    QPoint centreOf(const RasterView* view, RasterView::Cell cell) const {
        return view->cellRect(cell).center();
    }
    // The cell of grid point (F1, F2), kHz, in the map on show.
    RasterView::Cell mapCellOf(const RasterView* map, std::int64_t f1, std::int64_t f2) const {
        const SearchGrid& grid = window_->search()->grid();
        const Sweep x = ascending(grid.f1());
        const Sweep y = ascending(grid.f2());
        const RasterFrame& frame = map->raster()->frame();
        return {frame.x.cellOf((f1 - x.start) / x.step), frame.y.cellOf((f2 - y.start) / y.step)};
    }

    // The mixer's table: T(8, 9) for the order-17 pair (-8, 9), T(9, 10) for both order-19
    // pairs when given; the drive is the reference one, so a level is -T.
    void setTable(std::optional<double> order17, std::optional<double> order19) {
        SpurTable table(16, 16);
        table.set(8, 9, order17);
        table.set(9, 10, order19);
        window_->mixerTable()->setTable(table);
    }
    void colourBy(RasterView* view, const char* what) {
        view->colouring()->setCurrentText(QString::fromUtf8(what));
        waitForRaster(view);
    }

    std::unique_ptr<RecordingFeedback> feedback_;
    std::unique_ptr<AnalysisWindow> window_;
};

namespace {

// The colours a cell's pixels show, inside its edges.
std::set<QRgb> cellColours(const RasterView* view, QRect cell) {
    const QImage image = view->plot()->grab().toImage();
    std::set<QRgb> colours;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            colours.insert(image.pixel(x, y) | 0xff000000);
        }
    }
    return colours;
}

const std::set<QRgb> kHatch{RasterView::kUnknownInk, RasterView::kUnknownGround};

}  // namespace

void SpurViewsTest::init() {
    feedback_ = std::make_unique<RecordingFeedback>();
    window_ = std::make_unique<AnalysisWindow>(*feedback_);
    window_->resize(1000, 700);
    window_->setSearch(searched(defaults()));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void SpurViewsTest::cleanup() {
    window_.reset();
    feedback_.reset();
}

RasterView* SpurViewsTest::show(const char* name) {
    auto* view = window_->findChild<RasterView*>(QString::fromLatin1(name));
    window_->tabs()->setCurrentWidget(view);
    waitForRaster(view);
    return view;
}

void SpurViewsTest::waitForRaster(RasterView* view) {
    QTRY_VERIFY(view->raster() != nullptr && !view->isComputing());
}

void SpurViewsTest::mapPaintsCellsByLowestOrder() {
    RasterView* map = show("SpurMap");
    QCOMPARE(window_->tabs()->tabText(window_->tabs()->indexOf(map)),
             QStringLiteral("Карта F1 × F2"));
    // One cell per grid point: every line's cell takes its order's colour, the lowest
    // order the darkest end of the scale.
    QCOMPARE(map->raster()->frame().x.cells(), 151);
    QCOMPARE(map->scale().colour(17), qRgb(0x44, 0x01, 0x54));
    const CombinationSearch& search = *window_->search();
    for (std::int64_t i = 0; i < search.hitCount(); ++i) {
        const Component c = search.component(i);
        const RasterView::Cell cell = mapCellOf(map, c.freq1, c.freq2);
        QCOMPARE(map->raster()->order(cell.column, cell.row), c.order);
        QCOMPARE(pixel(map, centreOf(map, cell)), QColor(map->scale().colour(c.order)));
    }
    // Spur-free settings stay blank: the corner F1 850, F2 810 and its neighbour.
    const RasterView::Cell corner = mapCellOf(map, 850000, 810000);
    QCOMPARE(pixel(map, centreOf(map, corner)), QColor(Qt::white));
    QCOMPARE(pixel(map, centreOf(map, mapCellOf(map, 860200, 781000))), QColor(Qt::white));
}

void SpurViewsTest::orderLimitBlanksHigherOrders() {
    RasterView* map = show("SpurMap");
    const QPoint order19 = centreOf(map, mapCellOf(map, 860000, 781000));
    const QPoint order17 = centreOf(map, mapCellOf(map, 869200, 780400));
    QTest::keyClicks(window_->findChild<QLineEdit*>(QStringLiteral("MaxOrder")),
                     QStringLiteral("18"));
    QTRY_COMPARE(pixel(map, order19), QColor(Qt::white));
    waitForRaster(map);
    QCOMPARE(pixel(map, order17), QColor(map->scale().colour(17)));
    QCOMPARE(map->scale().entries().size(), std::size_t{2});  // 17 and 18
}

void SpurViewsTest::hoverNamesTheCellsPairs() {
    RasterView* map = show("SpurMap");
    QTest::mouseMove(map->plot(), centreOf(map, mapCellOf(map, 860000, 781000)));
    QTRY_COMPARE(map->cellText(), QStringLiteral("F1: 860 МГц\nF2: 781 МГц\nFвых: 70 МГц\n"
                                                 "Гарм1=-9 | Гарм2= 10 | Порядок= 19 | Строк: 1"));
    QTest::mouseMove(map->plot(), centreOf(map, mapCellOf(map, 850000, 810000)));
    QTRY_COMPARE(map->cellText(),
                 QStringLiteral("F1: 850 МГц\nF2: 810 МГц\nКомбинационных компонентов нет"));

    // Cells of several grid points name their spans and count each pair's lines there.
    window_->setSearch(searched(defaults(10)));
    waitForRaster(map);
    QVERIFY(map->raster()->frame().x.cells() < 3001);
    const RasterView::Cell cell = mapCellOf(map, 870000, 790000);
    const PositionRange f1 = map->raster()->frame().x.positionsOf(cell.column);
    QVERIFY(f1.size() > 1);
    QTest::mouseMove(map->plot(), centreOf(map, cell));
    QTRY_VERIFY(map->cellText().startsWith(
        QStringLiteral("F1: %1 … %2 МГц\n")
            .arg(NumberText(static_cast<double>(850000 + f1.first * 10) / 1000.0),
                 NumberText(static_cast<double>(850000 + f1.last * 10) / 1000.0))));
    QVERIFY(
        map->cellText().contains(QStringLiteral("Гарм1=-9 | Гарм2= 10 | Порядок= 19 | Строк: ")));
    // Fвых spans the cell's lines, as a loop over every line finds it.
    const PositionRange f2 = map->raster()->frame().y.positionsOf(cell.row);
    const CombinationSearch& search = *window_->search();
    std::int64_t low = std::numeric_limits<std::int64_t>::max();
    std::int64_t high = std::numeric_limits<std::int64_t>::min();
    for (std::int64_t i = 0; i < search.hitCount(); ++i) {
        const Component c = search.component(i);
        if (c.freq1 >= 850000 + f1.first * 10 && c.freq1 <= 850000 + f1.last * 10 &&
            c.freq2 >= 780000 + f2.first * 10 && c.freq2 <= 780000 + f2.last * 10) {
            low = std::min(low, c.fout);
            high = std::max(high, c.fout);
        }
    }
    QVERIFY(low < high);
    QVERIFY2(map->cellText().contains(QStringLiteral("\nFвых: %1 … %2 МГц\n")
                                          .arg(NumberText(static_cast<double>(low) / 1000.0),
                                               NumberText(static_cast<double>(high) / 1000.0))),
             qPrintable(map->cellText()));
}

void SpurViewsTest::clickSelectsTheCellsFirstLine() {
    // Cells of several grid points and pairs: the first line is the lowest index among them.
    window_->setSearch(searched(defaults(10)));
    RasterView* map = show("SpurMap");
    const CombinationSearch& search = *window_->search();
    const RasterView::Cell cell = mapCellOf(map, 880000, 790000);
    std::optional<std::int64_t> first;
    for (std::int64_t i = search.hitCount() - 1; i >= 0; --i) {
        const Component c = search.component(i);
        if (mapCellOf(map, c.freq1, c.freq2) == cell) {
            first = i;
        }
    }
    QVERIFY(first.has_value());
    QSignalSpy requested(window_.get(), &AnalysisWindow::lineRequested);
    QTest::mouseClick(map->plot(), Qt::LeftButton, {}, centreOf(map, cell));
    QTRY_COMPARE(requested.count(), 1);
    QCOMPARE(requested.front().front().value<std::int64_t>(), *first);
    // A blank cell selects nothing.
    QTest::mouseClick(map->plot(), Qt::LeftButton, {},
                      centreOf(map, mapCellOf(map, 850000, 810000)));
    QTRY_VERIFY(map->cellText().endsWith(QStringLiteral("Комбинационных компонентов нет")));
    QCOMPARE(requested.count(), 1);
}

void SpurViewsTest::zoomPanAndBack() {
    window_->setSearch(searched(defaults(10)));
    RasterView* map = show("SpurMap");
    const RasterFrame full = map->raster()->frame();
    const CombinationSearch& search = *window_->search();
    // The wheel zooms about the pointer: the grid point under it stays under it.
    const Component line = search.component(search.hitCount() / 2);
    const RasterView::Cell before = mapCellOf(map, line.freq1, line.freq2);
    const QPoint at = centreOf(map, before);
    QWheelEvent wheel(at, map->plot()->mapToGlobal(at), {}, {0, 120 * 3}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(map->plot(), &wheel);
    waitForRaster(map);
    const RasterFrame zoomed = map->raster()->frame();
    QVERIFY(zoomed.x.positions() < full.x.positions() * 6 / 10);
    QVERIFY(zoomed.y.positions() < full.y.positions() * 6 / 10);
    const RasterView::Cell after = mapCellOf(map, line.freq1, line.freq2);
    QVERIFY((map->cellRect(after).center() - at).manhattanLength() <= 8);
    // Computed afresh, exactly: the line's cell has its order or a lower one.
    QVERIFY(map->raster()->order(after.column, after.row) != 0);
    QVERIFY(map->raster()->order(after.column, after.row) <= line.order);
    QCOMPARE(pixel(map, map->cellRect(after).center()),
             QColor(map->scale().colour(map->raster()->order(after.column, after.row))));

    // A rectangle dragged with the left button shows the grid points it covers.
    const QRect drag(centreOf(map, {10, 10}), centreOf(map, {40, 30}));
    const PositionRange xs{zoomed.x.positionsOf(10).first, zoomed.x.positionsOf(40).last};
    QTest::mousePress(map->plot(), Qt::LeftButton, {}, drag.topLeft());
    QTest::mouseMove(map->plot(), drag.center());
    QTest::mouseMove(map->plot(), drag.bottomRight());
    QTest::mouseRelease(map->plot(), Qt::LeftButton, {}, drag.bottomRight());
    waitForRaster(map);
    const RasterFrame boxed = map->raster()->frame();
    QVERIFY(std::abs(boxed.x.first() - xs.first) <= 1 + xs.size() / 30);
    QVERIFY(std::abs(boxed.x.last() - xs.last) <= 1 + xs.size() / 30);
    QVERIFY(boxed.y.first() >= zoomed.y.positionsOf(10).first - 1);

    // The right button drags the view along: to the right shows lower F1.
    const QPoint grab = map->plot()->rect().center();
    QTest::mousePress(map->plot(), Qt::RightButton, {}, grab);
    QTest::mouseMove(map->plot(), grab + QPoint(100, 0));
    QTest::mouseRelease(map->plot(), Qt::RightButton, {}, grab + QPoint(100, 0));
    waitForRaster(map);
    const RasterFrame panned = map->raster()->frame();
    QCOMPARE(panned.x.positions(), boxed.x.positions());
    QVERIFY(panned.x.first() < boxed.x.first());
    QCOMPARE(panned.y.range(), boxed.y.range());

    // A drag along F1 alone narrows F1 alone.
    QTest::mousePress(map->plot(), Qt::LeftButton, {}, grab);
    QTest::mouseMove(map->plot(), grab + QPoint(60, 1));
    QTest::mouseRelease(map->plot(), Qt::LeftButton, {}, grab + QPoint(60, 1));
    waitForRaster(map);
    QVERIFY(map->raster()->frame().x.positions() < panned.x.positions());
    QCOMPARE(map->raster()->frame().y.range(), panned.y.range());

    window_->findChild<QPushButton*>(QStringLiteral("SpurMapFullRange"))->click();
    waitForRaster(map);
    QCOMPARE(map->raster()->frame(), full);
}

void SpurViewsTest::savesPngAndSvg() {
    RasterView* map = show("SpurMap");
    const QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("map.png"));
    const QString svg = dir.filePath(QStringLiteral("map"));
    feedback_->scriptSaveAnswers({{png, 1}, {svg, 1}});
    auto* save = window_->findChild<QPushButton*>(QStringLiteral("SpurMapSave"));
    save->click();
    save->click();

    const QList<RecordingFeedback::Event>& events = feedback_->events();
    QCOMPARE(events.size(), 2);
    const UserFeedback::SaveQuestion question = events.front().save;
    QCOMPARE(question.title, QStringLiteral("Сохранить изображение"));
    QCOMPARE(question.suggestedName, QStringLiteral("Карта F1 x F2.png"));
    QCOMPARE(question.filters, QStringList({QStringLiteral("Изображение PNG (*.png)"),
                                            QStringLiteral("Рисунок SVG (*.svg)")}));

    // The name's own suffix wins over the filter; the picture is the plot's.
    const QImage image(png);
    QCOMPARE(image.size(), map->plot()->size());
    const QPoint order19 = centreOf(map, mapCellOf(map, 860000, 781000));
    QCOMPARE(image.pixelColor(order19), QColor(map->scale().colour(19)));
    QCOMPARE(image.pixelColor(centreOf(map, mapCellOf(map, 850000, 810000))), QColor(Qt::white));

    // A name without a suffix takes the chosen filter's.
    QFile file(svg + QStringLiteral(".svg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(QSvgRenderer(svg + QStringLiteral(".svg")).isValid());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // no temporary file left
}

void SpurViewsTest::saveFailureIsReported() {
    RasterView* chart = show("SpurChart");
    feedback_->scriptSaveAnswers(
        {{QStringLiteral("/nonexistent-folder/chart.png"), 0}, {QString(), 0}});
    auto* save = window_->findChild<QPushButton*>(QStringLiteral("SpurChartSave"));
    save->click();
    QCOMPARE(feedback_->events().front().save.suggestedName, QStringLiteral("Fвых(F1).png"));
    QCOMPARE(feedback_->transcript(),
             QStringList({QStringLiteral("beep"),
                          QStringLiteral("box:Volnoris:Не удалось сохранить изображение в файл\n"
                                         "/nonexistent-folder/chart.png")}));
    feedback_->clear();
    save->click();  // cancelled: nothing more
    QCOMPARE(feedback_->transcript(), QStringList());
    QVERIFY(chart->raster() != nullptr);
}

void SpurViewsTest::replacingAsksAboutTheFileWritten_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("written");
    QTest::newRow("PNG") << 0 << QStringLiteral("map.png");
    QTest::newRow("SVG") << 1 << QStringLiteral("map.svg");
}

// «map» is saved as map.png or map.svg: the question is about that file; a no goes back to
// the dialog, a yes replaces it.
void SpurViewsTest::replacingAsksAboutTheFileWritten() {
    QFETCH(int, filter);
    QFETCH(QString, written);
    show("SpurMap");
    const QTemporaryDir dir;
    const QString path = dir.filePath(written);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("earlier") == 7);
    }
    const QString question =
        QStringLiteral("box:Volnoris:Файл «%1» уже существует. Заменить его?").arg(written);
    auto* save = window_->findChild<QPushButton*>(QStringLiteral("SpurMapSave"));
    feedback_->scriptSaveAnswers({{dir.filePath(QStringLiteral("map")), filter}});
    feedback_->scriptAnswers({UserFeedback::Answer::Cancel});
    save->click();
    QCOMPARE(feedback_->transcript(), QStringList{question});
    QCOMPARE(feedback_->events().size(), 3);
    QCOMPARE(feedback_->events().last().save.suggestedName, path);
    QCOMPARE(QFileInfo(path).size(), 7);

    feedback_->clear();
    feedback_->scriptSaveAnswers({{dir.filePath(QStringLiteral("map")), filter}});
    save->click();
    QCOMPARE(feedback_->transcript(), QStringList{question});
    QVERIFY(filter == 0 ? !QImage(path).isNull() : QSvgRenderer(path).isValid());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
}

void SpurViewsTest::saveOnAFullDisk_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("filter");
    QTest::newRow("PNG") << QStringLiteral("map.png") << 0;
    QTest::newRow("SVG") << QStringLiteral("map.svg") << 1;
}

// No room for the picture: the user is told, and the earlier picture is whole.
void SpurViewsTest::saveOnAFullDisk() {
    QFETCH(QString, name);
    QFETCH(int, filter);
    volnoris::testing::SmallFileSystem disk;
    if (!disk.mounted()) {
        QSKIP(qPrintable(disk.whyNot()));
    }
    show("SpurMap");
    const QString path = disk.filePath(name);
    const QByteArray earlier("an earlier picture");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
    }
    QVERIFY(disk.leaveFree(0));
    feedback_->scriptSaveAnswers({{path, filter}});
    window_->findChild<QPushButton*>(QStringLiteral("SpurMapSave"))->click();
    QCOMPARE(feedback_->transcript(),
             QStringList(
                 {QStringLiteral("box:Volnoris:Файл «%1» уже существует. Заменить его?").arg(name),
                  QStringLiteral("beep"),
                  QStringLiteral("box:Volnoris:На диске не хватило места: файл «%1» не "
                                 "записан. Прежний файл с этим именем остался без "
                                 "изменений.")
                      .arg(name)}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), earlier);
    QCOMPARE(QDir(disk.filePath({})).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("filler"), name}));
}

void SpurViewsTest::chartShowsBandsOverTheShadedOutputBand() {
    RasterView* chart = show("SpurChart");
    const SearchParameters p = defaults();
    const RasterFrame frame = chart->raster()->frame();
    QCOMPARE(frame.y.range(), (PositionRange{69900 - 2000, 70100 + 2000}));
    // A band's cell at a line's F1 and Fout has the line's order or a lower one; F1 850
    // has no band, so the output band shows shaded there and blank above it.
    const auto cellAt = [&](std::int64_t f1, std::int64_t fout) {
        return RasterView::Cell{frame.x.cellOf((f1 - p.freq1Min) / p.freq1Step),
                                frame.y.cellOf(fout)};
    };
    const CombinationSearch& search = *window_->search();
    for (const std::int64_t i : {std::int64_t{0}, std::int64_t{11}, std::int64_t{20}}) {
        const Component c = search.component(i);
        const RasterView::Cell cell = cellAt(c.freq1, c.fout);
        const int order = chart->raster()->order(cell.column, cell.row);
        QVERIFY(order != 0 && order <= c.order);
        QCOMPARE(pixel(chart, centreOf(chart, cell)), QColor(chart->scale().colour(order)));
    }
    QCOMPARE(pixel(chart, centreOf(chart, cellAt(850000, 70000))), SpurChartView::kBandShade);
    QCOMPARE(pixel(chart, centreOf(chart, cellAt(850000, 71000))), QColor(Qt::white));

    // The pairs whose band crosses the cell, with their lines at the cell's F1.
    QTest::mouseMove(chart->plot(), centreOf(chart, cellAt(860000, 70000)));
    QTRY_VERIFY(chart->cellText().startsWith(QStringLiteral("F1: 860 МГц\nFвых: ")));
    QVERIFY(chart->cellText().contains(
        QStringLiteral("Гарм1=-9 | Гарм2= 10 | Порядок= 19 | Строк: 1")));
}

// An up-converter, F1 60-80 by 0.5, F2 2330-2430 by 1, band 2400-2500, viewed from 1400 to
// 3500 MHz: only (2, 1) has lines, yet (3, 1) at 2510-2670 and (-2, 1) at 2170-2310 fall in
// the view too. They are drawn, paler, and named as outside the band.
void SpurViewsTest::chartDrawsEveryProductInView() {
    const SearchParameters p{60000, 80000, 500, 2330000, 2430000, 1000, 10, 10, 2400000, 2500000};
    window_->setSearch(searched(p));
    RasterView* chart = show("SpurChart");
    const RasterFrame frame = chart->raster()->frame();
    QCOMPARE(frame.y.range(), (PositionRange{1400000, 3500000}));
    const auto cellAt = [&](std::int64_t f1, std::int64_t fout) {
        return RasterView::Cell{frame.x.cellOf((f1 - p.freq1Min) / p.freq1Step),
                                frame.y.cellOf(fout)};
    };
    const auto paler = [](QRgb c) {
        const auto toward = [](int v) { return 255 - (255 - v) * 2 / 5; };
        return QColor(toward(qRed(c)), toward(qGreen(c)), toward(qBlue(c)));
    };
    // At F1 70: (2, 1) in the band at 2480, (3, 1) above it at 2600, (-2, 1) below at 2240.
    QCOMPARE(pixel(chart, centreOf(chart, cellAt(70000, 2480000))),
             QColor(chart->scale().colour(3)));
    QCOMPARE(pixel(chart, centreOf(chart, cellAt(70000, 2600000))),
             paler(chart->scale().colour(4)));
    QCOMPARE(pixel(chart, centreOf(chart, cellAt(70000, 2240000))),
             paler(chart->scale().colour(3)));
    QTest::mouseMove(chart->plot(), centreOf(chart, cellAt(70000, 2600000)));
    QTRY_VERIFY(chart->cellText().startsWith(QStringLiteral("F1: 70 МГц\nFвых: ")));
    QVERIFY2(
        chart->cellText().contains(QStringLiteral("Гарм1= 3 | Гарм2= 1 | Порядок= 4 | вне полосы")),
        qPrintable(chart->cellText()));
    QTest::mouseMove(chart->plot(), centreOf(chart, cellAt(70000, 2480000)));
    QTRY_VERIFY(
        chart->cellText().contains(QStringLiteral("Гарм1= 2 | Гарм2= 1 | Порядок= 3 | Строк: ")));
    // The order limit holds for them too.
    window_->findChild<QLineEdit*>(QStringLiteral("MaxOrder"))->setText(QStringLiteral("3"));
    waitForRaster(chart);
    QCOMPARE(pixel(chart, centreOf(chart, cellAt(70000, 2600000))), QColor(Qt::white));
    QCOMPARE(pixel(chart, centreOf(chart, cellAt(70000, 2240000))),
             paler(chart->scale().colour(3)));
}

void SpurViewsTest::followsTheSearch() {
    RasterView* map = show("SpurMap");
    const auto* fullRange = window_->findChild<QPushButton*>(QStringLiteral("SpurMapFullRange"));
    // A new search shows its whole range at once.
    SearchParameters downward = defaults();
    std::swap(downward.freq2Min, downward.freq2Max);
    downward.freq2Step = -200;
    window_->setSearch(searched(downward));
    waitForRaster(map);
    QCOMPARE(map->raster()->frame().y.positions(), 151);
    // F2 runs downward, the map still upward: one row per F2 from 780 MHz up.
    const CombinationSearch& search = *window_->search();
    QCOMPARE(search.hitCount(), 21);
    for (std::int64_t i = 0; i < search.hitCount(); ++i) {
        const Component c = search.component(i);
        const RasterView::Cell cell = mapCellOf(map, c.freq1, c.freq2);
        QCOMPARE(cell.row, (c.freq2 - 780000) / 200);
        QCOMPARE(pixel(map, centreOf(map, cell)), QColor(map->scale().colour(c.order)));
    }

    window_->setSearch(nullptr);
    QTRY_VERIFY(map->raster() == nullptr);
    QVERIFY(!fullRange->isEnabled());
    QCOMPARE(map->findChild<QLabel*>(QStringLiteral("SpurMapStatus"))->text(),
             QStringLiteral("Результатов поиска пока нет"));

    SearchParameters empty = defaults();
    std::swap(empty.freq1Min, empty.freq1Max);  // runs away from its limit
    window_->setSearch(searched(empty));
    QCOMPARE(map->findChild<QLabel*>(QStringLiteral("SpurMapStatus"))->text(),
             QStringLiteral("Диапазон частот пуст: показывать нечего"));
    QVERIFY(map->raster() == nullptr);
}

// Every text of the window, on every tab, at 4.5 : 1 at least against what it is painted
// on, as painted; the plot's own texts too, before any search.
void SpurViewsTest::textsStandOutFromTheirBackground() {
    const auto verify = [](const QWidget* widget, const QString& text, int inset) {
        if (!widget->isVisible() || text.isEmpty() || widget->visibleRegion().isEmpty()) {
            return;
        }
        const QImage painted = paintedImage(widget);
        const double contrast =
            paintedContrast(painted.copy(painted.rect().adjusted(inset, inset, -inset, -inset)));
        QVERIFY2(
            contrast >= 4.5,
            qPrintable(
                QStringLiteral("%1 «%2»: %3 : 1").arg(widget->objectName(), text).arg(contrast)));
    };
    // A button's sample leaves its frame out, so that only its text stands against its face.
    const auto verifyLabels = [this, &verify] {
        for (const QLabel* label : window_->findChildren<QLabel*>()) {
            verify(label, label->text(), 0);
        }
        for (const QAbstractButton* button : window_->findChildren<QAbstractButton*>()) {
            verify(button, button->text(), 4);
        }
        for (QLineEdit* field : window_->findChildren<QLineEdit*>()) {
            if (field->text().isEmpty()) {
                verify(field, field->placeholderText(), 4);
            }
        }
    };
    for (int tab = 0; tab < window_->tabs()->count(); ++tab) {
        window_->tabs()->setCurrentIndex(tab);
        QTest::qWait(50);
        verifyLabels();
    }
    window_->setSearch(nullptr);
    window_->tabs()->setCurrentWidget(window_->findChild<QWidget*>(QStringLiteral("SpurMap")));
    verifyLabels();
    const QImage plot =
        window_->findChild<QWidget*>(QStringLiteral("SpurMapPlot"))->grab().toImage();
    QVERIFY(paintedContrast(plot) >= 4.5);
}

VOLNORIS_WIDGET_TEST_MAIN(SpurViewsTest)
#include "test_spurviews.moc"

// By level each cell takes its pair's level on the scale of dBc; a pair the table has no
// level for is hatched, never blank; the tool tip says the level. By order again, every pixel
// is as it was.
void SpurViewsTest::mapColoursByLevel() {
    RasterView* map = show("SpurMap");
    const QImage byOrder = map->plot()->grab().toImage();
    setTable(60, std::nullopt);
    colourBy(map, "уровень");
    QVERIFY(map->levelRaster() != nullptr);
    const LevelScale& scale = map->levelScale();
    QVERIFY(scale.hasUnknown());
    QCOMPARE(scale.buckets().size(), std::size_t{1});
    QCOMPARE(scale.buckets().front().label(), QStringLiteral("-60 … -59"));
    const QRgb level60 = RasterView::levelColour(scale, 0);
    const CombinationSearch& search = *window_->search();
    for (std::int64_t i = 0; i < search.hitCount(); ++i) {
        const Component c = search.component(i);
        const QRect cell = map->cellRect(mapCellOf(map, c.freq1, c.freq2));
        QCOMPARE(cellColours(map, cell), c.order == 17 ? std::set<QRgb>{level60} : kHatch);
    }
    QCOMPARE(pixel(map, centreOf(map, mapCellOf(map, 850000, 810000))), QColor(Qt::white));
    QTest::mouseMove(map->plot(), centreOf(map, mapCellOf(map, 869200, 780400)));
    QTRY_COMPARE(map->cellText(),
                 QStringLiteral("F1: 869.2 МГц\nF2: 780.4 МГц\nFвых: 70 МГц\nУровень: -60 дБн\n"
                                "Гарм1=-8 | Гарм2= 9 | Порядок= 17 | Строк: 1 | Уровень=-60 дБн"));
    QTest::mouseMove(map->plot(), centreOf(map, mapCellOf(map, 860000, 781000)));
    QTRY_VERIFY(map->cellText().contains(QStringLiteral("\nУровень: неизвестен\n")));
    QVERIFY(map->cellText().endsWith(QStringLiteral("Строк: 1 | Уровень= —")));

    // A level in the table for the order-19 pairs: stronger than the other, darker.
    setTable(60, 40);
    waitForRaster(map);
    QVERIFY(!map->levelScale().hasUnknown());
    const QRgb level40 = RasterView::levelColour(map->levelScale(), 0);
    QCOMPARE(pixel(map, centreOf(map, mapCellOf(map, 860000, 781000))), QColor(level40));
    QCOMPARE(pixel(map, centreOf(map, mapCellOf(map, 869200, 780400))),
             QColor(RasterView::levelColour(map->levelScale(), *map->levelScale().bucketOf(-60))));
    QVERIFY(map->levelScale().bucketOf(-60) > 0);

    colourBy(map, "порядок");
    QVERIFY(map->levelRaster() == nullptr);
    QVERIFY(map->plot()->grab().toImage() == byOrder);
}

// «Порог, дБн» keeps the pairs with lines at or above it, by order or by level, on the map
// and among what blocks a spur-free window; an unknown level is kept, and the count of the
// lines up to the order is of those admitted.
void SpurViewsTest::thresholdKeepsStrongComponents() {
    RasterView* map = show("SpurMap");
    const QPoint order17 = centreOf(map, mapCellOf(map, 869200, 780400));
    const QPoint order19 = centreOf(map, mapCellOf(map, 860000, 781000));
    auto* threshold = window_->findChild<QLineEdit*>(QStringLiteral("Threshold"));
    auto* orderLines = window_->findChild<QLabel*>(QStringLiteral("MaxOrderLines"));
    window_->findChild<QLineEdit*>(QStringLiteral("MaxOrder"))->setText(QStringLiteral("19"));
    QTRY_COMPARE(orderLines->text(), QStringLiteral("Строк до порядка 19: 21"));
    setTable(60, 40);
    threshold->setText(QStringLiteral("-50"));
    waitForRaster(map);
    QCOMPARE(pixel(map, order17), QColor(Qt::white));
    QCOMPARE(pixel(map, order19), QColor(map->scale().colour(19)));
    QTRY_COMPARE(orderLines->text(), QStringLiteral("Строк до порядка 19 не ниже -50 дБн: 14"));
    colourBy(map, "уровень");
    QCOMPARE(pixel(map, order17), QColor(Qt::white));
    QCOMPARE(pixel(map, order19), QColor(RasterView::levelColour(map->levelScale(), 0)));
    // Unknown blocks wherever a threshold applies.
    setTable(60, std::nullopt);
    waitForRaster(map);
    QCOMPARE(cellColours(map, map->cellRect(map->cellAt(order19).value())), kHatch);
    QCOMPARE(pixel(map, order17), QColor(Qt::white));
    QTRY_COMPARE(orderLines->text(), QStringLiteral("Строк до порядка 19 не ниже -50 дБн: 14"));
    threshold->setText(QStringLiteral("-70"));
    waitForRaster(map);
    QCOMPARE(pixel(map, order17), QColor(RasterView::levelColour(map->levelScale(), 0)));
    QTRY_COMPARE(orderLines->text(), QStringLiteral("Строк до порядка 19 не ниже -70 дБн: 21"));

    // The windows: at -50 dBc the order-17 pair blocks no setting, the order-19 ones do.
    setTable(60, 40);
    threshold->setText(QStringLiteral("-50"));
    auto* windows = window_->windows();
    window_->tabs()->setCurrentWidget(windows);
    QTRY_VERIFY(windows->result() != nullptr && !windows->isComputing());
    const auto blocksAtOrder = [&](int order) {
        const std::vector<Blocker>& blockers = windows->result()->profile.blockers;
        return std::any_of(blockers.begin(), blockers.end(),
                           [order](const Blocker& b) { return b.blocks() && b.order() == order; });
    };
    QVERIFY(!blocksAtOrder(17));
    QVERIFY(blocksAtOrder(19));
    threshold->clear();
    QTRY_COMPARE(orderLines->text(), QStringLiteral("Строк до порядка 19: 21"));
    QTRY_VERIFY(windows->result() != nullptr && !windows->isComputing() && blocksAtOrder(17));
}

// With a signal filter the order-19 pair's lines weaken as F1 rises: 0 dB up to 861 MHz, then
// 1 dB a MHz, nine times over for the 9th harmonic. Under -55 dBc its line at 862 MHz
// (-49 dBc) is named with that level, not the pair's -40 dBc, and the cell of its line at
// 864 MHz (-67 dBc) names no pair, as the raster leaves it blank.
void SpurViewsTest::toolTipGivesEachPairsLevelInTheCell() {
    RasterView* map = show("SpurMap");
    setTable(60, 40);
    window_->mixerTable()->signalFilter()->setTable({{{861, 0}, {869, 8}}});
    window_->findChild<QLineEdit*>(QStringLiteral("Threshold"))->setText(QStringLiteral("-55"));
    colourBy(map, "уровень");
    const RasterView::Cell weaker = mapCellOf(map, 862000, 782800);
    const RasterView::Cell below = mapCellOf(map, 864000, 784600);
    QCOMPARE(map->levelRaster()->level(weaker.column, weaker.row), std::optional<double>(-49));
    QVERIFY(!map->levelRaster()->holdsPair(below.column, below.row));
    QTest::mouseMove(map->plot(), centreOf(map, weaker));
    QTRY_COMPARE(map->cellText(),
                 QStringLiteral("F1: 862 МГц\nF2: 782.8 МГц\nFвых: 70 МГц\nУровень: -49 дБн\n"
                                "Гарм1=-9 | Гарм2= 10 | Порядок= 19 | Строк: 1 | Уровень=-49 дБн"));
    QTest::mouseMove(map->plot(), centreOf(map, below));
    QTRY_COMPARE(map->cellText(),
                 QStringLiteral("F1: 864 МГц\nF2: 784.6 МГц\nКомбинационных компонентов нет"));
}

// The chart by level: each pair's band under its level, the products without lines pale.
void SpurViewsTest::chartColoursBandsByLevel() {
    RasterView* chart = show("SpurChart");
    const SearchParameters p = defaults();
    setTable(60, std::nullopt);
    colourBy(chart, "уровень");
    const RasterFrame frame = chart->raster()->frame();
    const auto cellAt = [&](std::int64_t f1, std::int64_t fout) {
        return RasterView::Cell{frame.x.cellOf((f1 - p.freq1Min) / p.freq1Step),
                                frame.y.cellOf(fout)};
    };
    // At F1 860 only (-9, 10) reaches 70 MHz: unknown, hatched.
    QCOMPARE(cellColours(chart, chart->cellRect(cellAt(860000, 70000))), kHatch);
    QCOMPARE(chart->levelRaster()->level(cellAt(860000, 70000).column, cellAt(860000, 70000).row),
             std::nullopt);
    QTest::mouseMove(chart->plot(), centreOf(chart, cellAt(860000, 70000)));
    QTRY_VERIFY(chart->cellText().contains(QStringLiteral("\nУровень: неизвестен\n")));
    // At F1 870 the order-17 band crosses the order-19 one and is stronger; at 860 the
    // order-19 band, now known and weaker, is alone.
    setTable(60, 80);
    waitForRaster(chart);
    const LevelScale& scale = chart->levelScale();
    QCOMPARE(pixel(chart, centreOf(chart, cellAt(870000, 70000))),
             QColor(RasterView::levelColour(scale, *scale.bucketOf(-60))));
    QCOMPARE(pixel(chart, centreOf(chart, cellAt(860000, 70000))),
             QColor(RasterView::levelColour(scale, *scale.bucketOf(-80))));
    QVERIFY(scale.bucketOf(-60) < scale.bucketOf(-80));
}

// Over a 60-80 MHz band the order-19 pair has 11 lines at F1 862 MHz, Fout 60 to 80 MHz by 2;
// an output filter of 1 dB a MHz above 60 MHz leaves those up to 70 MHz at or above -51 dBc.
// The chart's tool tip counts those 6, not all 11.
void SpurViewsTest::toolTipCountsTheAdmittedLines() {
    SearchParameters p = defaults();
    p.foutMin = 60000;
    p.foutMax = 80000;
    window_->setSearch(searched(p));
    RasterView* chart = show("SpurChart");
    setTable(60, 40);
    window_->mixerTable()->outputFilter()->setTable({{{60, 0}, {80, 20}}});
    window_->findChild<QLineEdit*>(QStringLiteral("Threshold"))->setText(QStringLiteral("-51"));
    waitForRaster(chart);
    const RasterFrame& frame = chart->raster()->frame();
    const RasterView::Cell cell{frame.x.cellOf((862000 - p.freq1Min) / p.freq1Step),
                                frame.y.cellOf(65000)};
    QCOMPARE(frame.x.positionsOf(cell.column).size(), std::int64_t{1});
    QTest::mouseMove(chart->plot(), centreOf(chart, cell));
    QTRY_VERIFY(chart->cellText().startsWith(QStringLiteral("F1: 862 МГц\n")));
    QVERIFY2(chart->cellText().contains(
                 QStringLiteral("\nГарм1=-9 | Гарм2= 10 | Порядок= 19 | Строк: 6 | Уровень=")),
             chart->cellText().toUtf8().constData());
    // Without the threshold every line counts.
    window_->findChild<QLineEdit*>(QStringLiteral("Threshold"))->clear();
    waitForRaster(chart);
    QTest::mouseMove(chart->plot(), centreOf(chart, cell) + QPoint(1, 0));
    QTRY_VERIFY2(chart->cellText().contains(
                     QStringLiteral("\nГарм1=-9 | Гарм2= 10 | Порядок= 19 | Строк: 11")),
                 chart->cellText().toUtf8().constData());
}
