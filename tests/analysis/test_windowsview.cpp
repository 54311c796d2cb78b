// The tab «Окна без помех» driven as the user drives it, against brute force: the table's
// rows, the profile's pixels at a clean and a blocked setting, a click to a line, the linked
// mode and its bad values, the best criterion one click away, and the CSV read back.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "analysis/analysiswindow.h"
#include "analysis/profileview.h"
#include "analysis/reportaction.h"
#include "analysis/spurmapview.h"
#include "analysis/windowsview.h"
#include "combination/engine/combinationsearch.h"
#include "combination/engine/searchparameters.h"
#include "common/core/numbertext.h"
#include "tests/support/recordingfeedback.h"
#include "tests/support/widgettestmain.h"
#include "tests/support/windowsoracle.h"

using namespace volnoris;
using namespace volnoris::combination;
using namespace volnoris::testing;
using volnoris::testing::RecordingFeedback;

namespace {

// Parameters shared by the tests and the oracle: the program's start values with one harmonic
// limit for both inputs. A test that needs another sweep changes the copy it gets back and passes
// the same copy to searched() and to oracleProfile(), or the two would describe different grids.
SearchParameters defaults(std::int16_t harmonics = 10) {
    SearchParameters p = startParameters();
    p.harm1Max = p.harm2Max = harmonics;
    return p;
}

// Runs the search to its end before returning, so the window is handed a finished hit list that it
// shares as const.
std::shared_ptr<const CombinationSearch> searched(const SearchParameters& p) {
    auto search = std::make_shared<CombinationSearch>(p);
    search->run();
    return search;
}

// The sweeps and windows are in kHz and the texts in MHz: 69900 gives 69.9. The division is done
// in double so that the fraction of a MHz is kept.
QString megaHertz(std::int64_t kHz) {
    return NumberText(static_cast<double>(kHz) / 1000.0);
}

// The mark a product the search leaves out is named by with «Все продукты», F1 the signal
// and F1 - F2 wanted: a harmonic of F2 alone the oscillator's, of F1 the signal's, F2 - F1
// the image; none for a listed pair.
QString markOf(const Blocker& b) {
    // The two zero cases come first, so {0, 1} is an oscillator harmonic here before the image
    // pair is looked at.
    if (b.harm1 == 0) {
        return QStringLiteral("гармоника гетеродина");
    }
    if (b.harm2 == 0) {
        return QStringLiteral("гармоника сигнала");
    }
    return b.harm1 == -1 && b.harm2 == 1 ? QStringLiteral("зеркальный") : QString();
}

// Builds the text of the two blocker columns. No blocker means that the window runs to the end of
// the sweep. {0, 1} gives "0, 1 (1)", and with allProducts set the mark follows after a comma; a
// pair without a mark gets no trailing comma.
QString blockerText(const std::optional<Blocker>& b, bool allProducts = false) {
    if (!b) {
        return QStringLiteral("край сетки");
    }
    const QString pair =
        QStringLiteral("%1, %2 (%3)")
            .arg(NumberText(b->harm1), NumberText(b->harm2), NumberText(b->order()));
    const QString mark = allProducts ? markOf(*b) : QString();
    return mark.isEmpty() ? pair : pair + QStringLiteral(", ") + mark;
}

}  // namespace

// QtTest calls init() before and cleanup() after each test slot, so every test starts with a new
// window on the default search and with the tab already opened and computed. Expected values come
// from the oracle functions, run on the same parameters as the window's search.
class WindowsViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tableListsTheWindowsWidestFirst();
    void profilePaintsCleanAndBlockedSettings();
    void clickSelectsTheSettingsFirstLine();
    void linkedModeAndItsBadValues();
    void noCleanSettingOffersTheBestOrder();
    void savedTableReadsBack();
    void mapShadesTheWindows();
    void enterShowsTheWindowOnTheProfileAndTheMap();
    void stopEndsALongComputation();
    void closesWhileTheProfileComputes();
    void followsTheOrderFromAnotherTab();
    void mapDrawsTheLinkedChannel();
    void allProductsBlockTheLeakingOscillator();

private:
    void showTab();
    void waitForResult();
    void compareTable(const std::vector<OracleWindow>& expected, bool allProducts = false);

    // Handed to the window by reference, so it has to outlive window_; being declared first, it is
    // also destroyed last.
    std::unique_ptr<RecordingFeedback> feedback_;
    std::unique_ptr<AnalysisWindow> window_;
    // Found among the window's children and not owned here; it is valid as long as window_ is.
    WindowsView* view_ = nullptr;
};

