// The level model: the table and filter texts as a spreadsheet or a datasheet gives them, and
// the level of a product against the formula worked by hand.

#include <QTest>
#include <optional>

#include "combination/engine/spurlevels.h"

using namespace volnoris::combination;

// Checks the text readers and the level formula on small inputs with known answers. Spur tables,
// rejection tables and pasted blocks go through their readers, which give either a table or rows
// of cells, or an error with its kind and place. Tables written out as text must read back equal.
// The level tests fill a LevelModel directly and compare componentLevel, and tableLevel where no
// filter acts, with hand-worked values. The last test picks the wanted product from the sweeps and
// the band. The metatypes let these types serve as test data columns.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(TableError)
Q_DECLARE_METATYPE(WantedProduct)

namespace {

// Row and column count from 1 in the text as given, header and harmonic column included. The first
// value under the header is thus at row 2, column 2.
TableError errorOf(TableError::Kind kind, int row, int column) {
    return {kind, row, column};
}

}  // namespace

class SpurLevelsTest : public QObject {
    Q_OBJECT
private slots:
    void spurTableReads_data();
    void spurTableReads();
    void badSpurTableIsRefused_data();
    void badSpurTableIsRefused();
    void spurTableTextReadsBack();
    void rejectionInterpolates_data();
    void rejectionInterpolates();
    void badRejectionTableIsRefused_data();
    void badRejectionTableIsRefused();
    void pastedBlockReads();
    void levelFollowsTheFormula_data();
    void levelFollowsTheFormula();
    void wantedProductMeetsTheBand_data();
    void wantedProductMeetsTheBand();
};

void SpurLevelsTest::spurTableReads_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("n");
    QTest::addColumn<std::optional<double>>("expected");
    // The first column holds m and the header holds n, so at(1, 2) is 55.5. The cell at 0, 0 is
    // left empty on purpose, and reads the same as one beyond the table: no value.
    const QString comma = QStringLiteral("m\\n,0,1,2\n0,,25,40\n1,30,0,55.5\n2,70,62,-3e1\n");
    QTest::newRow("comma, a cell") << comma << 1 << 2 << std::optional<double>(55.5);
    QTest::newRow("comma, an exponent") << comma << 2 << 2 << std::optional<double>(-30);
    QTest::newRow("comma, empty cell") << comma << 0 << 0 << std::optional<double>();
    QTest::newRow("comma, beyond the table") << comma << 3 << 0 << std::optional<double>();
    QTest::newRow("tabs and CR LF, as a spreadsheet copies")
        << QStringLiteral("m\\n\t0\t1\r\n0\t\t21\r\n1\t33\t0\r\n") << 1 << 0
        << std::optional<double>(33);
    // The rows' own harmonics place them, not their position, and a blank row is passed over. The
    // row for 0 comes last here, yet at(0, 1) finds 21.
    QTest::newRow("semicolons, rows out of order, blank row")
        << QStringLiteral("m\\n;0;1\n\n1;33;0\n0;;21\n") << 0 << 1 << std::optional<double>(21);
    // Columns go by the header as well: 66 stands first but belongs to n = 3.
    QTest::newRow("columns out of order")
        << QStringLiteral("m\\n,3,0\n1,66,44\n") << 1 << 3 << std::optional<double>(66);
}

void SpurLevelsTest::spurTableReads() {
    QFETCH(QString, text);
    QFETCH(int, m);
    QFETCH(int, n);
    QFETCH(std::optional<double>, expected);
    const SpurTableReading reading = readSpurTable(text);
    // The checks come before the dereference, since a failed QVERIFY returns from the test.
    QVERIFY(!reading.error);
    QVERIFY(reading.table);
    QCOMPARE(reading.table->at(m, n), expected);
}

