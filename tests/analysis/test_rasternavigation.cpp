// What a raster view does with the pointer and its axes, without widgets: the cell under
// a pixel, zoom into a rectangle, the wheel, panning within the limits, the gestures a
// press, moves and a release make, and the axis ticks.

#include <QTest>
#include <vector>

#include "analysis/core/axisticks.h"
#include "analysis/core/rasternavigation.h"

using namespace volnoris;
using namespace volnoris::combination;

namespace {

using Kind = PlotGesture::Step::Kind;

// A 300-position by 200-position view in a 150 x 100 pixel area: two positions a pixel.
const RasterFrame kFrame{RasterAxis(1000, 1299, 150), RasterAxis(-100, 99, 100)};
const QRect kArea(72, 28, 150, 100);
const AxisRanges kLimits{{0, 9999}, {-500, 499}};

}  // namespace

Q_DECLARE_METATYPE(PositionRange)
Q_DECLARE_METATYPE(AxisRanges)
Q_DECLARE_METATYPE(std::vector<double>)

class RasterNavigationTest : public QObject {
    Q_OBJECT

private slots:
    void withinMovesIntoTheLimits_data();
    void withinMovesIntoTheLimits();
    void cellsAndPixelsAgree();
    void zoomIntoARectangle_data();
    void zoomIntoARectangle();
    void wheelKeepsThePositionUnderThePointer();
    void panStaysWithinTheLimits();
    void gestures();
    void tickValues_data();
    void tickValues();
    void ticksSitAtTheirPositions();
};

void RasterNavigationTest::withinMovesIntoTheLimits_data() {
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<PositionRange>("expected");
    QTest::newRow("inside") << qint64{10} << qint64{5} << PositionRange{10, 14};
    QTest::newRow("below") << qint64{-3} << qint64{5} << PositionRange{0, 4};
    QTest::newRow("above") << qint64{98} << qint64{5} << PositionRange{95, 99};
    QTest::newRow("wider than the limits") << qint64{-50} << qint64{500} << PositionRange{0, 99};
    QTest::newRow("empty becomes one") << qint64{7} << qint64{0} << PositionRange{7, 7};
}

void RasterNavigationTest::withinMovesIntoTheLimits() {
    QFETCH(qint64, first);
    QFETCH(qint64, size);
    QFETCH(PositionRange, expected);
    QCOMPARE(within({0, 99}, first, size), expected);
}

void RasterNavigationTest::cellsAndPixelsAgree() {
    const PlotMapping mapping(kFrame, kArea);
    for (int column = 0; column < kFrame.x.cells(); ++column) {
        for (int row = 0; row < kFrame.y.cells(); row += 7) {
            const QRect rect = mapping.cellRect({column, row});
            QVERIFY(kArea.contains(rect));
            QCOMPARE(mapping.cellAt(rect.topLeft()), (RasterCell{column, row}));
            QCOMPARE(mapping.cellAt(rect.bottomRight()), (RasterCell{column, row}));
        }
    }
    // Row 0 at the bottom; nothing outside the area.
    QCOMPARE(mapping.cellAt(kArea.bottomLeft()), (RasterCell{0, 0}));
    QCOMPARE(mapping.cellAt(kArea.topRight()), (RasterCell{149, 99}));
    QCOMPARE(mapping.cellAt(kArea.topLeft() - QPoint(1, 0)), std::nullopt);
    QCOMPARE(mapping.cellAt(kArea.bottomRight() + QPoint(0, 1)), std::nullopt);
    // The pixel rows of the lowest position's lower edge and the highest's upper edge.
    QCOMPARE(mapping.yPixel(-100.5), double(kArea.top() + kArea.height()));
    QCOMPARE(mapping.yPixel(99.5), double(kArea.top()));
}

void RasterNavigationTest::zoomIntoARectangle_data() {
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<AxisRanges>("expected");
    // Pixels 10..19 across hold positions 1020..1039; rows 80..89 from the top (10..19
    // from the bottom) hold positions -80..-61.
    QTest::newRow("both axes") << QRect(kArea.left() + 10, kArea.top() + 80, 10, 10)
                               << AxisRanges{{1020, 1039}, {-80, -61}};
    QTest::newRow("a thin rectangle keeps y") << QRect(kArea.left() + 10, kArea.top() + 80, 10, 2)
                                              << AxisRanges{{1020, 1039}, {-100, 99}};
    QTest::newRow("a thin rectangle keeps x") << QRect(kArea.left() + 10, kArea.top() + 80, 3, 10)
                                              << AxisRanges{{1000, 1299}, {-80, -61}};
}

void RasterNavigationTest::zoomIntoARectangle() {
    QFETCH(QRect, pixels);
    QFETCH(AxisRanges, expected);
    QCOMPARE(PlotMapping(kFrame, kArea).zoomedInto(pixels, 4, kLimits), expected);
}

