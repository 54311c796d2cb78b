// «Все продукты» in the summary through the real widgets: the rows of what the search panel
// leaves out (the harmonics of one input alone, the order-2 products other than the wanted
// one) against the plain loops over every harmonic and grid point, with their marks and
// levels; the search's own rows and counts as they were.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <utility>

#include "analysis/analysiswindow.h"
#include "analysis/filtertable.h"
#include "analysis/mixertablewindow.h"
#include "analysis/rasterview.h"
#include "analysis/summarymodel.h"
#include "analysis/summaryview.h"
#include "combination/engine/combinationsearch.h"
#include "tests/support/recordingfeedback.h"
#include "tests/support/widgettestmain.h"

using namespace volnoris;
using namespace volnoris::combination;
using volnoris::testing::RecordingFeedback;

namespace {

// F1 100..110 by 0.5, F2 30..40 by 0.5, harmonics 3, band 20..80 MHz: F1 − F2, 2·F2 and
// F1 − 2·F2 fall in the band, 3·F2 at its top edge.
SearchParameters smallSearch() {
    // Frequencies are in kHz, so 100'000 is 100 MHz. Each input takes 21 values, from (110'000 −
    // 100'000) / 500 + 1, which gives 441 grid points.
    SearchParameters p;
    p.freq1Min = 100'000;
    p.freq1Max = 110'000;
    p.freq1Step = 500;
    p.freq2Min = 30'000;
    p.freq2Max = 40'000;
    p.freq2Step = 500;
    p.harm1Max = p.harm2Max = 3;
    // Both edges count as inside. F1 − F2 and 2·F2 each span exactly 60..80 MHz, so their highest
    // points lie on the upper edge and test that it is included.
    p.foutMin = 20'000;
    p.foutMax = 80'000;
    return p;
}

// What one left-out row must show. The level is the strongest over the pair's lines in the band,
// and empty when levels are off or the level is unknown.
struct Expected {
    PairSummary summary;
    QString mark;
    std::optional<double> level;
};

// Every product of the grid the search does not list, pair by pair, worked out plainly.
std::map<std::pair<int, int>, Expected> leftOutByLoops(const SearchParameters& p,
                                                       const LevelModel& model, bool levels) {
    std::map<std::pair<int, int>, Expected> pairs;
    const MixerHarmonics wanted = wantedHarmonics(model.wanted);
    for (int h1 = -p.harm1Max; h1 <= p.harm1Max; ++h1) {
        for (int h2 = -p.harm2Max; h2 <= p.harm2Max; ++h2) {
            // True when exactly one harmonic is zero. For (0, 0) both this and secondOrder are
            // false, so that pair is skipped below.
            const bool oneInput = (h1 == 0) != (h2 == 0);
            const bool secondOrder = std::abs(h1) == 1 && std::abs(h2) == 1;
            // With harmonics up to 3 there are 12 one-input pairs and 4 of order 2. Taking away a
            // wanted order-2 product leaves 15 candidates, and the band check below drops those
            // that never reach the band.
            if ((!oneInput && !secondOrder) || (h1 == wanted.m && h2 == wanted.n)) {
                continue;
            }
            // The marks depend on which input is the signal, so the pair is first turned into
            // mixer terms. The pair (0, 2) is an oscillator harmonic when F1 is the signal and a
            // signal harmonic when F2 is. The image is compared in F1 and F2 terms instead, as
            // wanted is.
            const MixerHarmonics mixer = mixerHarmonics(model.signal, h1, h2);
            const QString mark = mixer.n == 0 ? QStringLiteral("гармоника сигнала")
                                 : mixer.m == 0 ? QStringLiteral("гармоника гетеродина")
                                 : h1 == -wanted.m && h2 == -wanted.n ? QStringLiteral("зеркальный")
                                                                      : QString();
            // The grid gives F1 by index, so a sweep from 110 MHz down works as well. A plain loop
            // up to freq1Max would end at once there. F2 rises in every data row, so it can use
            // such a loop.
            const SearchGrid grid(p);
            for (std::int64_t i = 0; i < grid.f1().count; ++i) {
                const auto f1 = static_cast<std::int32_t>(grid.f1().at(i));
                for (std::int32_t f2 = p.freq2Min; f2 <= p.freq2Max; f2 += p.freq2Step) {
                    // Widened to 64 bits before multiplying. For (1, −1) at 105 and 33 MHz this
                    // gives 72'000, inside the band.
                    const std::int64_t fout = std::int64_t{h1} * f1 + std::int64_t{h2} * f2;
                    if (fout < p.foutMin || fout > p.foutMax) {
                        continue;
                    }
                    const Component c{fout, f1, f2, h1, h2, std::abs(h1) + std::abs(h2)};
                    const std::optional<double> level =
                        levels ? componentLevel(model, c) : std::nullopt;
                    // An entry is made only at the first point inside the band. A pair that never
                    // enters the band therefore has none, and the comparison of sizes in the test
                    // relies on this.
                    auto [at, fresh] = pairs.try_emplace({h1, h2});
                    Expected& e = at->second;
                    PairSummary& s = e.summary;
                    if (fresh) {
                        // The line count starts at 0 because the increment below also runs for
                        // this first point. The ranges start at the point itself, so the min and
                        // max calls need no special start values.
                        s.span = {h1, h2, c.order, -1, 0};
                        s.foutMin = s.foutMax = fout;
                        s.freq1Min = s.freq1Max = f1;
                        s.freq2Min = s.freq2Max = f2;
                        e.mark = mark;
                        e.level = level;
                    }
                    ++s.span.lines;
                    s.foutMin = std::min(s.foutMin, fout);
                    s.foutMax = std::max(s.foutMax, fout);
                    s.freq1Min = std::min(s.freq1Min, f1);
                    s.freq1Max = std::max(s.freq1Max, f1);
                    s.freq2Min = std::min(s.freq2Min, f2);
                    s.freq2Max = std::max(s.freq2Max, f2);
                    // The first point decides whether the pair has a level at all. An empty one
                    // stays empty, and later unknown points do not lower a known one.
                    if (e.level && level) {
                        e.level = std::max(*e.level, *level);
                    }
                }
            }
        }
    }
    return pairs;
}

}  // namespace