// The search is set before the window is shown, and the window has to be exposed before the tests
// grab pixels, send clicks or ask isVisible().
void WindowsViewTest::init() {
    feedback_ = std::make_unique<RecordingFeedback>();
    window_ = std::make_unique<AnalysisWindow>(*feedback_);
    window_->resize(1000, 800);
    window_->setSearch(searched(defaults()));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    view_ = window_->findChild<WindowsView*>();
    QVERIFY(view_ != nullptr);
    showTab();
}

// The window goes first because it was built on a reference to *feedback_.
void WindowsViewTest::cleanup() {
    window_.reset();
    feedback_.reset();
}

// Opens the tab and waits for its first table. The title is checked on the way, through the index
// of the view and not a fixed tab number.
void WindowsViewTest::showTab() {
    QTabWidget* tabs = window_->tabs();
    QCOMPARE(tabs->tabText(tabs->indexOf(view_)), QStringLiteral("Окна без помех"));
    tabs->setCurrentWidget(view_);
    waitForResult();
}

// Spins the event loop until the view is idle with a result. A non-null result alone is not
// enough, since it may belong to the previous request; the wait therefore relies on a change
// turning isComputing() on before the call that made it returns.
void WindowsViewTest::waitForResult() {
    QTRY_VERIFY(view_->result() != nullptr && !view_->isComputing());
}

// Compares the table cell by cell as text, in the row order of the oracle, so it also checks the
// sorting. Call it before the table is sorted by another column.
void WindowsViewTest::compareTable(const std::vector<OracleWindow>& expected, bool allProducts) {
    const QStandardItemModel* model = view_->model();
    // The row counts are compared first: QCOMPARE returns on a mismatch, so the loop cannot index
    // past the end of expected.
    QCOMPARE(model->rowCount(), static_cast<int>(expected.size()));
    for (int row = 0; row < model->rowCount(); ++row) {
        const OracleWindow& w = expected[static_cast<std::size_t>(row)];
        // The order of these texts has to match the column order of WindowsView, and a column
        // added there needs an entry here, because the loop below runs to WindowsView::Columns.
        const QStringList cells{megaHertz(w.from),
                                megaHertz(w.to),
                                NumberText(w.points),
                                megaHertz(w.to - w.from),
                                blockerText(w.left, allProducts),
                                blockerText(w.right, allProducts)};
        for (int column = 0; column < WindowsView::Columns; ++column) {
            QCOMPARE(model->item(row, column)->text(), cells[column]);
        }
    }
}

void WindowsViewTest::tableListsTheWindowsWidestFirst() {
    const SearchParameters p = defaults();
    const OracleProfile expected = oracleProfile(p, {});
    const std::vector<OracleWindow> windows = oracleWindows(expected, std::nullopt);
    // Guards against an empty or nearly empty expectation, with which the order of the rows would
    // prove little.
    QVERIFY(windows.size() > 5);
    compareTable(windows);
    // Every column sorts: by «от» the lowest window comes first.
    view_->table()->sortByColumn(WindowsView::From, Qt::AscendingOrder);
    const auto lowest = std::min_element(
        windows.begin(), windows.end(),
        [](const OracleWindow& a, const OracleWindow& b) { return a.from < b.from; });
    QCOMPARE(view_->model()->item(0, WindowsView::From)->text(), megaHertz(lowest->from));
}

