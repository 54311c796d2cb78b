// «Отчёт PDF…» through the real widgets: the PDF is valid, and its text, read back by a PDF
// text extractor, holds the set-up as typed, the exact counts and the checksum that
// volnoris-spurs --checksum gives; a stopped report writes nothing.

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <array>

#include "analysis/analysiswindow.h"
#include "analysis/mixertablewindow.h"
#include "analysis/rasterview.h"
#include "analysis/reportaction.h"
#include "analysis/windowsview.h"
#include "app/mainwindow.h"
#include "cli/spurs.h"
#include "combination/panel/combinationpanel.h"
#include "common/core/numbertext.h"
#include "tests/support/recordingfeedback.h"
#include "tests/support/stringsink.h"
#include "tests/support/widgettestmain.h"

using namespace volnoris;
using volnoris::testing::RecordingFeedback;

namespace {

// Checks the PDF report against a second source: the same search goes through the command-line
// code, and the text extracted from the PDF must contain the counts and checksum printed there. A
// form joins a main window to feedback that answers the save dialog from a script, so the tests
// drive real widgets by object name and wait for background work. Order matters: the search has to
// finish before the report starts, and both the scripted save answer and the signal spy have to be
// in place by then.
struct Form {
    RecordingFeedback feedback;
    // Built after the feedback it refers to and destroyed before it, so the order of these two
    // members must stay.
    MainWindow window{feedback};

    CombinationPanel* panel() const { return window.findChild<CombinationPanel*>(); }
    AnalysisWindow* analysis() const { return window.findChild<AnalysisWindow*>(); }
    void setField(const char* name, const QString& text) {
        window.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(text);
    }
    // Opens the panel through its menu action, then waits until a search object exists and no
    // longer runs. A timeout returns from this helper alone; the calling test carries on with the
    // failure recorded.
    void search() {
        window.findChild<QAction*>(QStringLiteral("SpurSearcing"))->trigger();
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command102")),
                          Qt::LeftButton);
        QTRY_VERIFY(panel()->search() != nullptr && !panel()->isSearching());
    }
};

// Trimming drops the final line break, so a checksum can be measured and searched for as a bare
// string. The messages and the exit status are not passed on.
QString cliOutput(const QStringList& arguments) {
    testing::StringSink out;
    testing::StringSink messages;
    cli::runSpurs(arguments, out, messages, volnoris::UiLanguage::Russian);
    return out.text().trimmed();
}

// Sends the extracted text to standard output through the "-" argument. A start failure, a timeout
// of 20 seconds or a non-zero exit code gives an empty string, which the caller must test for.
QString pdfText(const QString& path) {
    QProcess extractor;
    extractor.start(QStringLiteral(VOLNORIS_PDFTOTEXT),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!extractor.waitForFinished(20000) || extractor.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(extractor.readAllStandardOutput());
}

}  // namespace

class ReportTest : public QObject {
    Q_OBJECT
private slots:
    void reportHoldsTheSetupCountsAndChecksum();
    void stoppedReportWritesNothing();
};