class AllProductsTest : public QObject {
    Q_OBJECT
private slots:
    void summaryListsTheLeftOut_data();
    void summaryListsTheLeftOut();
    void mapDrawsTheLeftOut();
};

void AllProductsTest::summaryListsTheLeftOut_data() {
    QTest::addColumn<int>("signal");  // 0: F1, 1: F2
    QTest::addColumn<int>("wanted");  // as the choices list them
    QTest::addColumn<bool>("levels");
    QTest::addColumn<bool>("filters");
    QTest::addColumn<bool>("downwards");  // F1 swept from 110 MHz down
    // The one row without a level table, and so the one where the search's pairs are compared in
    // full with those noted before.
    QTest::newRow("F1 − F2 wanted, no table") << 0 << 0 << false << false << false;
    QTest::newRow("F2 − F1 wanted: F1 − F2 the image") << 0 << 1 << true << false << false;
    QTest::newRow("F2 the signal, filters") << 1 << 0 << true << true << false;
    QTest::newRow("F1 swept downwards, filters") << 0 << 0 << true << true << true;
}

void AllProductsTest::summaryListsTheLeftOut() {
    QFETCH(int, signal);
    QFETCH(int, wanted);
    QFETCH(bool, levels);
    QFETCH(bool, filters);
    QFETCH(bool, downwards);
    RecordingFeedback feedback;
    AnalysisWindow window(feedback);
    SearchParameters p = smallSearch();
    // Swapping the ends without turning the step's sign would leave a sweep that never reaches its
    // end.
    if (downwards) {
        std::swap(p.freq1Min, p.freq1Max);
        p.freq1Step = -p.freq1Step;
    }
    auto search = std::make_shared<CombinationSearch>(p);
    search->run();
    window.setSearch(search);
    window.show();
    SummaryModel* model = window.summary()->model();
    // The summary is counted after the window gets the search, so rows and status text are read
    // only once the count is done. They are the reference for the checks after the click.
    QTRY_VERIFY(model->isCounted());
    const int searchRows = model->rowCount();
    QVERIFY(searchRows >= 2);
    std::vector<PairSummary> before;
    for (int r = 0; r < searchRows; ++r) {
        before.push_back(model->pairAt(r));
    }
    const QString status = window.findChild<QLabel*>(QStringLiteral("SummaryStatus"))->text();

    MixerTableWindow* table = window.mixerTable();
    table->findChild<QComboBox*>(QStringLiteral("SignalInput"))->setCurrentIndex(signal);
    // The products follow «по полосе» in the box.
    table->findChild<QComboBox*>(QStringLiteral("WantedProduct"))->setCurrentIndex(wanted + 1);
    if (levels) {
        SpurTable spurs;
        for (int m = 0; m <= 2; ++m) {
            for (int n = 0; n <= 3; ++n) {
                // The twelve values all differ, so a level taken from the wrong cell shows up. For
                // example (1, 2) is 29 and (2, 1) is 32.
                spurs.set(m, n, 10.0 * m + 7.0 * n + 5.0);  // (3, n) beyond: unknown
            }
        }
        table->setTable(spurs);
    }
    if (filters) {
        // The points cover both inputs' ranges, so the loss changes along the sweep whichever
        // input is the signal. A pair's level then depends on finding its strongest line, not just
        // on the table.
        table->signalFilter()->setTable({{{30, 20}, {40, 0}, {105, 5}}});
        table->outputFilter()->setTable({{{60, 0}, {80, 30}}});
    }
    auto* box = window.findChild<QCheckBox*>(QStringLiteral("AllProducts"));
    QVERIFY(box != nullptr);
    QCOMPARE(box->accessibleName(), QStringLiteral("Все продукты"));
    box->click();
    QTRY_VERIFY(model->leftOutReady());

    // Read back after the last setting, so that the loops work with the same roles, table and
    // filters as the window does.
    const LevelModel roles = table->fieldsModel();
    const auto expected = leftOutByLoops(p, roles, levels);
    // With nothing expected and nothing listed, the comparison of counts further down would pass
    // without testing anything.
    QVERIFY(!expected.empty());
    const int productColumn = model->columnCount() - 1;
    QCOMPARE(model->headerData(productColumn, Qt::Horizontal).toString(),
             QStringLiteral("Продукт"));
    std::map<std::pair<int, int>, int> seen;
    std::vector<PairSummary> searchPairs;
    for (int r = 0; r < model->rowCount(); ++r) {
        const PairSummary& s = model->pairAt(r);
        const QString mark = model->index(r, productColumn).data().toString();
        if (!model->isLeftOut(r)) {
            QCOMPARE(mark, QString());
            searchPairs.push_back(s);
            continue;
        }
        const auto at = expected.find({s.span.harm1, s.span.harm2});
        QVERIFY2(at != expected.end(),
                 qPrintable(QStringLiteral("(%1, %2)").arg(s.span.harm1).arg(s.span.harm2)));
        ++seen[at->first];
        QCOMPARE(s, at->second.summary);
        QCOMPARE(mark, at->second.mark);
        if (levels) {
            const QString level = model->index(r, SummaryModel::Level).data().toString();
            // The cell shows the rounded level with up to 12 significant digits, so the expected
            // value goes through the same rounding before it becomes text.
            QCOMPARE(level, at->second.level
                                ? QString::number(roundedLevel(*at->second.level), 'g', 12)
                                : QStringLiteral("—"));
        }
    }
    // Each left-out row was found in expected above. Equal sizes and a count of one for each pair
    // then mean that none is missing and none is listed twice.
    QCOMPARE(seen.size(), expected.size());
    QVERIFY(std::all_of(seen.begin(), seen.end(), [](const auto& s) { return s.second == 1; }));
    // Makes sure that the image case really occurs in this row. F1 − F2 lies in the band, so at()
    // finds it, and a missing pair would throw.
    if (wanted == 1) {
        QCOMPARE(expected.at({1, -1}).mark, QStringLiteral("зеркальный"));
    }
    // The search's own rows and count stay as they were, and the export takes none of these.
    std::sort(searchPairs.begin(), searchPairs.end(),
              [](const PairSummary& a, const PairSummary& b) {
                  return a.span.firstLine < b.span.firstLine;
              });
    std::sort(before.begin(), before.end(), [](const PairSummary& a, const PairSummary& b) {
        return a.span.firstLine < b.span.firstLine;
    });
    if (!levels) {
        QCOMPARE(searchPairs, before);
    }
    const QString withAll = window.findChild<QLabel*>(QStringLiteral("SummaryStatus"))->text();
    // The old status up to and including its first full stop must still open the text, with the
    // left-out count coming after it.
    QVERIFY2(withAll.startsWith(status.left(status.indexOf(u'.') + 1)), qPrintable(withAll));
    QVERIFY2(withAll.contains(QStringLiteral("Вне списка панели: %1 пар").arg(expected.size())),
             qPrintable(withAll));
    // Selecting everything takes in the left-out rows too. The export scope must still hold as
    // many pairs as the search has.
    window.summary()->table()->selectAll();
    QCOMPARE(window.exportScope().chosenPairs.size(), searchPairs.size());

    box->click();
    // The product column goes with the box, while the level column stays if a table was set.
    QCOMPARE(model->columnCount(),
             levels ? SummaryModel::ColumnCount + 1 : SummaryModel::ColumnCount);
    QCOMPARE(model->rowCount(), static_cast<int>(searchPairs.size()));
}

