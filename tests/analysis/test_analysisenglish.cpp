// The analysis window under an English locale: every tab once its work is done, the mixer
// table, the painted legends, the messages and the PDF report read in English. Texts the
// combination engine hands over (axis titles, field names) are its own area's and are
// taken as that engine gives them.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <memory>

#include "analysis/analysiswindow.h"
#include "analysis/mixertablewindow.h"
#include "analysis/profileview.h"
#include "analysis/rasterview.h"
#include "analysis/reportaction.h"
#include "analysis/summaryview.h"
#include "analysis/windowsview.h"
#include "combination/engine/combinationsearch.h"
#include "combination/engine/spurchart.h"
#include "combination/engine/spurmap.h"
#include "combination/messages/searchmessages.h"
#include "tests/support/cyrillictexts.h"
#include "tests/support/recordingfeedback.h"
#include "tests/support/widgettestmain.h"

using namespace volnoris;
using namespace volnoris::combination;
using volnoris::test::cyrillicTexts;
using volnoris::test::holdsCyrillic;
using volnoris::testing::RecordingFeedback;

namespace {

// The texts of an SVG picture, one per element.
QStringList svgTexts(const QString& path) {
    // A file that cannot be opened gives an empty list. The caller then fails on its first legend
    // entry instead of passing.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList texts;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text") {
            // Text inside nested elements is joined to that of its parent. Without this option a
            // nested element would be a reading error and end the loop early.
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        }
    }
    return texts;
}

}  // namespace

class AnalysisEnglishTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyTabReadsInEnglish();
    void mixerTableReadsInEnglish();
    void messagesReadInEnglish();
    void legendsArePaintedInEnglish_data();
    void legendsArePaintedInEnglish();
    void reportReadsInEnglish();

private:
    // Finds a page by its object name, makes its tab the current one and returns it typed, so that
    // the caller can wait for that page's work.
    template <typename View>
    View* showTab(const char* name) {
        auto* view = window_->findChild<View*>(QString::fromLatin1(name));
        window_->tabs()->setCurrentWidget(view);
        return view;
    }
    // Looks the tab up by its page, so the checks do not depend on the order of the tabs.
    QString tabText(const char* name) const {
        return window_->tabs()->tabText(
            window_->tabs()->indexOf(window_->findChild<QWidget*>(QString::fromLatin1(name))));
    }

    // One folder serves all the tests of a run, unlike the window and the feedback, which init
    // makes anew. File names must therefore differ between tests.
    QTemporaryDir dir_;
    std::unique_ptr<RecordingFeedback> feedback_;
    std::unique_ptr<AnalysisWindow> window_;
};