// Takes one clean and one blocked setting from the oracle and checks the colour that the profile
// paints for each of them.
void WindowsViewTest::profilePaintsCleanAndBlockedSettings() {
    ProfileView* profile = view_->profile();
    // The profile computes its raster apart from the table's result, so waitForResult() in init()
    // does not cover it.
    QTRY_VERIFY(profile->raster() != nullptr && !profile->isComputing());
    const OracleProfile expected = oracleProfile(defaults(), {});
    const RasterFrame& frame = profile->raster()->frame();
    // The setting's index is used below as a position on the x axis, which holds only while the
    // axis has one position per setting.
    QCOMPARE(frame.x.positions(), static_cast<std::int64_t>(expected.settings.size()));
    // Reads the pixel in the middle of the setting's cell in the last row of the plot. The centre
    // keeps clear of neighbouring cells. cellRect() is used directly as image coordinates, which
    // fits a grab at a device pixel ratio of 1.
    const auto at = [&](std::size_t setting) {
        const int column = frame.x.cellOf(static_cast<std::int64_t>(setting));
        const QRect cell = profile->cellRect({column, frame.y.cells() - 1});
        return profile->plot()->grab().toImage().pixelColor(cell.center());
    };
    const auto clean = std::find_if(expected.blockers.begin(), expected.blockers.end(),
                                    [](const Blocker& b) { return !b.blocks(); });
    const auto blocked = std::find_if(expected.blockers.begin(), expected.blockers.end(),
                                      [](const Blocker& b) { return b.blocks(); });
    // Both kinds must exist in the default sweep, or the iterators below would be dereferenced at
    // the end.
    QVERIFY(clean != expected.blockers.end() && blocked != expected.blockers.end());
    QCOMPARE(at(static_cast<std::size_t>(clean - expected.blockers.begin())),
             ProfileView::kWindowShade);
    QCOMPARE(at(static_cast<std::size_t>(blocked - expected.blockers.begin())).rgb(),
             profile->scale().colour(blocked->order()));
}

// Clicks a blocked setting on the profile and expects the window to ask for the line of the hit
// list that a plain scan from the top finds first.
void WindowsViewTest::clickSelectsTheSettingsFirstLine() {
    ProfileView* profile = view_->profile();
    QTRY_VERIFY(profile->raster() != nullptr && !profile->isComputing());
    const SearchParameters p = defaults();
    const OracleProfile expected = oracleProfile(p, {});
    const auto blocked = std::find_if(expected.blockers.begin(), expected.blockers.end(),
                                      [](const Blocker& b) { return b.blocks(); });
    const auto setting = static_cast<std::size_t>(blocked - expected.blockers.begin());
    // The first line of the list with that pair at that F2.
    const CombinationSearch& search = *window_->search();
    std::optional<std::int64_t> first;
    // Ends at the first match, hence at the lowest index. F1 is not compared, because the same
    // pair at the same F2 may occur with several values of F1, and the first of these is the one
    // wanted.
    for (std::int64_t i = 0; i < search.hitCount() && !first; ++i) {
        const Component c = search.component(i);
        if (c.harm1 == blocked->harm1 && c.harm2 == blocked->harm2 &&
            c.freq2 == expected.settings[setting]) {
            first = i;
        }
    }
    QVERIFY(first.has_value());
    const RasterFrame& frame = profile->raster()->frame();
    const QRect cell = profile->cellRect(
        {frame.x.cellOf(static_cast<std::int64_t>(setting)), frame.y.cells() - 1});
    // The spy is set up before the click so that the signal cannot be missed; the count of 1 also
    // rules out a second request from the same click.
    QSignalSpy requested(window_.get(), &AnalysisWindow::lineRequested);
    QTest::mouseClick(profile->plot(), Qt::LeftButton, {}, cell.center());
    QTRY_COMPARE(requested.count(), 1);
    QCOMPARE(requested.front().front().value<std::int64_t>(), *first);
    QVERIFY(profile->cellText().contains(
        QStringLiteral("m=%1, n=%2").arg(NumberText(blocked->harm1), NumberText(blocked->harm2))));
}

