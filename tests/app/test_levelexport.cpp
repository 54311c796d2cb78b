// The panel's export with levels through the real widgets: the table and the filters entered
// in «Таблица смесителя», the lines chosen in the export dialog, and the file it writes byte
// for byte what volnoris-spurs writes for the same search, tables and threshold.

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "analysis/analysiswindow.h"
#include "analysis/filtertable.h"
#include "analysis/mixertablewindow.h"
#include "app/mainwindow.h"
#include "combination/engine/spurlevels.h"
#include "combination/panel/combinationpanel.h"
#include "combination/panel/exportdialog.h"
#include "combination/panel/listactions.h"
#include "tests/support/recordingfeedback.h"
#include "tests/support/searchpanelfixture.h"
#include "tests/support/spursrun.h"
#include "tests/support/widgettestmain.h"

using namespace volnoris;
using namespace volnoris::combination;
using volnoris::testing::RecordingFeedback;

namespace {

// A file that can't be opened reads as empty, so a failed export shows up later as a mismatch with
// the command line's output.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file closes when the function returns, so the text is on disk before volnoris-spurs is
// started to read it.
bool writeFile(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// T up to 10 × 10 with holes: the pairs (±8, ±9) and (±9, ±8) have no level.
SpurTable mixerTable() {
    SpurTable table;
    for (int m = 0; m <= 10; ++m) {
        for (int n = 0; n <= 10; ++n) {
            if ((m != 8 || n != 9) && (m != 9 || n != 8)) {
                // No two cells share a level: 4.5 per m and 3.25 per n could only balance over 18
                // steps of n, and there are 10. Swapped harmonics therefore show: (9, 10) gives 30
                // + 40.5 + 32.5 = 103, while (10, 9) gives 104.25.
                table.set(m, n, 30.0 + 4.5 * m + 3.25 * n);
            }
        }
    }
    return table;
}

// Each filter has unequal rejections on the two sides of its zero, so mirrored points would change
// the levels. The searched band, 69 to 71, runs past both ends of the output filter's points.
const RejectionTable kSignalFilter{{{855, 12}, {865, 0}, {875, 7.5}}};
const RejectionTable kOutputFilter{{{69.5, 9}, {70, 0}, {70.5, 14}}};

}  // namespace

// Qt Test runs the _data slot first, then the test once per row, each time with a new main window,
// so no table or filter carries over between rows.
class LevelExportTest : public QObject {
    Q_OBJECT
private slots:
    void exportWritesWhatTheCommandLineWrites_data();
    void exportWritesWhatTheCommandLineWrites();
};

void LevelExportTest::exportWritesWhatTheCommandLineWrites_data() {
    QTest::addColumn<bool>("csv");
    QTest::addColumn<bool>("filters");
    // Text rather than a number: an empty string means no threshold, and any other goes unchanged
    // into both the window's field and the command line.
    QTest::addColumn<QString>("threshold");
    QTest::addColumn<int>("signal");  // 0: F1, 1: F2
    QTest::addColumn<int>("wanted");  // as the choices list them
    QTest::newRow("csv, table") << true << false << QString() << 0 << 0;
    QTest::newRow("list, filters") << false << true << QString() << 0 << 0;
    QTest::newRow("csv, filters, threshold, F2 the signal")
        << true << true << QStringLiteral("-180") << 1 << 1;
    QTest::newRow("list, filters, threshold, F1 + F2")
        << false << true << QStringLiteral("-75") << 0 << 2;
}

void LevelExportTest::exportWritesWhatTheCommandLineWrites() {
    QFETCH(bool, csv);
    QFETCH(bool, filters);
    QFETCH(QString, threshold);
    QFETCH(int, signal);
    QFETCH(int, wanted);
    RecordingFeedback feedback;
    MainWindow form(feedback);
    form.show();
    form.findChild<QAction*>(QStringLiteral("SpurSearcing"))->trigger();
    auto* panel = form.findChild<CombinationPanel*>();
    auto* analysis = form.findChild<AnalysisWindow*>();
    // Only the band is set here, and only the band is passed to volnoris-spurs below. The
    // comparison therefore also needs the panel's other starting values to equal the command
    // line's defaults.
    volnoris::testing::setPanelFields(*panel, QStringLiteral("Text110=69;Text111=71"));
    QVERIFY(volnoris::testing::searchAndWait(*panel));

    // The table, levels and filters are entered after the search has finished, so the export has
    // to apply them to lines already found.
    MixerTableWindow* table = analysis->mixerTable();
    table->setTable(mixerTable());
    table->findChild<QLineEdit*>(QStringLiteral("ReferenceLevel"))->setText(QStringLiteral("-3"));
    table->findChild<QLineEdit*>(QStringLiteral("SignalLevel"))->setText(QStringLiteral("2.5"));
    table->findChild<QComboBox*>(QStringLiteral("SignalInput"))->setCurrentIndex(signal);
    // The products follow «по полосе» in the box.
    table->findChild<QComboBox*>(QStringLiteral("WantedProduct"))->setCurrentIndex(wanted + 1);
    if (filters) {
        table->signalFilter()->setTable(kSignalFilter);
        table->outputFilter()->setTable(kOutputFilter);
    }
    analysis->findChild<QLineEdit*>(QStringLiteral("Threshold"))->setText(threshold);

    QTemporaryDir dir;
    // The name has no suffix: the export must add .csv or .txt itself, because the file is read
    // back under the suffixed name.
    const QString exported = dir.filePath(QStringLiteral("lines"));
    panel->findChild<QAction*>(QStringLiteral("SaveLines"))->trigger();
    auto* dialog = panel->findChild<ExportDialog*>();
    QVERIFY(dialog != nullptr && dialog->isVisible());
    dialog
        ->findChild<QRadioButton*>(threshold.isEmpty() ? QStringLiteral("ExportAll")
                                                       : QStringLiteral("ExportAtThreshold"))
        ->click();
    dialog
        ->findChild<QRadioButton*>(csv ? QStringLiteral("FormatCsv") : QStringLiteral("FormatText"))
        ->click();
    // The answer to the save question must be in place before the click that asks it.
    feedback.scriptSaveAnswers({{exported, 0}});
    // The spy exists before the click, so a task that ends during the click is still recorded.
    // Waiting alone would then time out, as it needs a further signal.
    QSignalSpy finished(panel->listActions(), &ListActions::taskFinished);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ExportSave")),
                      Qt::LeftButton);
    QVERIFY(!finished.isEmpty() || finished.wait(30000));
    const QByteArray written =
        readAll(exported + (csv ? QStringLiteral(".csv") : QStringLiteral(".txt")));