// The panel's default search with a level table set, so that every column and legend shows.
void AnalysisEnglishTest::init() {
    feedback_ = std::make_unique<RecordingFeedback>();
    window_ = std::make_unique<AnalysisWindow>(*feedback_);
    // A fixed size gives every test the same layout.
    window_->resize(1000, 700);
    SearchParameters p = startParameters();
    // The counts that everyTabReadsInEnglish expects, 21 lines and 3 pairs, belong to this grid.
    // Another step would change them.
    p.freq1Step = p.freq2Step = 200;
    auto search = std::make_shared<CombinationSearch>(p);
    search->run();
    window_->setSearch(search);
    SpurTable table;
    // A single known entry is enough to bring up the level column and the colouring by level.
    table.set(8, 9, 71.5);
    window_->mixerTable()->setTable(table);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

// The window is built on the feedback object, so it goes first.
void AnalysisEnglishTest::cleanup() {
    window_.reset();
    feedback_.reset();
}

void AnalysisEnglishTest::everyTabReadsInEnglish() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Analysis of results"));
    QCOMPARE(tabText("SummaryView"), QStringLiteral("Summary by pair"));
    QCOMPARE(tabText("SpurMap"), QStringLiteral("F1 × F2 map"));
    QCOMPARE(tabText("SpurChart"), QStringLiteral("Fout(F1)"));
    QCOMPARE(tabText("WindowsView"), QStringLiteral("Spur-free windows"));

    showTab<SummaryView>("SummaryView");
    auto* orderLines = window_->findChild<QLabel*>(QStringLiteral("MaxOrderLines"));
    // The counts appear some time after the window gets its search, so these texts are waited for,
    // not read once.
    QTRY_COMPARE(orderLines->text(), QStringLiteral("Lines in all: 21"));
    auto* status = window_->findChild<QLabel*>(QStringLiteral("SummaryStatus"));
    QTRY_COMPARE(status->text(), QStringLiteral("Pairs with components: 3."));
    const QAbstractItemModel* summary =
        window_->findChild<QTableView*>(QStringLiteral("Summary"))->model();
    QCOMPARE(summary->headerData(summary->columnCount() - 1, Qt::Horizontal).toString(),
             QStringLiteral("Level, dBc"));
    // Comparing with an empty list instead of checking a flag makes a failure print the texts that
    // were left untranslated.
    QCOMPARE(cyrillicTexts(*window_), QStringList());
    // With the products the panel leaves out (F1 − F2 in the band, F1 + F2 wanted): their
    // rows, their column and their count.
    auto* wanted = window_->mixerTable()->findChild<QComboBox*>(QStringLiteral("WantedProduct"));
    // The choice is found by its stored value, so neither its translated caption nor its place in
    // the box matters.
    wanted->setCurrentIndex(wanted->findData(static_cast<int>(WantedProduct::F1PlusF2)));
    window_->findChild<QCheckBox*>(QStringLiteral("AllProducts"))->setChecked(true);
    // The search alone gives 3 rows, so more than 3 means that the left-out products have arrived.
    QTRY_VERIFY(status->text().contains(QStringLiteral("Outside the panel's list: ")) &&
                summary->rowCount() > 3);
    // The same expression named the level column before the box was ticked. The product column now
    // comes after it.
    QCOMPARE(summary->headerData(summary->columnCount() - 1, Qt::Horizontal).toString(),
             QStringLiteral("Product"));
    QCOMPARE(cyrillicTexts(*window_), QStringList());
    // The map's tool tip names them with their levels: F1 − F2 is 70 MHz at 850 by 780 MHz.
    auto* map = showTab<RasterView>("SpurMap");
    QTRY_VERIFY(map->raster() != nullptr && !map->isComputing());
    QTest::mouseMove(map->plot(), map->cellRect({0, 0}).center());
    QTRY_VERIFY2(map->cellText().contains(
                     QStringLiteral("Harm1= 1 | Harm2=-1 | Order= 2 | 2nd-order product | Level=")),
                 qPrintable(map->cellText()));
    QVERIFY2(!holdsCyrillic(map->cellText()), qPrintable(map->cellText()));
    window_->findChild<QCheckBox*>(QStringLiteral("AllProducts"))->setChecked(false);
    window_->findChild<QLineEdit*>(QStringLiteral("MaxOrder"))->setText(QStringLiteral("17"));
    // Only the part before the colon is compared, as the number of lines is not what this test is
    // about.
    QTRY_COMPARE(orderLines->text().section(u':', 0, 0), QStringLiteral("Lines up to order 17"));

    for (const char* name : {"SpurMap", "SpurChart"}) {
        auto* view = showTab<RasterView>(name);
        // The scan waits for the finished picture, so that it reads the texts of the final state
        // and not those of a view still at work.
        QTRY_VERIFY(view->raster() != nullptr && !view->isComputing());
        QCOMPARE(cyrillicTexts(*window_), QStringList());
    }

    // The windows as computed, then the linked channel with a value it refuses.
    auto* windows = showTab<WindowsView>("WindowsView");
    QTRY_VERIFY(windows->result() != nullptr && !windows->isComputing());
    // The profile inside this view computes its own raster, so the windows being ready does not
    // mean that the profile is.
    QTRY_VERIFY(windows->profile()->raster() != nullptr && !windows->profile()->isComputing());
    QCOMPARE(cyrillicTexts(*window_), QStringList());
    window_->findChild<QComboBox*>(QStringLiteral("WindowsOther"))->setCurrentIndex(1);
    window_->findChild<QLineEdit*>(QStringLiteral("WindowsOffset"))->setText(QStringLiteral("x"));
    // The limits are those of a signed 32-bit number of kHz written in MHz: 2147483647 kHz is
    // 2147483.647 MHz.
    QCOMPARE(
        window_->findChild<QLabel*>(QStringLiteral("WindowsError"))->text(),
        QStringLiteral("Offset, MHz: a number from -2147483.648 to 2147483.647 MHz is needed"));
    QCOMPARE(window_->findChild<QLabel*>(QStringLiteral("WindowsStatus"))->text(),
             QStringLiteral("Windows are not computed while a value is wrong"));
    QCOMPARE(cyrillicTexts(*window_), QStringList());
}

