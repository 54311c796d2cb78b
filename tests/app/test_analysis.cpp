// «Анализ результатов» as the main window wires it: opened from the menu and from the
// list, following the panel's last search, its summary by harmonic pair, the highest
// order, a row that jumps to its line, and the export of the pairs it shows.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <map>
#include <memory>

#include "analysis/analysiswindow.h"
#include "analysis/rasterview.h"
#include "analysis/summarymodel.h"
#include "analysis/summaryview.h"
#include "app/mainwindow.h"
#include "combination/panel/combinationpanel.h"
#include "combination/panel/exportdialog.h"
#include "combination/panel/listactions.h"
#include "tests/support/loopnest.h"
#include "tests/support/recordingfeedback.h"
#include "tests/support/searchpanelfixture.h"
#include "tests/support/widgettestmain.h"

using namespace volnoris;
using volnoris::testing::RecordingFeedback;

namespace {

struct Fixture {
    RecordingFeedback feedback;
    std::unique_ptr<MainWindow> form = std::make_unique<MainWindow>(feedback);
    CombinationPanel* panel = form->findChild<CombinationPanel*>();
    AnalysisWindow* window = form->findChild<AnalysisWindow*>();

    Fixture() {
        form->show();
        form->findChild<QAction*>(QStringLiteral("SpurSearcing"))->trigger();
    }

    QTableView* table() const { return window->findChild<QTableView*>(QStringLiteral("Summary")); }
    SummaryModel* model() const { return window->summary()->model(); }
    QString status() const {
        return window->findChild<QLabel*>(QStringLiteral("SummaryStatus"))->text();
    }
    QString orderLines() const {
        return window->findChild<QLabel*>(QStringLiteral("MaxOrderLines"))->text();
    }
    QString cell(int row, int column) const {
        return model()->index(row, column).data().toString();
    }
    QStringList row(int r) const {
        QStringList cells;
        for (int c = 0; c < SummaryModel::ColumnCount; ++c) {
            cells.append(cell(r, c));
        }
        return cells;
    }

