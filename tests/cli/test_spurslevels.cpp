// volnoris-spurs with levels: the table and filter files, the level column and text, the
// threshold against the loop nest, and the files and options it refuses.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "cli/spurs.h"
#include "combination/engine/linetext.h"
#include "combination/engine/spurcriterion.h"
#include "tests/support/loopnest.h"
#include "tests/support/spursrun.h"
#include "tests/support/stringsink.h"

using namespace volnoris;
using namespace volnoris::cli;
using namespace Qt::Literals::StringLiterals;
using volnoris::testing::StringSink;

namespace {

using Run = volnoris::testing::SpursRun;

Run spurs(const QStringList& arguments) {
    return volnoris::testing::runSpursOnce(arguments);
}

// WriteOnly truncates, so a second call with the same name replaces the file. The QFile closes
// when it leaves scope, which flushes the bytes before a command reads them. QVERIFY needs a void
// function, and on failure it returns from here, not from the calling test.
void writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Rows are signal harmonics and columns those of the other input, both by magnitude; cells are dB
// below the wanted product, so (1, 1) holds 0. The first cell is a backslash and an n, not a line
// break. Row 4 stops at column 6 and row 10 is absent: such pairs have no level, which the tests
// rely on.
const QByteArray kTable =
    "m\\n,0,1,2,3,4,5,6,7,8,9,10\n"
    "0,,10,20,30,40,50,60,70,80,90,100\n"
    "1,12,0,22,32,42,52,62,72,82,92\n"
    "2,14,24,34,44,54,64,74,84,94\n"
    "3,16,26,36,46,56,66,76,86\n"
    "4,18,28,38,48,58,68,78\n"
    "8,30,40,50,60,70,80,90,80,70,60\n"
    "9,31,41,51,61,71,81,91,81,71,61,62\n";
// Its points run from 840 to 890 MHz, so they enclose the F1 range of 850 to 880 used with it.
const QByteArray kSignalFilter = "MHz,dB\n840,3\n865,0\n890,6\n";
const QByteArray kOutputFilter = "MHz,dB\n69.9,2\n70,0\n70.1,2.5\n";

}  // namespace

// Each test runs the command through spurs() and compares its exit status, output and messages
// with exact text. Qt Test calls the private slots in the order declared and takes the rows of a
// test from the slot of the same name ending in _data, so the two names must stay paired.
class SpursLevelsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void linesCarryTheirLevels();
    void thresholdAgreesWithTheLoopNest_data();
    void thresholdAgreesWithTheLoopNest();
    void allProductsFollowTheSearch();
    void windowsTakeTheThreshold();
    void badFilesAndOptionsAreNamed_data();
    void badFilesAndOptionsAreNamed();

private:
    // Lives as long as the test object, so all the tests share one directory; it is removed with
    // its files at the end.
    QTemporaryDir dir_;
};

// Qt Test calls this before each test and each data row. The commands name their files without a
// path, so the current directory has to be the temporary one.
void SpursLevelsTest::init() {
    QVERIFY(QDir::setCurrent(dir_.path()));
    writeFile(u"table.csv"_s, kTable);
    writeFile(u"signal.csv"_s, kSignalFilter);
    writeFile(u"output.csv"_s, kOutputFilter);
}

// The first line of the default search is (-9, 10): 62 dB below at the reference, 8 dB
// stronger for 1 dB more drive; a pair the table leaves out is unknown.
void SpursLevelsTest::linesCarryTheirLevels() {
    const Run text = spurs({u"--table"_s, u"table.csv"_s, u"--ref-level"_s, u"-3"_s,
                            u"--signal-level"_s, u"-2"_s, u"--limit"_s, u"1"_s});
    QCOMPARE(text.status, kExitSuccess);
    QCOMPARE(text.out,
             u"Fвых= 70 | F1= 860 | Гарм1=-9 | F2= 781 | Гарм2= 10 | Порядок= 19 | "
             "Уровень=-54 дБн\n"_s);
    // Without level options the table value shows directly: the pair (-8, 9) reads row 8, column
    // 9, which is 60, hence -60.
    const Run csv = spurs({u"--table"_s, u"table.csv"_s, u"--csv"_s, u"--max-order"_s, u"17"_s,
                           u"--limit"_s, u"1"_s});
    QCOMPARE(csv.out,
             u"Fout_MHz,F1_MHz,m,F2_MHz,n,order,level_dBc\n70,869.2,-8,780.4,9,17,-60\n"_s);
    // With F2 as the signal its harmonic picks the row: (-9, 10) now needs row 10, which the table
    // lacks, so the line ends in an empty level field.
    const Run f2 = spurs(
        {u"--table"_s, u"table.csv"_s, u"--signal"_s, u"f2"_s, u"--csv"_s, u"--limit"_s, u"1"_s});
    QCOMPARE(f2.out, u"Fout_MHz,F1_MHz,m,F2_MHz,n,order,level_dBc\n70,860,-9,781,10,19,\n"_s);
}