void AnalysisEnglishTest::mixerTableReadsInEnglish() {
    // init already sets a table through this window while it is hidden. The click is what shows
    // it.
    window_->findChild<QPushButton*>(QStringLiteral("MixerTable"))->click();
    MixerTableWindow* table = window_->mixerTable();
    QVERIFY(table->isVisible());
    QCOMPARE(table->windowTitle(), QStringLiteral("Mixer table"));
    QCOMPARE(table->findChild<QLineEdit*>(QStringLiteral("OutsideTable"))->placeholderText(),
             QStringLiteral("not set"));
    QCOMPARE(cyrillicTexts(*table), QStringList());
}

// The texts of the boxes are whole sentences with the file's name in them.
void AnalysisEnglishTest::messagesReadInEnglish() {
    const QString missing = dir_.filePath(QStringLiteral("missing.csv"));
    // The answer has to be in place before the click, because the button asks for a file as soon
    // as it is pressed. The file is never created, so reading it must fail.
    feedback_->scriptOpenAnswers({missing});
    window_->mixerTable()->findChild<QPushButton*>(QStringLiteral("OpenTable"))->click();
    QCOMPARE(feedback_->messages().size(), 1);
    QCOMPARE(feedback_->messages().front().title, QStringLiteral("Mixer table"));
    QCOMPARE(feedback_->messages().front().text,
             QStringLiteral("Could not read the file “%1”.").arg(missing));

    // Drops the first message, so that the count of 1 below is about the save alone.
    feedback_->clear();
    auto* map = showTab<RasterView>("SpurMap");
    QTRY_VERIFY(map->raster() != nullptr && !map->isComputing());
    // None of these folders exist, so writing the image fails wherever the test runs.
    const QString nowhere = dir_.filePath(QStringLiteral("no/such/folder/map.png"));
    feedback_->scriptSaveAnswers({{nowhere, 0}});
    window_->findChild<QPushButton*>(QStringLiteral("SpurMapSave"))->click();
    QCOMPARE(feedback_->messages().size(), 1);
    QCOMPARE(feedback_->messages().front().text,
             QStringLiteral("Could not save the image to the file\n%1").arg(nowhere));
    const QList<RecordingFeedback::Event>& events = feedback_->events();
    // Questions are recorded among the events, not among the messages, so the save dialog's title
    // has to be looked up here. The iterator is checked before it is used.
    const auto asked = std::find_if(events.begin(), events.end(), [](const auto& e) {
        return e.kind == RecordingFeedback::Event::Kind::SaveQuestion;
    });
    QVERIFY(asked != events.end());
    QCOMPARE(asked->save.title, QStringLiteral("Save image"));
}

void AnalysisEnglishTest::legendsArePaintedInEnglish_data() {
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("colouring");  // by order, by level
    QTest::addColumn<QStringList>("legend");
    QTest::addColumn<QStringList>("axes");  // the engine's titles, as it gives them
    // Taken from the engine at run time, so a change of its titles does not break this test.
    const QStringList map{spurMapKind().xTitle(), spurMapKind().yTitle()};
    const QStringList chart{spurChartKind().xTitle(), spurChartKind().yTitle()};
    const QString none = QStringLiteral("none");
    const QString outside = QStringLiteral("out of band");
    QTest::newRow("map by order") << QStringLiteral("SpurMap") << 0
                                  << QStringList{QStringLiteral("Order"), none} << map;
    QTest::newRow("chart by order")
        << QStringLiteral("SpurChart") << 0
        << QStringList{QStringLiteral("Order"), none, QStringLiteral("in band"), outside} << chart;
    const QStringList byLevel{QStringLiteral("Level, dBc"), QStringLiteral("unknown"), none};
    QTest::newRow("map by level") << QStringLiteral("SpurMap") << 1 << byLevel << map;
    // The shared list is copied before the extra entry is added, as << changes the list it works
    // on.
    QTest::newRow("chart by level")
        << QStringLiteral("SpurChart") << 1 << (QStringList(byLevel) << outside) << chart;
}