void SpurLevelsTest::badSpurTableIsRefused_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<TableError>("error");
    using K = TableError::Kind;
    QTest::newRow("a word in a cell")
        << QStringLiteral("m\\n,0,1\n0,,25\n1,30,>90\n") << errorOf(K::NotANumber, 3, 3);
    // Semicolons part the cells here, so 25,5 remains one cell and is refused as a number, not
    // split in two or read as 25.5.
    QTest::newRow("a decimal comma")
        << QStringLiteral("m\\n;0;1\n0;;25,5\n") << errorOf(K::NotANumber, 2, 3);
    QTest::newRow("a fractional harmonic in the header")
        << QStringLiteral("m\\n,0,1.5\n0,,25\n") << errorOf(K::NotAHarmonic, 1, 3);
    QTest::newRow("a negative row harmonic")
        << QStringLiteral("m\\n,0\n-1,20\n") << errorOf(K::NotAHarmonic, 2, 1);
    // The error points at the second of the two rows, in its harmonic cell.
    QTest::newRow("a row twice") << QStringLiteral("m\\n,0\n1,20\n1,30\n")
                                 << errorOf(K::DuplicateRow, 3, 1);
    // The header has two cells, so the third cell of the row has no harmonic to belong to.
    QTest::newRow("more cells than the header")
        << QStringLiteral("m\\n,0\n1,20,30\n") << errorOf(K::ExtraCell, 2, 3);
    // With no cell to point at, the error is placed at the first row and column.
    QTest::newRow("nothing") << QStringLiteral("\n\n") << errorOf(K::NoRows, 1, 1);
    // The text is a valid number, so it is the range check that refuses it, under a kind of its
    // own.
    QTest::newRow("a level past 1000 dB")
        << QStringLiteral("m\\n,0,1\n0,,1e20\n") << errorOf(K::DecibelsOutOfRange, 2, 3);
}

void SpurLevelsTest::badSpurTableIsRefused() {
    QFETCH(QString, text);
    QFETCH(TableError, error);
    const SpurTableReading reading = readSpurTable(text);
    // An error means no table at all, not one holding the rows read before it.
    QVERIFY(!reading.table);
    QVERIFY(reading.error);
    QCOMPARE(reading.error->kind, error.kind);
    QCOMPARE(reading.error->row, error.row);
    QCOMPARE(reading.error->column, error.column);
}

void SpurLevelsTest::spurTableTextReadsBack() {
    SpurTable table;
    // A first-row cell, a far one at 15, 15 and a negative fraction. Equality after reading back
    // also requires the cells between them, left unset, to come back empty.
    table.set(0, 1, 25);
    table.set(15, 15, 99.5);
    table.set(3, 0, -0.25);
    const QString text = spurTableText(table);
    QVERIFY(text.startsWith(QStringLiteral("m\\n,0,1,2,")));
    const SpurTableReading reading = readSpurTable(text);
    QVERIFY(reading.table);
    QCOMPARE(*reading.table, table);
}

void SpurLevelsTest::rejectionInterpolates_data() {
    QTest::addColumn<double>("mhz");
    QTest::addColumn<double>("expected");
    QTest::newRow("below the first point: constant") << 10.0 << 40.0;
    QTest::newRow("at the first point") << 100.0 << 40.0;
    // Halfway from 100 MHz at 40 dB to 200 MHz at 0 dB gives 20; likewise 250 MHz lies halfway up
    // to 60 dB and gives 30.
    QTest::newRow("between: linear") << 150.0 << 20.0;
    QTest::newRow("at an inner point") << 200.0 << 0.0;
    QTest::newRow("rising again") << 250.0 << 30.0;
    QTest::newRow("beyond the last point: constant") << 1e6 << 60.0;
}

void SpurLevelsTest::rejectionInterpolates() {
    QFETCH(double, mhz);
    QFETCH(double, expected);
    const RejectionReading reading =
        readRejectionTable(QStringLiteral("MHz,dB\n100,40\n200,0\n300,60\n"));
    QVERIFY(reading.table);
    QCOMPARE(reading.table->at(mhz), expected);
    // A table without points rejects nothing at any of the frequencies tried, so an unset filter
    // leaves levels unchanged.
    QCOMPARE(RejectionTable{}.at(mhz), 0.0);
    QCOMPARE(*readRejectionTable(rejectionTableText(*reading.table)).table, *reading.table);
}

