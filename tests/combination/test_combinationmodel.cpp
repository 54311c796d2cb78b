#include <QTest>
#include <algorithm>
#include <memory>
#include <random>

#include "combination/engine/combinationsearch.h"
#include "combination/panel/combinationmodel.h"

using namespace volnoris;
using volnoris::combination::CombinationSearch;

// The list model keeps a window of lines read through one cursor; whatever order the
// rows are asked in, each is the search's line.
class CombinationModelTest : public QObject {
    Q_OBJECT
private slots:
    void rowsInAnyOrderAreTheSearchLines();
};

void CombinationModelTest::rowsInAnyOrderAreTheSearchLines() {
    // The default band by 0.01 MHz: 8234 lines.
    combination::SearchParameters p = combination::startParameters();
    p.freq1Step = p.freq2Step = 10;
    auto search = std::make_shared<CombinationSearch>(p);
    search->run();
    CombinationListModel model;
    model.setSearch(search);
    const int rows = model.rowCount();
    QCOMPARE(rows, 8234);

    std::vector<int> order;
    for (int row = 0; row < 700; ++row) {
        order.push_back(row);  // scrolling down
    }
    for (int row = rows - 1; row >= rows - 700; --row) {
        order.push_back(row);  // scrolling up from the end
    }
    std::mt19937 random(5);
    for (int k = 0; k < 300; ++k) {
        order.push_back(std::uniform_int_distribution<int>(0, rows - 1)(random));  // jumps
    }
    for (const int row : order) {
        const QString line = search->line(row);
        QCOMPARE(model.data(model.index(row), Qt::DisplayRole).toString(), line);
        QCOMPARE(model.data(model.index(row), Qt::AccessibleTextRole).toString(), line);
    }
    QVERIFY(!model.data(model.index(rows)).isValid());

    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.data(model.index(0)).isValid());
}

QTEST_GUILESS_MAIN(CombinationModelTest)
#include "test_combinationmodel.moc"