// The picture saved as SVG keeps its texts as text (in runs of one font): the legend is the
// plot's own.
void AnalysisEnglishTest::legendsArePaintedInEnglish() {
    QFETCH(QString, view);
    QFETCH(int, colouring);
    QFETCH(QStringList, legend);
    QFETCH(QStringList, axes);
    auto* raster = window_->findChild<RasterView*>(view);
    window_->tabs()->setCurrentWidget(raster);
    // The colouring box and the save button are named after their view, such as SpurMapColouring
    // and SpurMapSave, so the view's name is enough to find both.
    window_->findChild<QComboBox*>(view + QStringLiteral("Colouring"))->setCurrentIndex(colouring);
    QTRY_VERIFY(raster->raster() != nullptr && !raster->isComputing());
    // The row's tag gives each picture its own file in the shared folder, so no row can read the
    // picture of another.
    const QString path =
        dir_.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".svg"));
    feedback_->scriptSaveAnswers({{path, 1}});
    window_->findChild<QPushButton*>(view + QStringLiteral("Save"))->click();
    // A failed save would have left a message here.
    QVERIFY(feedback_->messages().isEmpty());
    const QStringList texts = svgTexts(path);
    for (const QString& entry : legend) {
        QVERIFY2(texts.contains(entry), qPrintable(entry));
    }
    QStringList russian;
    for (const QString& text : texts) {
        // A title may be split into several runs, so a text passes when it is a piece of some axis
        // title. Asking for equality would report such pieces as untranslated.
        const auto inTitle = [&text](const QString& title) { return title.contains(text); };
        if (holdsCyrillic(text) && std::none_of(axes.begin(), axes.end(), inTitle)) {
            russian << text;
        }
    }
    QCOMPARE(russian, QStringList());
}

// Read back by a PDF text extractor: only the engine's field names may be its own.
void AnalysisEnglishTest::reportReadsInEnglish() {
#ifndef VOLNORIS_PDFTOTEXT
    QSKIP("no PDF text extractor");
#else
    // A set order makes the report include its "Lines up to order" entry, which is looked for
    // below.
    window_->findChild<QLineEdit*>(QStringLiteral("MaxOrder"))->setText(QStringLiteral("19"));
    WindowsView* windows = showTab<WindowsView>("WindowsView");
    // The windows must be ready before the report is asked for, since their section is among the
    // parts checked.
    QTRY_VERIFY(windows->result() != nullptr && !windows->isComputing());
    const QString path = dir_.filePath(QStringLiteral("report.pdf"));
    feedback_->scriptSaveAnswers({{path, 0}});
    // The spy is attached before the click, so that it cannot miss the signal.
    QSignalSpy finished(window_->reportAction(), &ReportAction::finished);
    window_->findChild<QPushButton*>(QStringLiteral("ReportPdf"))->click();
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(feedback_->messages().isEmpty());
    QProcess extractor;
    // The dash makes the extractor write to standard output, so no second file is needed.
    extractor.start(QStringLiteral(VOLNORIS_PDFTOTEXT), {path, QStringLiteral("-")});
    QVERIFY(extractor.waitForFinished(20000) && extractor.exitCode() == 0);
    QString text = QString::fromUtf8(extractor.readAllStandardOutput());
    for (const QString& part :
         {QStringLiteral("Mixer spur search report"), QStringLiteral("Search set-up"),
          QStringLiteral("Totals"), QStringLiteral("Lines up to order"),
          QStringLiteral("Summary by pair"), QStringLiteral("Levels"),
          QStringLiteral("Spur-free windows"), QStringLiteral("Tuned input: F2; other input: "),
          QStringLiteral("The command that prints the same lines:"), QStringLiteral(" kHz")}) {
        QVERIFY2(text.contains(part), qPrintable(part));
    }
    // Every occurrence of the engine's field names is taken out first. Any Cyrillic still left in
    // the text then belongs to the report's own wording.
    for (const Field field : kFields) {
        text.remove(fieldName(field));
    }
    QStringList russian;
    // Split into lines so that a failure shows the lines at fault and not the whole report.
    for (const QString& line : text.split(u'\n')) {
        if (holdsCyrillic(line)) {
            russian << line;
        }
    }
    QCOMPARE(russian, QStringList());
#endif
}

VOLNORIS_WIDGET_TEST_MAIN_IN(AnalysisEnglishTest, volnoris::UiLanguage::English)
#include "test_analysisenglish.moc"