void SpurLevelsTest::badRejectionTableIsRefused_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<TableError>("error");
    using K = TableError::Kind;
    // Frequencies must rise strictly: the later row is the one reported, and the next case shows
    // that an equal frequency is refused too.
    QTest::newRow("frequencies falling")
        << QStringLiteral("MHz,dB\n100,40\n90,0\n") << errorOf(K::Unsorted, 3, 1);
    QTest::newRow("one frequency twice")
        << QStringLiteral("MHz,dB\n100,40\n100,0\n") << errorOf(K::Unsorted, 3, 1);
    // A missing cell is reported where it should have stood, in column 2.
    QTest::newRow("no value") << QStringLiteral("MHz,dB\n100\n") << errorOf(K::NotANumber, 2, 2);
    QTest::newRow("a word for a value")
        << QStringLiteral("MHz;dB\n100;много\n") << errorOf(K::NotANumber, 2, 2);
    // Words in the first row pass as a header, but further down they are an error.
    QTest::newRow("a word past the header")
        << QStringLiteral("MHz,dB\n100,1\nконец,2\n") << errorOf(K::NotANumber, 3, 1);
    // The header may be left out: a first row of numbers is read as data, so its third cell is
    // refused in row 1.
    QTest::newRow("a third cell") << QStringLiteral("100,40,5\n") << errorOf(K::ExtraCell, 1, 3);
    // Numbers no filter is given, whose interpolation would overflow or drown the others.
    QTest::newRow("a rejection past 1000 dB") << QStringLiteral("MHz,dB\n800,1e308\n900,-1e308\n")
                                              << errorOf(K::DecibelsOutOfRange, 2, 2);
    // Each number fits a double, but the distance between the two, 2e308, does not. The first one
    // out of range is reported.
    QTest::newRow("a frequency past 10 THz")
        << QStringLiteral("MHz,dB\n-1e308,0\n1e308,10\n") << errorOf(K::FrequencyOutOfRange, 2, 1);
}

void SpurLevelsTest::badRejectionTableIsRefused() {
    QFETCH(QString, text);
    QFETCH(TableError, error);
    const RejectionReading reading = readRejectionTable(text);
    QVERIFY(!reading.table);
    QVERIFY(reading.error);
    QCOMPARE(reading.error->kind, error.kind);
    QCOMPARE(reading.error->row, error.row);
    QCOMPARE(reading.error->column, error.column);
}

void SpurLevelsTest::pastedBlockReads() {
    // A pasted block has no header or harmonics, so each cell is a value. Two tabs in a row
    // enclose an empty cell, which keeps 70 in the third column.
    const CellBlock block = readCellBlock(QStringLiteral("62\t\t70\r\n55\t48\t\r\n"));
    QVERIFY(!block.error);
    // The row count is checked before the rows are indexed; a failure here returns from the test.
    QCOMPARE(block.rows.size(), std::size_t{2});
    QCOMPARE(block.rows[0][2], std::optional<double>(70));
    QCOMPARE(block.rows[0][1], std::optional<double>());
    QCOMPARE(block.rows[1][1], std::optional<double>(48));
    // The place counts from 1 within the pasted text, and the valid first row is dropped along
    // with the bad one.
    const CellBlock bad = readCellBlock(QStringLiteral("62;70\n55;x\n"));
    QVERIFY(bad.error);
    QCOMPARE(bad.error->row, 2);
    QCOMPARE(bad.error->column, 2);
    QVERIFY(bad.rows.empty());
}

// Worked by hand: T(2, 3) = 60 dB below at -10 dBm; the signal at -4 dBm raises a
// second-harmonic product by (2 - 1) * 6 dB; a signal filter of 10 dB at 850 MHz takes
// 2 * 10 dB; an output filter of 5 dB at 70 MHz takes 5 dB.
void SpurLevelsTest::levelFollowsTheFormula_data() {
    QTest::addColumn<int>("signal");  // 1 or 2
    QTest::addColumn<int>("harm1");
    QTest::addColumn<int>("harm2");
    QTest::addColumn<bool>("filters");
    QTest::addColumn<std::optional<double>>("outside");
    QTest::addColumn<std::optional<double>>("expected");
    const std::optional<double> none;
    // T(2, 3) ignores the signs of the harmonics: -60 + (2 - 1) * 6 = -54. With both filters, -54
    // - 2 * 10 - 5 = -79.
    QTest::newRow("F1 signal, no filters")
        << 1 << 2 << -3 << false << none << std::optional<double>(-54);
    QTest::newRow("F1 signal, both filters")
        << 1 << 2 << -3 << true << none << std::optional<double>(-79);
    QTest::newRow("F2 signal: m is Harm2")
        << 2 << -3 << 2 << false << none << std::optional<double>(-54);
    QTest::newRow("F2 signal, filters at F2 and |Fout|")
        << 2 << -3 << 2 << true << none << std::optional<double>(-79);
    // With m = 0 the drive term turns negative: -25 + (0 - 1) * 6 = -31. The signal filter is
    // multiplied by m and drops out, so with filters just the output's 5 dB is taken, giving -36.
    QTest::newRow("oscillator alone: falls with the drive")
        << 1 << 0 << 1 << false << none << std::optional<double>(-31);
    QTest::newRow("oscillator alone: no signal filter")
        << 1 << 0 << 1 << true << none << std::optional<double>(-36);
    QTest::newRow("beyond the table, none given") << 1 << 20 << 1 << false << none << none;
    QTest::newRow("beyond the table, 90 given")
        << 1 << 20 << 1 << false << std::optional<double>(90)
        << std::optional<double>(-90 + 19 * 6);
    // With m = 1 the drive term is zero, so the outside level of 80 comes through unchanged as
    // -80.
    QTest::newRow("empty cell takes the outside level")
        << 1 << 1 << 2 << false << std::optional<double>(80) << std::optional<double>(-80);
}