// Goes through two valid channels and then a bad width and a bad offset. The offset field is
// locked until the linked mode is chosen.
void WindowsViewTest::linkedModeAndItsBadValues() {
    auto* other = view_->findChild<QComboBox*>(QStringLiteral("WindowsOther"));
    auto* offset = view_->findChild<QLineEdit*>(QStringLiteral("WindowsOffset"));
    auto* width = view_->findChild<QLineEdit*>(QStringLiteral("WindowsWidth"));
    auto* error = view_->findChild<QLabel*>(QStringLiteral("WindowsError"));
    QVERIFY(!offset->isEnabled());
    other->setCurrentIndex(1);
    QVERIFY(offset->isEnabled() && width->isEnabled());
    // Both fields are set before the wait, so the table is compared for the final pair of values
    // and not for the state between the two edits.
    offset->setText(QStringLiteral("-59.6"));
    width->setText(QStringLiteral("1"));
    waitForResult();
    // Tuned F2, F1 = F2 - 59.6 MHz falls short of the F1 sweep: nothing blocks.
    const SearchParameters p = defaults();
    // The fields are in MHz and the request in kHz: -59.6 becomes -59600 and 1 becomes 1000. With
    // F2 at 780 to 810 MHz the channel's centre lies at 720.4 to 750.4 MHz, below the F1 sweep,
    // which starts at 850 MHz.
    const WindowsRequest request{TunedInput::F2, LinkedChannel{-59600, 1000}, std::nullopt,
                                 std::nullopt};
    compareTable(oracleWindows(oracleProfile(p, request), std::nullopt));
    offset->setText(QStringLiteral("70"));
    width->setText(QStringLiteral("0.4"));
    waitForResult();
    const WindowsRequest receiver{TunedInput::F2, LinkedChannel{70000, 400}, std::nullopt,
                                  std::nullopt};
    compareTable(oracleWindows(oracleProfile(p, receiver), std::nullopt));
    QVERIFY(error->text().isEmpty());
    // The message is expected as soon as the text changes, while the table may take a moment to
    // empty, hence the QTRY. The upper limit in the message is the largest signed 32-bit number of
    // kHz, 2147483647, written in MHz.
    width->setText(QStringLiteral("-0.2"));
    QCOMPARE(error->text(), QStringLiteral("Полоса, МГц: нужно число от 0 до 2147483.647 МГц"));
    QTRY_COMPARE(view_->model()->rowCount(), 0);
    // The width is made valid again first, so that the message that follows can only be about the
    // offset. 7e9 is a well-formed number, so it is its size that is refused.
    width->setText(QStringLiteral("0.2"));
    offset->setText(QStringLiteral("7e9"));
    QVERIFY(error->text().startsWith(QStringLiteral("Смещение, МГц: нужно число")));
}

// With no window to list, the view offers an order that would give some. The test takes that offer
// with one click and checks that it reaches the window's order field as well as the table.
void WindowsViewTest::noCleanSettingOffersTheBestOrder() {
    // Half-MHz steps, a 2 MHz band and harmonics 80 block every setting of F2.
    SearchParameters p = defaults(80);
    p.freq1Step = p.freq2Step = 500;
    p.foutMin = 69000;
    p.foutMax = 71000;
    window_->setSearch(searched(p));
    waitForResult();
    QCOMPARE(view_->model()->rowCount(), 0);
    // Computed without an order limit, as the view's own suggestion has to be: the limit is what
    // is being looked for.
    const std::optional<int> best = oracleBestOrder(oracleProfile(p, {}));
    QVERIFY(best.has_value());
    auto* button = view_->findChild<QPushButton*>(QStringLiteral("WindowsBestOrder"));
    QVERIFY(button->isVisible());
    QVERIFY(view_->findChild<QLabel*>(QStringLiteral("WindowsStatus"))
                ->text()
                .contains(NumberText(*best)));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(window_->maxOrderText(), NumberText(*best));
    waitForResult();
    // The third member is the order limit. It goes both into the profile and into the cutting of
    // windows, so the oracle applies the same criterion twice, as the other tests with a limit do.
    const WindowsRequest request{TunedInput::F2, std::nullopt, *best, std::nullopt};
    compareTable(oracleWindows(oracleProfile(p, request), *best));
}

void WindowsViewTest::savedTableReadsBack() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("windows.csv"));
    // The answer to the save dialog has to be queued before the click, which is expected to have
    // written the file by the time it returns.
    feedback_->scriptSaveAnswers({{path, 0}});
    QTest::mouseClick(view_->findChild<QPushButton*>(QStringLiteral("WindowsSave")),
                      Qt::LeftButton);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Splitting on a bare line feed means that a carriage return would stay in the line and fail
    // the exact comparison with the header.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    const std::vector<OracleWindow> windows =
        oracleWindows(oracleProfile(defaults(), {}), std::nullopt);
    QCOMPARE(lines.size(), static_cast<qsizetype>(windows.size()) + 2);  // header, rows, ""
    QCOMPARE(lines.front(), QStringLiteral("from_MHz,to_MHz,points,width_MHz,left_m,left_n,"
                                           "left_order,right_m,right_n,right_order"));
    // A missing blocker still takes its three fields, left empty, so that the row keeps its ten
    // columns.
    const auto fields = [](const std::optional<Blocker>& b) {
        return b ? QStringLiteral("%1,%2,%3").arg(b->harm1).arg(b->harm2).arg(b->order())
                 : QStringLiteral(",,");
    };
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const OracleWindow& w = windows[i];
        // Six arguments make ten columns: four numbers, then two groups of three. The rows are
        // expected in the oracle's order, widest window first.
        QCOMPARE(lines[static_cast<qsizetype>(i) + 1],
                 QStringLiteral("%1,%2,%3,%4,%5,%6")
                     .arg(megaHertz(w.from), megaHertz(w.to), NumberText(w.points),
                          megaHertz(w.to - w.from), fields(w.left), fields(w.right)));
    }
}