    bool search(const QString& assignments = {}) {
        volnoris::testing::setPanelFields(*panel, assignments);
        return volnoris::testing::searchAndWait(*panel);
    }
    // Until the summary has counted every pair.
    bool counted() {
        return QTest::qWaitFor([this] { return model()->isCounted(); }, 120000);
    }
    void setMaxOrder(const QString& text) {
        window->findChild<QLineEdit*>(QStringLiteral("MaxOrder"))->setText(text);
    }
    QAbstractItemView* list() const {
        return panel->findChild<QAbstractItemView*>(QStringLiteral("List101"));
    }
};

QString mhz(std::int64_t kHz) {
    return QString::number(static_cast<double>(kHz) / 1000.0, 'g', 12);
}

// The summary rows of a search by the plain loop nest, ordered as the table first shows
// them: by order, then most lines first.
QList<QStringList> expectedRows(const combination::SearchParameters& p) {
    std::vector<combination::Component> lines;
    volnoris::testing::forEachLoopNestComponent(
        p, [&lines](const combination::Component& c) { lines.push_back(c); });
    QList<QStringList> rows;
    for (const volnoris::testing::ListedPair& s : volnoris::testing::pairsByOrder(lines)) {
        rows.append({QString::number(s.first.harm1), QString::number(s.first.harm2),
                     QString::number(s.first.order), QString::number(s.lines), mhz(s.foutMin),
                     mhz(s.foutMax), mhz(s.f1Min), mhz(s.f1Max), mhz(s.f2Min), mhz(s.f2Max)});
    }
    return rows;
}

// The export dialog on show; an earlier one may still wait for its deletion.
ExportDialog* visibleDialog(QWidget* panel) {
    for (ExportDialog* dialog : panel->findChildren<ExportDialog*>()) {
        if (dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

QList<QStringList> tableRows(const Fixture& f) {
    QList<QStringList> rows;
    for (int r = 0; r < f.model()->rowCount(); ++r) {
        rows.append(f.row(r));
    }
    return rows;
}

}  // namespace

class AnalysisTest : public QObject {
    Q_OBJECT
private slots:
    void opensFromTheMenuAndTheList();
    void followsTheLastSearch();
    void highestOrderLimitsTheSummary();
    void columnsSort();
    void rowJumpsToItsLine();
    void exportOfOrdersAndPairs();
    void manyPairsShowTheLowestOrders();
    void orderCountArrivesOnEveryTab();
    void summaryOpensWithEveryColumnInView();
    void closingStopsTheWork();
};

void AnalysisTest::opensFromTheMenuAndTheList() {
    Fixture f;
    QVERIFY(!f.window->isVisible());
    f.form->findChild<QAction*>(QStringLiteral("Analysis"))->trigger();
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Анализ результатов"));
    QCOMPARE(f.window->tabs()->tabText(0), QStringLiteral("Сводка по парам"));
    QCOMPARE(f.status(), QStringLiteral("Нет результатов поиска."));
    f.window->hide();
    f.panel->findChild<QAction*>(QStringLiteral("AnalyseLines"))->trigger();
    QVERIFY(f.window->isVisible());
}

// Opened or not, the window follows the panel: the summary of the last search, exact.
void AnalysisTest::followsTheLastSearch() {
    Fixture f;
    QVERIFY(f.search());
    f.form->findChild<QAction*>(QStringLiteral("Analysis"))->trigger();
    QVERIFY(f.counted());
    const combination::SearchParameters defaults = combination::startParameters();
    QCOMPARE(tableRows(f), expectedRows(defaults));
    QCOMPARE(f.row(0).mid(0, 4), QStringLiteral("-8 9 17 7").split(u' '));
    QCOMPARE(f.status(), QStringLiteral("Пар с компонентами: 3."));
    QCOMPARE(f.orderLines(), QStringLiteral("Строк всего: 21"));

    // A new search while the window is open replaces the summary.
    QVERIFY(f.search(QStringLiteral("Text106=0.01;Text107=0.01;Text111=70.3")));
    QVERIFY(f.counted());
    combination::SearchParameters finer = defaults;
    finer.freq1Step = finer.freq2Step = 10;
    finer.foutMax = 70300;
    QCOMPARE(tableRows(f), expectedRows(finer));
    QCOMPARE(f.orderLines(), QStringLiteral("Строк всего: ") +
                                 f.panel->findChild<QLabel*>(QStringLiteral("Label108"))->text());
    // A search that finds nothing empties it.
    QVERIFY(f.search(QStringLiteral("Text110=2;Text111=1")));
    QVERIFY(f.counted());
    QCOMPARE(f.model()->rowCount(), 0);
    QCOMPARE(f.status(), QStringLiteral("Пар с компонентами: 0."));
}

void AnalysisTest::highestOrderLimitsTheSummary() {
    Fixture f;
    f.window->show();
    QVERIFY(f.search(QStringLiteral("Text106=0.01;Text107=0.01;Text110=60;Text111=80")));
    QVERIFY(f.counted());
    const QList<QStringList> all = tableRows(f);
    std::map<int, std::int64_t> linesByOrder;
    for (const QStringList& row : all) {
        linesByOrder[row[2].toInt()] += row[3].toLongLong();
    }
    QVERIFY(linesByOrder.size() >= 3);
    for (const int order : {3, 10, 15, 17, 18, 19, 20, 21}) {
        f.setMaxOrder(QString::number(order));
        std::int64_t lines = 0;
        int pairs = 0;
        for (const QStringList& row : all) {
            if (row[2].toInt() <= order) {
                lines += row[3].toLongLong();
                ++pairs;
            }
        }
        QCOMPARE(f.model()->rowCount(), pairs);
        QCOMPARE(f.orderLines(), QStringLiteral("Строк до порядка %1: %2").arg(order).arg(lines));
        if (pairs < static_cast<int>(all.size())) {
            QCOMPARE(f.status(),
                     QStringLiteral("Пар с компонентами: %1. Показаны %2 до порядка %3.")
                         .arg(all.size())
                         .arg(pairs)
                         .arg(order));
        }
    }
    f.setMaxOrder(QString());
    QCOMPARE(f.model()->rowCount(), static_cast<int>(all.size()));
}

void AnalysisTest::columnsSort() {
    Fixture f;
    f.window->show();
    QVERIFY(f.search(QStringLiteral("Text106=0.01;Text107=0.01;Text110=60;Text111=80")));
    QVERIFY(f.counted());
    const int rows = f.model()->rowCount();
    for (int column = 0; column < SummaryModel::ColumnCount; ++column) {
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            f.table()->sortByColumn(column, order);
            for (int r = 1; r < rows; ++r) {
                const double a = f.cell(r - 1, column).toDouble();
                const double b = f.cell(r, column).toDouble();
                QVERIFY2(order == Qt::AscendingOrder ? a <= b : a >= b,
                         qPrintable(QStringLiteral("column %1 row %2").arg(column).arg(r)));
            }
        }
    }
    // A selected pair stays selected while the rows move.
    f.table()->sortByColumn(SummaryModel::Lines, Qt::DescendingOrder);
    f.table()->selectRow(0);
    const QStringList chosen = f.row(0);
    f.table()->sortByColumn(SummaryModel::Lines, Qt::AscendingOrder);
    QCOMPARE(f.row(rows - 1), chosen);
    QCOMPARE(f.window->exportScope().chosenPairs.size(), std::size_t{1});
    QCOMPARE(QString::number(f.window->exportScope().chosenPairs.front().harm1), chosen[0]);
}

// Enter or a double-click on a row selects its pair's first line in List101.
void AnalysisTest::rowJumpsToItsLine() {
    Fixture f;
    QVERIFY(f.search());
    f.window->show();
    QVERIFY(f.counted());
    const int last = f.model()->rowCount() - 1;  // (9, -10): lines 18 to 20
    QCOMPARE(f.row(last).mid(0, 2), QStringLiteral("9 -10").split(u' '));
    f.table()->setFocus();
    f.table()->setCurrentIndex(f.model()->index(last, 0));
    QTest::keyClick(f.table(), Qt::Key_Return);
    QCOMPARE(f.list()->currentIndex().row(), 18);
    QVERIFY(f.list()->selectionModel()->isSelected(f.list()->currentIndex()));
    QCOMPARE(f.panel->findChild<QLineEdit*>(QStringLiteral("Text101"))->text(),
             QStringLiteral("18"));

    const QRect place = f.table()->visualRect(f.model()->index(0, 2));
    QTest::mouseClick(f.table()->viewport(), Qt::LeftButton, {}, place.center());
    const QPoint global = f.table()->viewport()->mapToGlobal(place.center());
    QMouseEvent press(QEvent::MouseButtonDblClick, place.center(), global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.table()->viewport(), &press);
    QCOMPARE(f.list()->currentIndex().row(), 11);  // (-8, 9) begins after (-9, 10)'s 11
    QCOMPARE(f.panel->findChild<QLineEdit*>(QStringLiteral("Text101"))->text(),
             QStringLiteral("11"));
    QVERIFY(f.list()->viewport()->rect().contains(f.list()->visualRect(f.list()->currentIndex())));
}

// The panel's export takes the window's highest order and its chosen pairs.
void AnalysisTest::exportOfOrdersAndPairs() {
    Fixture f;
    QVERIFY(f.search());
    f.window->show();
    QVERIFY(f.counted());
    f.setMaxOrder(QStringLiteral("17"));
    QTemporaryDir dir;
    const auto exportTo = [&](const char* lines, const QString& path, int expectedLines) {
        f.panel->findChild<QAction*>(QStringLiteral("SaveLines"))->trigger();
        auto* dialog = visibleDialog(f.panel);
        QVERIFY(dialog != nullptr);
        auto* choice = dialog->findChild<QRadioButton*>(QString::fromLatin1(lines));
        QVERIFY2(choice->isEnabled(), qPrintable(choice->text()));
        choice->click();
        dialog->findChild<QRadioButton*>(QStringLiteral("FormatText"))->click();
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("ExportSize"))
                    ->text()
                    .startsWith(QStringLiteral("Строк: %1,").arg(expectedLines)));
        f.feedback.scriptSaveAnswers({{path, 0}});
        QSignalSpy finished(f.panel->listActions(), &ListActions::taskFinished);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ExportSave")),
                          Qt::LeftButton);
        QVERIFY(!finished.isEmpty() || finished.wait(30000));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()).count(u'\n'), expectedLines);
    };
    exportTo("ExportUpToOrder", dir.filePath(QStringLiteral("order17.txt")), 7);
    QFile order17(dir.filePath(QStringLiteral("order17.txt")));
    QVERIFY(order17.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(order17.readAll()).split(u'\n');
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(lines[i], f.list()->model()->index(11 + i, 0).data().toString());
    }

    // Both pairs of order 19, chosen in the summary: lines 0-10 and 18-20.
    f.setMaxOrder(QString());
    f.table()->selectRow(1);
    f.table()->selectionModel()->select(f.model()->index(2, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    exportTo("ExportChosenPairs", dir.filePath(QStringLiteral("pairs.txt")), 14);
    QVERIFY(f.feedback.messages().isEmpty());
}

// Harmonics of 300 give 360000 pairs, each with lines: the table keeps the lowest orders'
// 250000, says so, and the window answers while it counts.
void AnalysisTest::manyPairsShowTheLowestOrders() {
    Fixture f;
    f.window->show();
    QVERIFY(
        f.search(QStringLiteral("Text104=1;Text102=1.001;Text106=0.001;Text108=300;"
                                "Text105=2;Text103=2;Text107=0.001;Text109=300;"
                                "Text110=-1000000;Text111=1000000")));
    QVERIFY(f.model()->isCounting());
    QVERIFY(f.counted());
    QCOMPARE(f.model()->pairsCounted(), 4 * 300 * 300 - 4);
    QCOMPARE(f.model()->rowCount(), static_cast<int>(SummaryModel::kStoredPairsMax));
    QCOMPARE(f.status(),
             QStringLiteral("Пар с компонентами: 359996. Показаны 250000, из них не больше "
                            "250000 пар низших порядков."));
    int highestShown = 0;
    for (int r = 0; r < f.model()->rowCount(); ++r) {
        highestShown = std::max(highestShown, f.model()->pairAt(r).span.order);
    }
    for (int r = 1; r < f.model()->rowCount(); r += 997) {
        QVERIFY(f.model()->pairAt(r - 1).span.order <= f.model()->pairAt(r).span.order);
    }
    // Every pair of a lower order than the highest shown is there; each has 2 lines.
    const auto pairsOfOrder = [](int order) {
        return 4 * std::max(0, std::min(order - 1, 300) - std::max(1, order - 300) + 1);
    };
    int lower = 0;
    for (int order = 3; order < highestShown; ++order) {
        lower += pairsOfOrder(order);
    }
    QVERIFY(f.model()->rowCount() >= lower);
    std::int64_t upTo400 = 0;
    for (int order = 3; order <= 400; ++order) {
        upTo400 += 2 * pairsOfOrder(order);
    }
    f.setMaxOrder(QStringLiteral("400"));
    QCOMPARE(f.orderLines(), QStringLiteral("Строк до порядка 400: %1").arg(upTo400));
}

// The lines up to an order are the summary's count: they arrive in the header and in an
// export dialog already open while the map or the chart is on show, or the window is shut.
void AnalysisTest::orderCountArrivesOnEveryTab() {
    combination::SearchParameters p{850000, 880000, 10, 780000, 810000, 10, 10, 10, 60000, 80000};
    std::int64_t upTo19 = 0;
    for (const QStringList& row : expectedRows(p)) {
        upTo19 += row[2].toInt() <= 19 ? row[3].toLongLong() : 0;
    }
    QVERIFY(upTo19 > 0);
    const QString counted = QStringLiteral("Строк до порядка 19: %1").arg(upTo19);
    for (const int tab : {1, 2, -1}) {
        Fixture f;
        f.window->show();
        f.setMaxOrder(QStringLiteral("19"));
        if (tab < 0) {
            f.window->hide();
        } else {
            f.window->tabs()->setCurrentIndex(tab);
        }
        QVERIFY(f.search(QStringLiteral("Text106=0.01;Text107=0.01;Text110=60;Text111=80")));
        f.panel->findChild<QAction*>(QStringLiteral("SaveLines"))->trigger();
        auto* dialog = visibleDialog(f.panel);
        QVERIFY(dialog != nullptr);
        auto* upToOrder = dialog->findChild<QRadioButton*>(QStringLiteral("ExportUpToOrder"));
        QTRY_COMPARE(upToOrder->text(),
                     QStringLiteral("Строки до порядка 19 включительно: %1").arg(upTo19));
        upToOrder->click();
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("ExportSize"))
                    ->text()
                    .startsWith(QStringLiteral("Строк: %1,").arg(upTo19)));
        QCOMPARE(f.orderLines(), counted);
        dialog->reject();
    }
}