    const QString tableFile = dir.filePath(QStringLiteral("t.csv"));
    // The command line gets the same tables as the window, but through their text form, so writing
    // and parsing that text must keep every value too.
    QVERIFY(writeFile(tableFile, spurTableText(mixerTable())));
    QStringList arguments = {QStringLiteral("--band"),
                             QStringLiteral("69:71"),
                             QStringLiteral("--table"),
                             tableFile,
                             QStringLiteral("--ref-level"),
                             QStringLiteral("-3"),
                             QStringLiteral("--signal-level"),
                             QStringLiteral("2.5"),
                             QStringLiteral("--signal"),
                             signal == 1 ? QStringLiteral("f2") : QStringLiteral("f1"),
                             QStringLiteral("--wanted"),
                             QStringList{QStringLiteral("f1-f2"), QStringLiteral("f2-f1"),
                                         QStringLiteral("f1+f2")}[wanted]};
    if (filters) {
        const QString signalFile = dir.filePath(QStringLiteral("s.csv"));
        const QString outputFile = dir.filePath(QStringLiteral("o.csv"));
        QVERIFY(writeFile(signalFile, rejectionTableText(kSignalFilter)));
        QVERIFY(writeFile(outputFile, rejectionTableText(kOutputFilter)));
        arguments << QStringLiteral("--signal-filter") << signalFile
                  << QStringLiteral("--output-filter") << outputFile;
    }
    if (!threshold.isEmpty()) {
        arguments << QStringLiteral("--threshold") << threshold;
    }
    if (csv) {
        arguments << QStringLiteral("--csv");
    }
    const volnoris::testing::SpursRun run = volnoris::testing::runSpursOnce(arguments);
    QCOMPARE(run.status, 0);
    // Guards the comparison below against passing on two empty or nearly empty outputs.
    QVERIFY(run.out.count(u'\n') > 20);
    // A known level is negative with at most one decimal, ending the line: ",-75.5" in CSV, or
    // "Уровень=-75.5 дБн" in the list.
    const QRegularExpression known(csv ? QStringLiteral(",-\\d+(\\.\\d)?\n")
                                       : QStringLiteral(" \\| Уровень=-\\d+(\\.\\d)? дБн\n"));
    QVERIFY2(run.out.contains(known), qPrintable(run.out.left(300)));
    // Lines without a level end in an empty field or a dash. This is checked in the threshold rows
    // too, so a threshold must not drop lines whose level is unknown.
    QVERIFY(run.out.contains(csv ? QStringLiteral(",\n") : QStringLiteral(" | Уровень= —\n")));
    QCOMPARE(QString::fromUtf8(written), run.out);
    QVERIFY(feedback.messages().isEmpty());
}

VOLNORIS_WIDGET_TEST_MAIN(LevelExportTest)
#include "test_levelexport.moc"