void ReportTest::reportHoldsTheSetupCountsAndChecksum() {
    QTemporaryDir dir;
    Form form;
    form.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.window));
    form.setField("Text106", QStringLiteral("0.10"));  // typed so, used as 100 kHz
    form.search();
    form.window.findChild<QAction*>(QStringLiteral("Analysis"))->trigger();
    AnalysisWindow* analysis = form.analysis();
    analysis->findChild<QLineEdit*>(QStringLiteral("MaxOrder"))->setText(QStringLiteral("19"));
    auto* map = analysis->findChild<RasterView*>(QStringLiteral("SpurMap"));
    // The map and then the free windows are brought to the front and computed in turn, so both
    // results exist before the report is asked for.
    analysis->tabs()->setCurrentWidget(map);
    QTRY_VERIFY(map->raster() != nullptr && !map->isComputing());
    WindowsView* windows = analysis->windows();
    analysis->tabs()->setCurrentWidget(windows);
    QTRY_VERIFY(windows->result() != nullptr && !windows->isComputing());
    QVERIFY(!windows->listedWindows().empty());
    // A copy, so the value stays usable at the end of the test whatever happens to the list
    // meanwhile.
    const combination::SpurWindow widest = windows->listedWindows().front();
    combination::SpurTable table;
    // An unusual level, so that finding 71.5 in the text later points to this table.
    table.set(8, 9, 71.5);
    analysis->mixerTable()->setTable(table);

    // A name without its suffix gets it.
    form.feedback.scriptSaveAnswers({{dir.filePath(QStringLiteral("plan")), 0}});
    // Connected before the click, so a signal sent during the click is counted too.
    QSignalSpy finished(analysis->reportAction(), &ReportAction::finished);
    QTest::mouseClick(analysis->findChild<QPushButton*>(QStringLiteral("ReportPdf")),
                      Qt::LeftButton);
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(form.feedback.messages().isEmpty());
    const QString path = dir.filePath(QStringLiteral("plan.pdf"));
    if (qEnvironmentVariableIsSet("VOLNORIS_KEEP_REPORT")) {
        // QFile::copy does not overwrite, so a copy kept from an earlier run has to go first.
        QFile::remove(qEnvironmentVariable("VOLNORIS_KEEP_REPORT"));
        QFile::copy(path, qEnvironmentVariable("VOLNORIS_KEEP_REPORT"));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");

    // Just the values that differ from the command's defaults are given; the full command expected
    // in the report below spells out the rest.
    const QStringList limited = {QStringLiteral("--f1"), QStringLiteral("850:880:0.1"),
                                 QStringLiteral("--max-order"), QStringLiteral("19")};
    const QString checksum = cliOutput(QStringList(limited) << QStringLiteral("--checksum"));
    const QString count = cliOutput(
        {QStringLiteral("--f1"), QStringLiteral("850:880:0.1"), QStringLiteral("--count")});
    const QString limitedCount = cliOutput(QStringList(limited) << QStringLiteral("--count"));
    // Also guards the later search for it: an empty string is contained in every text and would
    // pass unnoticed.
    QCOMPARE(checksum.size(), 64);

    const QString text = pdfText(path);
    QVERIFY2(!text.isEmpty(), "the PDF gave no text");
    // Prints the whole extracted text on a miss, because QVERIFY alone would show no more than the
    // expression.
    const auto holds = [&text](const QString& part) {
        if (!text.contains(part)) {
            qWarning().noquote() << text;
        }
        return text.contains(part);
    };
    QVERIFY(holds(QStringLiteral("Отчёт о поиске комбинационных частот")));
    QVERIFY(holds(QStringLiteral("0.10")));     // as typed
    QVERIFY(holds(QStringLiteral("100 кГц")));  // as used
    QVERIFY(holds(QStringLiteral("850000 кГц")));
    // The count output has a heading line first. Section 1 by line break is what follows it, and
    // the comma then splits the total from the lowest order: a second line "123,5" would give 123
    // here and 5 in the next check.
    QVERIFY(holds(QStringLiteral("Всего комбинационных: ") +
                  count.section(u'\n', 1).section(u',', 0, 0)));
    QVERIFY(
        holds(QStringLiteral("Минимальный порядок: ") + count.section(u'\n', 1).section(u',', 1)));
    QVERIFY(holds(QStringLiteral("Строк до порядка 19: ") +
                  limitedCount.section(u'\n', 1).section(u',', 0, 0)));
    QVERIFY(holds(checksum));
    QVERIFY(
        holds(QStringLiteral("volnoris-spurs --f1 850:880:0.1 --f2 780:810:0.2 --h1 10 --h2 10 "
                             "--band 69.9:70.1 --max-order 19")));
    QVERIFY(holds(QStringLiteral("Сводка по парам")));
    QVERIFY(holds(QStringLiteral("Карта F1 × F2")));
    QVERIFY(holds(QStringLiteral("Окна без помех")));
    QVERIFY(holds(QStringLiteral("Уровни")));
    QVERIFY(holds(QStringLiteral("Сигнал: F1; полезный продукт: F1 − F2; P опорн. 0 дБм")));
    QVERIFY(holds(QStringLiteral("71.5")));
    QVERIFY(
        holds(QStringLiteral("Настраиваемый вход: F2; другой вход: весь диапазон; мешают "
                             "компоненты порядка не выше 19")));
    // The window edge is held in kHz and printed in MHz, so 850000 is looked for as 850.
    QVERIFY(holds(NumberText(static_cast<double>(widest.fromKHz) / 1000.0)));
}

void ReportTest::stoppedReportWritesNothing() {
    QTemporaryDir dir;
    Form form;
    // At a step of 0.001 MHz a range of 30 MHz has 30000 steps on each input, which makes the grid
    // large.
    form.setField("Text106", QStringLiteral("0.001"));
    form.setField("Text107", QStringLiteral("0.001"));
    form.search();
    ReportAction* report = form.analysis()->reportAction();
    report->setQuietWait(std::chrono::milliseconds(0));
    const QString path = dir.filePath(QStringLiteral("stopped.pdf"));
    form.feedback.scriptSaveAnswers({{path, 0}});
    QSignalSpy finished(report, &ReportAction::finished);
    report->start();
    // Called straight after the start, with no return to this test's event loop in between.
    report->stop();
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(form.feedback.messages().isEmpty());
    QVERIFY(!QFile::exists(path));
    // Hidden files are listed too, so a temporary file left beside the target would also fail the
    // test.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

VOLNORIS_WIDGET_TEST_MAIN(ReportTest)
#include "test_report.moc"
