// From the map back to the list: a click on a cell of «Карта F1 × F2» selects the cell's
// first line in List101 and shows its index in Text101, as the user meets it.

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "analysis/analysiswindow.h"
#include "analysis/rasterview.h"
#include "app/mainwindow.h"
#include "combination/panel/combinationpanel.h"
#include "tests/support/recordingfeedback.h"
#include "tests/support/widgettestmain.h"

using namespace volnoris;
using volnoris::testing::RecordingFeedback;

class SpurMapLinkTest : public QObject {
    Q_OBJECT

private slots:
    void clickOnTheMapSelectsTheLine() {
        RecordingFeedback feedback;
        MainWindow form(feedback);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.findChild<QAction*>(QStringLiteral("SpurSearcing"))->trigger();
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command102")),
                          Qt::LeftButton);
        QTRY_VERIFY(form.findChild<CombinationPanel*>()->search() != nullptr);

        form.findChild<QAction*>(QStringLiteral("Analysis"))->trigger();
        auto* window = form.findChild<AnalysisWindow*>();
        auto* map = window->findChild<RasterView*>(QStringLiteral("SpurMap"));
        window->tabs()->setCurrentWidget(map);
        QTRY_VERIFY(map->raster() != nullptr && !map->isComputing());

        // Line 5 of the default search: F1 870, F2 790, alone in its cell.
        const combination::RasterFrame& frame = map->raster()->frame();
        const RasterView::Cell cell{frame.x.cellOf((870000 - 850000) / 200),
                                    frame.y.cellOf((790000 - 780000) / 200)};
        QTest::mouseClick(map->plot(), Qt::LeftButton, {}, map->cellRect(cell).center());
        auto* indexField = form.findChild<QLineEdit*>(QStringLiteral("Text101"));
        QTRY_COMPARE(indexField->text(), QStringLiteral("5"));
        QCOMPARE(
            form.findChild<QAbstractItemView*>(QStringLiteral("List101"))->currentIndex().row(), 5);
    }
};

VOLNORIS_WIDGET_TEST_MAIN(SpurMapLinkTest)
#include "test_spurmaplink.moc"