// The map with the box on: the oscillator's 2nd harmonic (2·F2 in 62..70 MHz: F2 31..35)
// paints its rows where nothing lower lies, by order and by level, named in the tool tip;
// a row it misses keeps its pixels, and with the box off the image is as it was. The chart
// draws its band.
void AllProductsTest::mapDrawsTheLeftOut() {
    RecordingFeedback feedback;
    AnalysisWindow window(feedback);
    SearchParameters p = smallSearch();
    // The narrower band leaves part of the map without the harmonic. F2 = 33 MHz gives 66 MHz,
    // inside it, and F2 = 38 MHz gives 76 MHz, outside.
    p.foutMin = 62'000;
    p.foutMax = 70'000;
    auto search = std::make_shared<CombinationSearch>(p);
    search->run();
    window.setSearch(search);
    window.show();
    auto* map = window.findChild<RasterView*>(QStringLiteral("SpurMap"));
    window.tabs()->setCurrentWidget(map);
    // A raster may still be there while its successor is being computed, so both conditions are
    // needed.
    const auto ready = [map] { return map->raster() != nullptr && !map->isComputing(); };
    QTRY_VERIFY(ready());
    const RasterFrame frame = map->raster()->frame();
    // Turns kHz into grid positions and those into cells, since one cell can hold several
    // positions. 105 MHz is position 10 on the F1 axis, and 33 MHz is position 6 on the F2 axis.
    const auto cellOf = [&frame](std::int64_t f1, std::int64_t f2) {
        return RasterView::Cell{frame.x.cellOf((f1 - 100'000) / 500),
                                frame.y.cellOf((f2 - 30'000) / 500)};
    };
    const RasterView::Cell hit = cellOf(105'000, 33'000);
    const RasterView::Cell missed = cellOf(105'000, 38'000);
    // Order 0 means that the cell holds no component, so whatever appears there later comes from
    // the left-out products.
    QCOMPARE(map->raster()->order(hit.column, hit.row), 0);
    const QImage before = map->plot()->grab().toImage();
    const QColor missedColour = before.pixelColor(map->cellRect(missed).center());

    auto* box = window.findChild<QCheckBox*>(QStringLiteral("AllProducts"));
    box->click();
    // ready() alone could still be true for the old raster right after the click, so the wait also
    // asks for the new order.
    QTRY_VERIFY(ready() && map->raster()->order(hit.column, hit.row) == 2);
    QCOMPARE(map->scale().entries().front().first, 2);
    const auto pixel = [map](RasterView::Cell cell) {
        return map->plot()->grab().toImage().pixelColor(map->cellRect(cell).center());
    };
    QCOMPARE(pixel(hit), QColor(map->scale().colour(2)));
    QCOMPARE(pixel(missed), missedColour);
    QTest::mouseMove(map->plot(), map->cellRect(hit).center());
    QTRY_VERIFY2(map->cellText().contains(
                     QStringLiteral("Гарм1= 0 | Гарм2= 2 | Порядок= 2 | гармоника гетеродина")),
                 qPrintable(map->cellText()));
    QVERIFY(!map->cellText().contains(QStringLiteral("Комбинационных компонентов нет")));
    // The chart: the harmonic's output band, 60..80 MHz at every F1, under order 2 as well.
    auto* chart = window.findChild<RasterView*>(QStringLiteral("SpurChart"));
    window.tabs()->setCurrentWidget(chart);
    QTRY_VERIFY(chart->raster() != nullptr && !chart->isComputing());
    const RasterFrame chartFrame = chart->raster()->frame();
    // The x axis takes a grid position (10 is F1 = 105 MHz) and the y axis takes kHz. 75 MHz lies
    // outside the 62..70 MHz band but inside the harmonic's 60..80, so this checks that the chart
    // draws the whole output range.
    const RasterView::Cell band{chartFrame.x.cellOf(10), chartFrame.y.cellOf(75'000)};
    QCOMPARE(chart->raster()->order(band.column, band.row), 2);
    QCOMPARE(chart->plot()->grab().toImage().pixelColor(chart->cellRect(band).center()),
             QColor(chart->scale().colour(2)));
    window.tabs()->setCurrentWidget(map);

    // By level: T(0, 2) = 40 at the reference drive is -40 dBc; under -30 dBc it is gone.
    SpurTable table;
    table.set(0, 2, 40);
    window.mixerTable()->setTable(table);
    map->colouring()->setCurrentIndex(1);
    // Comparing with a filled optional also fails while the level is still unknown.
    QTRY_VERIFY(ready() && map->levelRaster() != nullptr &&
                map->levelRaster()->level(hit.column, hit.row) == std::optional<double>(-40));
    QVERIFY(pixel(hit) != QColor(Qt::white));
    // The tool tip gives the cell the harmonic's level, as the raster does.
    QTest::mouseMove(map->plot(), map->cellRect(missed).center());
    QTest::mouseMove(map->plot(), map->cellRect(hit).center());
    QTRY_VERIFY2(
        map->cellText().contains(QStringLiteral(
            "\nУровень: -40 дБн\nГарм1= 0 | Гарм2= 2 | Порядок= 2 | гармоника гетеродина | "
            "Уровень=-40 дБн")),
        qPrintable(map->cellText()));
    window.findChild<QLineEdit*>(QStringLiteral("Threshold"))->setText(QStringLiteral("-30"));
    QTRY_VERIFY(ready() && !map->levelRaster()->holdsPair(hit.column, hit.row));
    QCOMPARE(pixel(hit), QColor(Qt::white));

    // An output filter of 0 dB at 60 MHz to 20 dB at 70 MHz: the harmonic's strongest line
    // is -44 dBc (2·F2 = 62 MHz), the cell takes its own lines' strongest, and under a
    // threshold above that the cell is clean while the harmonic stays.
    window.findChild<QLineEdit*>(QStringLiteral("Threshold"))->clear();
    window.mixerTable()->outputFilter()->setTable({{{60, 0}, {70, 20}}});
    // Works out the cell's level by hand. The filter adds 2 dB for each MHz above 60, so the line
    // at 66 MHz is at -40 − 12 = -52 dBc.
    int own = std::numeric_limits<int>::min();
    const PositionRange f2s = frame.y.positionsOf(hit.row);
    for (std::int64_t q = f2s.first; q <= f2s.last; ++q) {
        // Each F2 step moves the output by 1000 kHz, so the result is a whole number of MHz and
        // the division below loses nothing.
        const std::int64_t fout = 2 * (30'000 + 500 * q);
        if (fout >= 62'000 && fout <= 70'000) {
            own = std::max(own, static_cast<int>(-40 - 2 * (fout / 1000 - 60)));
        }
    }
    // The cell must be weaker than the harmonic's strongest line, or no threshold could lie
    // between the two.
    QVERIFY(own < -44);
    QTRY_VERIFY(ready() &&
                map->levelRaster()->level(hit.column, hit.row) == std::optional<double>(own));
    QTest::mouseMove(map->plot(), map->cellRect(missed).center());
    QTest::mouseMove(map->plot(), map->cellRect(hit).center());
    const QString level = QStringLiteral("%1 дБн").arg(own);
    QTRY_VERIFY2(map->cellText().contains(QStringLiteral("\nУровень: ") + level +
                                          QStringLiteral("\nГарм1= 0 | Гарм2= 2 | Порядок= 2 | "
                                                         "гармоника гетеродина | Уровень=") +
                                          level),
                 qPrintable(map->cellText()));
    // One dB above the cell's own level and, as own is below -44, no higher than the harmonic's
    // strongest line. If the pair's maximum were used for every cell, this one would stay painted.
    window.findChild<QLineEdit*>(QStringLiteral("Threshold"))->setText(QString::number(own + 1));
    QTRY_VERIFY(ready() && !map->levelRaster()->holdsPair(hit.column, hit.row));
    QCOMPARE(pixel(hit), QColor(Qt::white));
    // From here each setting is put back, the filter, threshold, colouring and table before the
    // box, because the last check compares the whole image with the first one.
    window.mixerTable()->outputFilter()->setTable({});

    window.findChild<QLineEdit*>(QStringLiteral("Threshold"))->clear();
    map->colouring()->setCurrentIndex(0);
    window.mixerTable()->setTable({});
    box->click();
    QTRY_VERIFY(ready() && map->raster()->order(hit.column, hit.row) == 0);
    QCOMPARE(map->plot()->grab().toImage(), before);
}

VOLNORIS_WIDGET_TEST_MAIN(AllProductsTest)
#include "test_allproducts.moc"