void RasterNavigationTest::wheelKeepsThePositionUnderThePointer() {
    const PlotMapping mapping(kFrame, kArea);
    // One notch towards you at the middle: 80 % of the width about the middle.
    const QPointF middle(kArea.left() + 75.0, kArea.top() + 50.0);
    QCOMPARE(mapping.wheeled(middle, 1, kLimits), (AxisRanges{{1030, 1269}, {-80, 79}}));
    // At the left edge, the left edge stays.
    const AxisRanges atLeft =
        mapping.wheeled(QPointF(kArea.left(), kArea.top() + 50.0), 1, kLimits);
    QCOMPARE(atLeft.x.first, 1000);
    // Away from you, no wider than the limits.
    QCOMPARE(mapping.wheeled(middle, -100, kLimits), kLimits);
    // A view of one position zooms in no further.
    const RasterFrame one{RasterAxis(5, 5, 1), RasterAxis(0, 0, 1)};
    QCOMPARE(PlotMapping(one, kArea).wheeled(middle, 3, kLimits), (AxisRanges{{5, 5}, {0, 0}}));
}

void RasterNavigationTest::panStaysWithinTheLimits() {
    const PlotMapping mapping(kFrame, kArea);
    // Dragged right and down by 10 pixels: the view moves to lower x and higher y.
    QCOMPARE(mapping.panned(QPoint(10, 10), kLimits), (AxisRanges{{980, 1279}, {-80, 119}}));
    QCOMPARE(mapping.panned(QPoint(100000, -100000), kLimits),
             (AxisRanges{{0, 299}, {-500, -301}}));
}

void RasterNavigationTest::gestures() {
    PlotGesture gesture(4);
    QCOMPARE(gesture.move({5, 5}).kind, Kind::Hover);
    // A press that stays within the drag distance is a click where it is released.
    gesture.press(PlotGesture::Button::Left, {10, 10});
    QVERIFY(!gesture.idle());
    QCOMPARE(gesture.move({12, 11}).kind, Kind::None);
    PlotGesture::Step step = gesture.release({12, 11});
    QCOMPARE(step.kind, Kind::Click);
    QCOMPARE(step.at, QPoint(12, 11));
    QVERIFY(gesture.idle());
    // Further, it drags a rectangle, even back within the distance, and zooms into it.
    gesture.press(PlotGesture::Button::Left, {10, 10});
    step = gesture.move({30, 25});
    QCOMPARE(step.kind, Kind::ZoomBand);
    QCOMPARE(step.band, QRect(QPoint(10, 10), QPoint(30, 25)));
    QCOMPARE(gesture.move({11, 11}).kind, Kind::ZoomBand);
    step = gesture.release({40, 20});
    QCOMPARE(step.kind, Kind::Zoom);
    QCOMPARE(step.band, QRect(QPoint(10, 10), QPoint(40, 20)));
    // The pan button drags by the moves since the last one; its release does nothing.
    gesture.press(PlotGesture::Button::Pan, {10, 10});
    step = gesture.move({15, 8});
    QCOMPARE(step.kind, Kind::Pan);
    QCOMPARE(step.by, QPoint(5, -2));
    QCOMPARE(gesture.move({16, 8}).by, QPoint(1, 0));
    QCOMPARE(gesture.release({16, 8}).kind, Kind::None);
    // Another button starts nothing.
    gesture.press(PlotGesture::Button::Other, {10, 10});
    QVERIFY(gesture.idle());
    QCOMPARE(gesture.release({10, 10}).kind, Kind::None);
}

void RasterNavigationTest::tickValues_data() {
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<int>("most");
    QTest::addColumn<std::vector<double>>("expected");
    QTest::newRow("by 0.2") << 0.05 << 1.0 << 5 << std::vector<double>{0.2, 0.4, 0.6, 0.8, 1.0};
    QTest::newRow("by 5") << 849.9 << 880.1 << 7
                          << std::vector<double>{850, 855, 860, 865, 870, 875, 880};
    QTest::newRow("no finer than 1 kHz")
        << 69.9995 << 70.0025 << 100 << std::vector<double>{70.0, 70.001, 70.002};
    QTest::newRow("negative") << -3.0 << 3.0 << 3 << std::vector<double>{-2, 0, 2};
    QTest::newRow("no span") << 70.0 << 70.0 << 5 << std::vector<double>{};
    QTest::newRow("no room") << 0.0 << 1.0 << 0 << std::vector<double>{};
}

void RasterNavigationTest::tickValues() {
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(int, most);
    QFETCH(std::vector<double>, expected);
    const std::vector<double> values = volnoris::tickValues(low, high, most);
    QCOMPARE(values.size(), expected.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        QVERIFY2(qAbs(values[i] - expected[i]) < 1e-9, qPrintable(QString::number(values[i])));
    }
}

void RasterNavigationTest::ticksSitAtTheirPositions() {
    // F1 from 850 MHz by 0.2 MHz, positions 0..150, 480 pixels: five ticks at most.
    const std::vector<AxisTick> ticks =
        axisTicks(Sweep{850000, 200, 151}, RasterAxis(0, 150, 150), 480, 96);
    QCOMPARE(ticks.size(), std::size_t{4});
    QCOMPARE(ticks[1].label, QStringLiteral("860"));
    QCOMPARE(ticks[1].share, 50.5);
    QCOMPARE(ticks.front().label, QStringLiteral("850"));
    QCOMPARE(ticks.front().share, 0.5);  // the centre of position 0
    QCOMPARE(ticks.back().label, QStringLiteral("880"));
    QCOMPARE(ticks.back().share, 150.5);
}

QTEST_APPLESS_MAIN(RasterNavigationTest)
#include "test_rasternavigation.moc"