void SpursLevelsTest::thresholdAgreesWithTheLoopNest_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<double>("threshold");
    const QStringList both{
        u"--signal-filter"_s, u"signal.csv"_s, u"--output-filter"_s, u"output.csv"_s, u"--f1"_s,
        u"850:880:0.05"_s,    u"--f2"_s,       u"780:810:0.05"_s};
    // -61.5 falls between the two main pairs: (-8, 9) at -60 stays and (-9, 10) at -62 goes.
    QTest::newRow("no filters") << QStringList{} << -61.5;
    QTest::newRow("both filters") << both << -70.0;
    // Here the signal sweeps 780 to 810 MHz, wholly below the signal filter's first point at 840.
    QTest::newRow("both filters, F2 the signal")
        << (QStringList(both) << u"--signal"_s << u"f2"_s << u"--signal-level"_s << u"4"_s)
        << -66.0;
}

// The CSV lines are the loop nest's lines at or above the threshold (unknown ones too), with
// the model's level; the count and the summary add up to as many.
void SpursLevelsTest::thresholdAgreesWithTheLoopNest() {
    QFETCH(QStringList, options);
    QFETCH(double, threshold);
    // QString::number keeps six significant digits, enough to write -61.5, -70 and -66 exactly, so
    // the command and the comparison below use the same threshold.
    options << u"--table"_s << u"table.csv"_s << u"--threshold"_s << QString::number(threshold);
    // The output option goes onto a copy: operator<< changes its list, and --csv must not reach
    // the parse or the later runs.
    const Run csv = spurs(QStringList(options) << u"--csv"_s);
    QCOMPARE(csv.status, kExitSuccess);
    // The same arguments go through the program's own parser, so ranges and level model match the
    // command's and only the search is done independently.
    SpursOptions parsed = *parseSpursOptions(options).options;
    const combination::SearchParameters p = *combination::readParameters(parsed.texts).parameters;
    const combination::LevelModel model = levelModel(parsed.levels, p);
    std::string expected = "Fout_MHz,F1_MHz,m,F2_MHz,n,order,level_dBc\n";
    std::int64_t lines = 0;
    testing::forEachLoopNestComponent(p, [&](const combination::Component& c) {
        const std::optional<double> level = combination::componentLevel(model, c);
        if (!level || *level >= threshold) {
            combination::appendCsvRow(expected, c);
            combination::appendLevelCsv(expected, level);
            expected += '\n';
            ++lines;
        }
    });
    // Guards against two empty results agreeing.
    QVERIFY(lines > 0);
    QCOMPARE(csv.out, QString::fromStdString(expected));
    const Run count = spurs(QStringList(options) << u"--count"_s);
    // The trailing comma ends the number, so 12 expected lines cannot match an output of 123.
    QVERIFY(count.out.startsWith(u"lines,lowest_order\n"_s + QString::number(lines) + u','));
    const Run summary = spurs(QStringList(options) << u"--summary"_s);
    std::int64_t summed = 0;
    // mid(1) skips the header; the fourth field of each summary row is its number of lines.
    for (const QString& row : summary.out.split(u'\n', Qt::SkipEmptyParts).mid(1)) {
        summed += row.split(u',')[3].toLongLong();
    }
    QCOMPARE(summed, lines);
}

// After the search's lines the products it leaves out, marked, the threshold applied to them.
void SpursLevelsTest::allProductsFollowTheSearch() {
    // Three F1 values, two F2 values and harmonics up to 2 keep the output small, while the band
    // of 70 to 1700 MHz takes in the sum, the difference and the low harmonics.
    const QStringList search{
        u"--f1"_s,    u"850:850.4:0.2"_s, u"--f2"_s,     u"780:780.2:0.2"_s, u"--h1"_s,
        u"2"_s,       u"--h2"_s,          u"2"_s,        u"--band"_s,        u"70:1700"_s,
        u"--table"_s, u"table.csv"_s,     u"--wanted"_s, u"f1+f2"_s};
    const Run csv = spurs(QStringList(search) << u"--all-products"_s << u"--csv"_s);
    QCOMPARE(csv.status, kExitSuccess);
    const QStringList rows = csv.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(rows.first(), u"Fout_MHz,F1_MHz,m,F2_MHz,n,order,level_dBc,product"_s);
    const Run plain = spurs(QStringList(search) << u"--csv"_s);
    const QStringList searchRows = plain.out.split(u'\n', Qt::SkipEmptyParts);
    // The search's lines first, as without the option, with an empty product.
    for (qsizetype i = 1; i < searchRows.size(); ++i) {
        QCOMPARE(rows[i], searchRows[i] + u',');
    }
    // searchRows counts its header too, so this index is the first row after the header and the
    // search's lines.
    const QStringList extra = rows.mid(searchRows.size());
    // Row 1, column 0 of the table holds 12, hence -12.
    QVERIFY(extra.contains(u"850,850,1,780,0,1,-12,гармоника сигнала"_s));
    // Row 0, column 2 holds 20, hence -20.
    QVERIFY(extra.contains(u"1560,850,0,780,2,2,-20,гармоника гетеродина"_s));
    QVERIFY(extra.contains(u"70,850,1,780,-1,2,0,"_s));    // F1 - F2 beside the wanted sum
    QVERIFY(!extra.contains(u"1630,850,1,780,1,2,0,"_s));  // the wanted product itself
    // -15 lies between those two levels: the signal at -12 stays and the second harmonic at -20
    // goes.
    const Run strong = spurs(QStringList(search)
                             << u"--all-products"_s << u"--csv"_s << u"--threshold"_s << u"-15"_s);
    QVERIFY(strong.out.contains(u"850,850,1,780,0,1,-12,гармоника сигнала"_s));
    QVERIFY(!strong.out.contains(u"1560,850,0,780,2,2,-20,"_s));
    const Run text = spurs(QStringList(search) << u"--all-products"_s);
    QVERIFY(text.out.contains(u"Порядок= 1 | Уровень=-12 дБн | гармоника сигнала\n"_s));
}