void SpurLevelsTest::levelFollowsTheFormula() {
    QFETCH(int, signal);
    QFETCH(int, harm1);
    QFETCH(int, harm2);
    QFETCH(bool, filters);
    QFETCH(std::optional<double>, outside);
    QFETCH(std::optional<double>, expected);
    LevelModel model;
    model.signal = signal == 1 ? SignalInput::F1 : SignalInput::F2;
    model.table.set(2, 3, 60);
    model.table.set(0, 1, 25);
    model.table.set(1, 2, std::nullopt);
    model.referenceDbm = -10;
    model.signalDbm = -4;
    model.outsideTable = outside;
    if (filters) {
        // Equal values at both points make each filter flat around the frequency used, so
        // interpolation plays no part in the expected numbers.
        model.signalFilter.points = {{800, 10}, {900, 10}};
        model.outputFilter.points = {{60, 5}, {80, 5}};
    }
    // The signal at 850 MHz, the oscillator at 780 MHz; the output at -70 MHz counts as 70.
    Component c;
    c.harm1 = harm1;
    c.harm2 = harm2;
    // The frequencies swap with the signal input, so the signal filter sees 850 MHz in either
    // case.
    c.freq1 = signal == 1 ? 850000 : 780000;
    c.freq2 = signal == 1 ? 780000 : 850000;
    // Set directly, not worked out from the inputs: 2 * 850 - 3 * 780 would be -640 MHz. The level
    // uses the output frequency the component carries.
    c.fout = -70000;
    c.order = std::abs(harm1) + std::abs(harm2);
    QCOMPARE(componentLevel(model, c), expected);
    // Without filters the level does not depend on frequency, so the harmonics alone must give the
    // same result, empty ones included.
    if (!filters) {
        QCOMPARE(tableLevel(model, harm1, harm2), expected);
    }
}

void SpurLevelsTest::wantedProductMeetsTheBand_data() {
    QTest::addColumn<int>("bandLow");
    QTest::addColumn<int>("bandHigh");
    QTest::addColumn<WantedProduct>("wanted");
    // F1 850..880 MHz, F2 780..810 MHz: F1 - F2 spans 40..100, F2 - F1 -100..-40,
    // F1 + F2 1630..1690.
    QTest::newRow("down-converter") << 69900 << 70100 << WantedProduct::F1MinusF2;
    QTest::newRow("negative band") << -70100 << -69900 << WantedProduct::F2MinusF1;
    // The highest sum, 880 + 810 = 1690 MHz, just touches the band's lower edge, so meeting at a
    // single point is enough.
    QTest::newRow("up-converter") << 1690000 << 1700000 << WantedProduct::F1PlusF2;
    QTest::newRow("reversed band edges") << 1700000 << 1690000 << WantedProduct::F1PlusF2;
    // F1 - F2 is the fallback when none of the three products reaches the band.
    QTest::newRow("no product meets it") << 500000 << 600000 << WantedProduct::F1MinusF2;
}

void SpurLevelsTest::wantedProductMeetsTheBand() {
    QFETCH(int, bandLow);
    QFETCH(int, bandHigh);
    QFETCH(WantedProduct, wanted);
    // F1 is passed with its higher end first, so the sweep's ends, like the band's, may come in
    // either order.
    QCOMPARE(defaultWanted(880000, 850000, 780000, 810000, bandLow, bandHigh), wanted);
    // The harmonics given for a wanted product must be recognised as that product by isWanted.
    QVERIFY(isWanted(wanted, wantedHarmonics(wanted).m, wantedHarmonics(wanted).n));
}

// Needs no display, as nothing here uses a GUI.
QTEST_GUILESS_MAIN(SpurLevelsTest)
#include "test_spurlevels.moc"