// A map of 0.001 MHz steps at harmonics 10000 and its summary take long: closing the window
// stops both within a second, and the map is made again when the window opens again.
void AnalysisTest::closingStopsTheWork() {
    Fixture f;
    QVERIFY(f.search(QStringLiteral("Text106=0.001;Text107=0.001;Text108=10000;Text109=10000")));
    f.form->findChild<QAction*>(QStringLiteral("Analysis"))->trigger();
    auto* map = f.window->findChild<RasterView*>(QStringLiteral("SpurMap"));
    f.window->tabs()->setCurrentWidget(map);
    QTRY_VERIFY(map->isComputing());
    QVERIFY(f.model()->isCounting());
    QVERIFY(f.window->close());
    QTRY_VERIFY_WITH_TIMEOUT(!map->isComputing() && !f.model()->isCounting(), 1000);
    QVERIFY(!f.model()->isCounted());

    f.form->findChild<QAction*>(QStringLiteral("Analysis"))->trigger();
    QVERIFY(map->isComputing());
    QVERIFY(f.model()->isCounting());
}

// The window opens wide enough for the summary's columns, within the screen.
void AnalysisTest::summaryOpensWithEveryColumnInView() {
    Fixture f;
    // Wide values: Fвых of hundreds of thousands of MHz, to the kHz, of either sign.
    QVERIFY(
        f.search(QStringLiteral("Text104=20000.001;Text102=20001;Text105=29000.001;"
                                "Text103=29001;Text110=-1000000;Text111=1000000")));
    f.form->findChild<QAction*>(QStringLiteral("Analysis"))->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    QVERIFY(f.counted());
    // The columns fit their contents and the window its columns once the layout settles,
    // which on a loaded machine takes more than one pass of the event loop.
    QTRY_VERIFY2(f.table()->horizontalScrollBar()->maximum() == 0,
                 qPrintable(QStringLiteral("%1 px wide, %2 px hidden")
                                .arg(f.window->width())
                                .arg(f.table()->horizontalScrollBar()->maximum())));
    QVERIFY(f.window->screen()->availableGeometry().contains(f.window->frameGeometry()));
    const int last = SummaryModel::ColumnCount - 1;
    const QRect f2Max = f.table()->visualRect(f.model()->index(0, last));
    QVERIFY(f.table()->viewport()->rect().contains(f2Max));
    // Each column as wide as its header and its values need.
    for (int column = 0; column < SummaryModel::ColumnCount; ++column) {
        const int width = f.table()->columnWidth(column);
        QVERIFY(width >= f.table()->horizontalHeader()->sectionSizeHint(column));
        for (int row = 0; row < f.model()->rowCount(); row += 7) {
            QVERIFY(f.table()->fontMetrics().horizontalAdvance(f.cell(row, column)) < width);
        }
    }
}

VOLNORIS_WIDGET_TEST_MAIN(AnalysisTest)
#include "test_analysis.moc"