// Tuned F2: each window is a band of map rows; a blank cell in it shows the band's tint,
// a blank cell of a blocked row stays white.
void WindowsViewTest::mapShadesTheWindows() {
    const OracleProfile expected = oracleProfile(defaults(), {});
    auto* map = window_->findChild<RasterView*>(QStringLiteral("SpurMap"));
    window_->tabs()->setCurrentWidget(map);
    QTRY_VERIFY(map->raster() != nullptr && !map->isComputing());
    const RasterFrame& frame = map->raster()->frame();
    QCOMPARE(frame.y.positions(), static_cast<std::int64_t>(expected.settings.size()));
    // The expected tint is made by painting the band's colour over white on a single pixel, so
    // that any transparency in it is blended by Qt just as on the map.
    QImage tint(1, 1, QImage::Format_RGB32);
    tint.fill(Qt::white);
    QPainter painter(&tint);
    painter.fillRect(0, 0, 1, 1, SpurMapView::kWindowBand);
    painter.end();
    const QImage shot = map->plot()->grab().toImage();
    // Order 0 marks a cell without a product. A row with no such cell gives an invalid colour,
    // which the loop below takes as a reason to skip the setting.
    const auto blankCellOf = [&](std::size_t setting) {
        const int row = frame.y.cellOf(static_cast<std::int64_t>(setting));
        for (int column = 0; column < frame.x.cells(); ++column) {
            if (map->raster()->order(column, row) == 0) {
                return shot.pixelColor(map->cellRect({column, row}).center());
            }
        }
        return QColor();
    };
    bool sawClean = false, sawBlocked = false;
    for (std::size_t s = 0; s < expected.settings.size(); ++s) {
        const QColor colour = blankCellOf(s);
        if (!colour.isValid()) {
            continue;
        }
        const bool clean = !expected.blockers[s].blocks();
        QCOMPARE(colour, clean ? tint.pixelColor(0, 0) : QColor(Qt::white));
        (clean ? sawClean : sawBlocked) = true;
    }
    QVERIFY(sawClean && sawBlocked);
}

// Chooses the last row of the table by keyboard and checks that the profile zooms to that window
// and that the map then shows the same range of F2.
void WindowsViewTest::enterShowsTheWindowOnTheProfileAndTheMap() {
    ProfileView* profile = view_->profile();
    QTRY_VERIFY(profile->raster() != nullptr && !profile->isComputing());
    // The result lists the widest window first, so the last one is the narrowest and matches the
    // last table row while the table keeps its initial order.
    const SpurWindow& narrowest = view_->result()->windows.back();
    const int last = view_->model()->rowCount() - 1;
    view_->table()->setFocus();
    view_->table()->setCurrentIndex(view_->model()->index(last, WindowsView::From));
    QTest::keyClick(view_->table(), Qt::Key_Return);
    // The window with its own width either side: a third of the view, no longer the whole.
    QTRY_VERIFY(!profile->isComputing() &&
                profile->raster()->frame().x.positions() < view_->result()->profile.size());
    const RasterAxis& x = profile->raster()->frame().x;
    // Positions on the axis are setting indices, so they compare directly with the window's first
    // and last.
    QVERIFY(x.first() <= narrowest.first && x.last() >= narrowest.last);
    // A window of 5 points may show at most 15. It is an upper bound because a window near an end
    // of the sweep has less room on that side.
    QVERIFY(x.positions() <= 3 * narrowest.points());
    auto* map = window_->findChild<RasterView*>(QStringLiteral("SpurMap"));
    window_->tabs()->setCurrentWidget(map);
    QTRY_VERIFY(map->raster() != nullptr && !map->isComputing());
    const RasterAxis& y = map->raster()->frame().y;  // F2 is tuned: the map's rows
    QCOMPARE(y.first(), x.first());
    QCOMPARE(y.last(), x.last());
}