// With a table the windows count only the products at or above the threshold: the default
// search's pairs of orders 17 and 19 are 60 dB and more below, so -59 leaves the sweep clean.
void SpursLevelsTest::windowsTakeTheThreshold() {
    const Run plain = spurs({u"--windows"_s});
    // A table without a threshold must leave the windows as they were.
    QCOMPARE(spurs({u"--windows"_s, u"--table"_s, u"table.csv"_s}).out, plain.out);
    // 780 to 810 MHz in 151 points is one window 30 MHz wide; the six fields for the products at
    // its edges stay empty because none bounds it.
    const Run strong = spurs({u"--windows"_s, u"--table"_s, u"table.csv"_s, u"--threshold"_s,
                              u"-59"_s, u"--outside-table"_s, u"80"_s});
    QCOMPARE(strong.status, kExitSuccess);
    QCOMPARE(strong.out,
             u"from_MHz,to_MHz,points,width_MHz,left_m,left_n,left_order,right_m,"
             "right_n,right_order\n780,810,151,30,,,,,,\n"_s);
}

// Rows that need no bad.csv give empty bytes. Messages count lines and columns from 1, the header
// and the harmonic column included.
void SpursLevelsTest::badFilesAndOptionsAreNamed_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QStringList table{u"--table"_s, u"bad.csv"_s};
    QTest::newRow("a cell that is no number")
        << QByteArray("m\\n,0,1\n0,,3\n1,2,x\n") << table
        << u"volnoris-spurs: --table «bad.csv»: строка 3, столбец 3: не число"_s;
    QTest::newRow("a fractional harmonic")
        << QByteArray("m\\n,0,1.5\n") << table
        << u"volnoris-spurs: --table «bad.csv»: строка 1, столбец 3: нужен номер гармоники, "
           "целое от 0 до 1000"_s;
    QTest::newRow("a filter out of order")
        << QByteArray("MHz,dB\n70,1\n60,2\n")
        << QStringList{u"--table"_s, u"table.csv"_s, u"--output-filter"_s, u"bad.csv"_s}
        << u"volnoris-spurs: --output-filter «bad.csv»: строка 3, столбец 1: частоты должны "
           "возрастать"_s;
    QTest::newRow("no such file")
        << QByteArray() << QStringList{u"--table"_s, u"none.csv"_s}
        << u"volnoris-spurs: --table «none.csv»: не удалось открыть файл"_s;
    QTest::newRow("a threshold without a table")
        << QByteArray() << QStringList{u"--threshold"_s, u"-60"_s}
        << u"volnoris-spurs: --threshold: действует только с --table"_s;
    QTest::newRow("a level that is no number")
        << QByteArray() << QStringList{u"--table"_s, u"table.csv"_s, u"--signal-level"_s, u"+x"_s}
        << u"volnoris-spurs: --signal-level «+x»: нужно число от -1000 до 1000"_s;
    QTest::newRow("an unknown wanted product")
        << QByteArray() << QStringList{u"--table"_s, u"table.csv"_s, u"--wanted"_s, u"f1*f2"_s}
        << u"volnoris-spurs: --wanted «f1*f2»: нужно f1-f2, f2-f1 или f1+f2"_s;
    QTest::newRow("all products counted")
        << QByteArray() << QStringList{u"--all-products"_s, u"--summary"_s}
        << u"volnoris-spurs: --all-products и --summary: действует только на строки, --csv, "
           "--checksum, --windows и --profile"_s;
}

// Each refusal must give the usage status, exactly one message line and nothing on standard
// output, so a caller never takes partial results for an answer.
void SpursLevelsTest::badFilesAndOptionsAreNamed() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    writeFile(u"bad.csv"_s, bytes);
    const Run run = spurs(arguments);
    QCOMPARE(run.status, kExitUsage);
    QCOMPARE(run.messages, message + u'\n');
    QVERIFY(run.out.isEmpty());
}

// The command needs no display, so a QCoreApplication is enough. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(SpursLevelsTest)
#include "test_spurslevels.moc"
