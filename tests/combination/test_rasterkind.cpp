// What the raster kinds tell of a cell: its tool tip and the line a click selects.

#include <QTest>
#include <cstdint>
#include <optional>

#include "combination/engine/combinationsearch.h"
#include "combination/engine/rasterkind.h"
#include "tests/support/rastercells.h"

using namespace volnoris::combination;
using namespace volnoris::testing;

class RasterKindTest : public QObject {
    Q_OBJECT
private slots:
    void cellTextNamesTheFirstPairsAndCountsTheRest();
};

void RasterKindTest::cellTextNamesTheFirstPairsAndCountsTheRest() {
    CellContents contents;
    contents.pairs = {{{-9, 10, 19, 0, 3}, 2}, {{10, -11, 21, 5, 1}, 1}};
    contents.pairCount = 5;
    QCOMPARE(cellText(QStringLiteral("F1"), {850000, 200, 151}, {0, 1}, QStringLiteral("Fвых"),
                      {0, 1, 0}, {70000, 70000}, contents),
             QStringLiteral("F1: 850 … 850.2 МГц\nFвых: 70 МГц\n"
                            "Гарм1=-9 | Гарм2= 10 | Порядок= 19 | Строк: 2\n"
                            "Гарм1= 10 | Гарм2=-11 | Порядок= 21 | Строк: 1\n"
                            "… и ещё пар: 3"));
    // The kinds word the engine's cell: the first line a click selects comes with it.
    const SearchParameters p = startParameters();
    const CombinationSearch search = searched(p);
    const RasterFrame whole = *fullMapFrame(search.grid(), 1, 1);
    const std::optional<CellReport> report =
        spurMapKind().describe(search, whole, 0, 0, std::nullopt, nullptr);
    QVERIFY(report.has_value());
    QCOMPARE(report->firstLine, std::optional<std::int64_t>(0));
    QVERIFY(report->text.startsWith(QStringLiteral("F1: 850 … 880 МГц\nF2: 780 … 810 МГц\n")));
}

QTEST_APPLESS_MAIN(RasterKindTest)
#include "test_rasterkind.moc"