// Every 0.001 MHz of F2 up to 30000 MHz: long enough to stop while it runs.
void WindowsViewTest::stopEndsALongComputation() {
    // The values are F1 from, to and step, F2 from, to and step, the two harmonic limits, and the
    // output band, in kHz. F2 from 1 to 30000000 in steps of 1 makes 30 million settings.
    window_->setSearch(searched({850000, 880000, 200, 1, 30000000, 1, 10, 10, 69900, 70100}));
    auto* stop = view_->findChild<QPushButton*>(QStringLiteral("WindowsStop"));
    // Checked without spinning the event loop, so setSearch() must have started the work and shown
    // the button by the time it returns.
    QVERIFY(view_->isComputing() && stop->isVisible());
    QTest::mouseClick(stop, Qt::LeftButton);
    // The status changes with the click itself, while the work may take a little longer to wind
    // down; that is why isComputing() is polled afterwards.
    QCOMPARE(view_->findChild<QLabel*>(QStringLiteral("WindowsStatus"))->text(),
             QStringLiteral("Расчёт остановлен"));
    QVERIFY(!stop->isVisible());
    QTRY_VERIFY(!view_->isComputing());
    // A stopped run must not leave a partial profile. What may remain is the result of the default
    // search: 780 to 810 MHz in steps of 0.2 gives 151 settings.
    QVERIFY(view_->result() == nullptr || view_->result()->profile.size() == 151);
}

// The profile's work outlives nothing it reads (the sanitizers' build sees it).
void WindowsViewTest::closesWhileTheProfileComputes() {
    window_->setSearch(searched({850000, 880000, 200, 1, 30000000, 1, 10, 10, 69900, 70100}));
    // Makes sure that the window is destroyed in the middle of the work; with the profile idle the
    // test would show nothing.
    QVERIFY(view_->profile()->isComputing());
    // Leaves window_ empty, so the reset in cleanup() does nothing, and view_ must not be used
    // after this.
    window_.reset();
}

// Once opened, the tab's windows follow «Макс. порядок» set while the map shows.
void WindowsViewTest::followsTheOrderFromAnotherTab() {
    // init() has already opened the tab once, which is the condition for it to follow changes
    // while hidden. The check of isVisible() below confirms that another tab is in front.
    window_->tabs()->setCurrentIndex(1);
    window_->setMaxOrderText(QStringLiteral("17"));
    QVERIFY(!view_->isVisible());
    waitForResult();
    const WindowsRequest request{TunedInput::F2, std::nullopt, 17, std::nullopt};
    compareTable(oracleWindows(oracleProfile(defaults(), request), 17));
}

// Tuned F2 with F1 = F2 + 70 MHz: the channel's centre line runs through (865, 795) MHz.
void WindowsViewTest::mapDrawsTheLinkedChannel() {
    // Only the mode is switched; the offset stays at its preset 70 MHz.
    view_->findChild<QComboBox*>(QStringLiteral("WindowsOther"))->setCurrentIndex(1);
    waitForResult();
    auto* map = window_->findChild<RasterView*>(QStringLiteral("SpurMap"));
    window_->tabs()->setCurrentWidget(map);
    QTRY_VERIFY(map->raster() != nullptr && !map->isComputing());
    const RasterFrame& frame = map->raster()->frame();
    // Positions 75 of both sweeps: 850 + 15 and 780 + 15 MHz.
    const QRect cell = map->cellRect({frame.x.cellOf(75), frame.y.cellOf(75)});
    const QImage shot = map->plot()->grab().toImage();
    QCOMPARE(shot.pixelColor(cell.center()), SpurMapView::kChannelLine);
    // Far from the line only the band's tint: every setting is clean in this channel.
    QVERIFY(shot.pixelColor(map->cellRect({frame.x.cellOf(0), frame.y.cellOf(150)}).center()) !=
            SpurMapView::kChannelLine);
}

// A 70 MHz IF from a signal at 130-150 MHz and an oscillator tuned over 60-80 MHz: up to
// harmonics 2 no listed product reaches the band, but the oscillator itself leaks through
// it. With «Все продукты» its setting 70 MHz (the one in 69.9-70.1) is blocked at order 1.
void WindowsViewTest::allProductsBlockTheLeakingOscillator() {
    SearchParameters p = defaults(2);
    p.freq1Min = 130000;
    p.freq1Max = 150000;
    p.freq2Min = 60000;
    p.freq2Max = 80000;
    window_->setSearch(searched(p));
    waitForResult();
    const std::vector<OracleWindow> listed = oracleWindows(oracleProfile(p, {}), std::nullopt);
    // A single window in the listed mode is the starting point: the split that follows can then
    // come only from the added products.
    QCOMPARE(listed.size(), std::size_t{1});
    compareTable(listed);
    auto* allProducts = window_->findChild<QCheckBox*>(QStringLiteral("AllProducts"));
    allProducts->click();
    QVERIFY(allProducts->isChecked());
    waitForResult();
    WindowsRequest request;
    // The roles are read from the window, as the view gets them, and checked in the next two
    // lines, because the marks written by markOf() hold just for this choice.
    request.allProducts = window_->productRoles();
    QCOMPARE(request.allProducts->signal, SignalInput::F1);
    QCOMPARE(request.allProducts->wanted, WantedProduct::F1MinusF2);
    const OracleProfile expected = oracleProfile(p, request);
    compareTable(oracleWindows(expected, std::nullopt), true);
    const SettingsProfile& got = view_->result()->profile;
    QCOMPARE(got.blockers, expected.blockers);
    // (70000 - 60000) / 200 = 50, the index of the 70 MHz setting.
    const std::int64_t leaking = (70000 - p.freq2Min) / p.freq2Step;
    for (std::int64_t s = 0; s < got.size(); ++s) {
        const bool inBand = std::abs(got.frequency(s) - 70000) <= 100;
        // Comparing two booleans checks both directions: the setting in the band is blocked by {0,
        // 1}, and no setting outside it is. The neighbours at 69.8 and 70.2 MHz are 200 kHz away
        // and so fall outside.
        QCOMPARE(got.blockers[static_cast<std::size_t>(s)] == (Blocker{0, 1}), inBand);
    }
    // The table names the leaking oscillator with its mark, as the profile's tool tip does.
    QCOMPARE(view_->model()->item(0, WindowsView::Right)->text(),
             QStringLiteral("0, 1 (1), гармоника гетеродина"));
    // The profile paints the setting in the colour of order 1 and names the pair.
    ProfileView* profile = view_->profile();
    QTRY_VERIFY(profile->raster() != nullptr && !profile->isComputing());
    const RasterFrame& frame = profile->raster()->frame();
    // The axis of orders has to start at 1, or an order 1 blocker would have no row of its own.
    QCOMPARE(frame.y.first(), 1);
    const QRect cell = profile->cellRect({frame.x.cellOf(leaking), frame.y.cells() - 1});
    // If order 1 had the blank colour, the pixel check below would pass on an unpainted cell too.
    QVERIFY(profile->scale().colour(1) != OrderScale::kBlank);
    QCOMPARE(profile->plot()->grab().toImage().pixelColor(cell.center()).rgb(),
             profile->scale().colour(1));
    // The text under the pointer is updated through mouse events, so it is polled and not read at
    // once.
    QTest::mouseMove(profile->plot(), cell.center());
    QTRY_VERIFY(profile->cellText().contains(
        QStringLiteral("F2= 70 МГц: порядок 1, m=0, n=1, гармоника гетеродина")));
#ifdef VOLNORIS_PDFTOTEXT
    // The report lists the windows as the table does, the mark too.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    feedback_->scriptSaveAnswers({{path, 0}});
    // Both the scripted answer and the spy are in place before the click; the report is finished
    // later and reported by the signal.
    QSignalSpy finished(window_->reportAction(), &ReportAction::finished);
    window_->findChild<QPushButton*>(QStringLiteral("ReportPdf"))->click();
    QTRY_COMPARE(finished.count(), 1);
    QProcess extractor;
    // The -layout option keeps the text of a table row together on one line, and the final "-"
    // sends the text to standard output.
    extractor.start(QStringLiteral(VOLNORIS_PDFTOTEXT),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY(extractor.waitForFinished(20000) && extractor.exitCode() == 0);
    const QString report = QString::fromUtf8(extractor.readAllStandardOutput());
    // The report writes the pair in brackets and the order after it, unlike the table. On failure
    // the whole extracted text is printed.
    QVERIFY2(report.contains(QStringLiteral("(0, 1) 1, гармоника гетеродина")), qPrintable(report));
#endif
    // Off again: the listed products alone.
    allProducts->click();
    waitForResult();
    compareTable(listed);
}

// The .moc include after this is needed because the Q_OBJECT class is declared in a .cpp file;
// without it the meta-object code would be missing at link time.
VOLNORIS_WIDGET_TEST_MAIN(WindowsViewTest)
#include "test_windowsview.moc"
