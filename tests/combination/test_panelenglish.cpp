// The search panel under an English locale: its captions, list lines, counters, list
// actions, export dialog and messages read in English, and so do the texts the engine
// words for the analysis window.

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <memory>

#include "combination/engine/linetext.h"
#include "combination/engine/rasterkind.h"
#include "combination/engine/spurcriterion.h"
#include "combination/engine/spurlevels.h"
#include "combination/messages/setupmessages.h"
#include "combination/panel/combinationmodel.h"
#include "combination/panel/combinationpanel.h"
#include "combination/panel/exportdialog.h"
#include "combination/panel/listactions.h"
#include "tests/support/cyrillictexts.h"
#include "tests/support/searchpanelfixture.h"
#include "tests/support/widgettestmain.h"

using namespace volnoris;
using volnoris::test::cyrillicTexts;

namespace {

// The first and the last line of the worked example the panel starts with.
const QString kFirstLine =
    QStringLiteral("Fout= 70 | F1= 860 | Harm1=-9 | F2= 781 | Harm2= 10 | Order= 19");
// 9 × 880 − 10 × 785 = 7920 − 7850 = 70 MHz, and the order is 9 + 10 = 19. Non-negative values
// keep a space where the minus sign would stand.
const QString kLastLine =
    QStringLiteral("Fout= 70 | F1= 880 | Harm1= 9 | F2= 785 | Harm2=-10 | Order= 19");

struct Fixture : volnoris::testing::SearchPanelFixture {
    QAction* action(const char* name) const { return find<QAction>(QString::fromLatin1(name)); }
    // The dialog has to exist as a child of the panel as soon as the action returns. The panel's
    // object tree owns it, so callers don't delete it, and they check for null before use.
    ExportDialog* openExport() {
        action("SaveLines")->trigger();
        return panel->findChild<ExportDialog*>();
    }
};

const QString kLongPrefix(60, u'~');

// Words far longer than the source's, so that a line outgrows the buffer the source's
// words fit in.
class LongWordsTranslator : public QTranslator {
public:
    // A null string tells Qt that this translator has no entry, so the texts of other contexts
    // fall through to the next translator or to the source words.
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (qstrcmp(context, "volnoris::LineText") != 0) {
            return {};
        }
        return kLongPrefix + QString::fromUtf8(source);
    }
    // A QTranslator with no loaded file reports itself empty, and installTranslator then returns
    // false; without this override the test that installs it would fail at once.
    bool isEmpty() const override { return false; }
};

}  // namespace

class PanelEnglishTest : public QObject {
    Q_OBJECT
private slots:
    // Before a search, during none and after it: every caption, line, counter, tool tip
    // and accessible name of the panel, its context menu included.
    void panelReadsInEnglish() {
        Fixture f;
        // Comparing with an empty list, not a flag, makes a failure print the texts that stayed in
        // Cyrillic. The check is repeated after the search, when the list, the counters and their
        // tool tips have new contents.
        QCOMPARE(cyrillicTexts(*f.panel), QStringList());
        QCOMPARE(f.panel->accessibleName(),
                 QStringLiteral("Combination frequencies (mixer spurs)"));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("Command102"))->text(),
                 QStringLiteral("Search for mixer spurs"));
        QCOMPARE(f.field(QStringLiteral("Text110"))->accessibleName(),
                 QStringLiteral("Fout min, MHz"));

        QVERIFY(f.searchAndWait());
        QCOMPARE(f.rowCount(), 21);
        QCOMPARE(cyrillicTexts(*f.panel), QStringList());
        QCOMPARE(f.line(0), kFirstLine);
        QCOMPARE(f.line(20), kLastLine);
        const auto* hits = f.find<QLabel>(QStringLiteral("Label108"));
        QCOMPARE(hits->text(), QStringLiteral("21"));
        QCOMPARE(hits->accessibleName(), QStringLiteral("Total spurs: 21"));
        QCOMPARE(f.find<QLabel>(QStringLiteral("Label110"))->toolTip(),
                 QStringLiteral("Lowest order: 17"));
        // A search that ends normally within the list's limit must raise no message box.
        QCOMPARE(f.feedback.messages().size(), 0);
    }

    // The copy and the text export write the lines as the list shows them.
    void copiedAndSavedLinesReadAsTheList() {
        Fixture f;
        QVERIFY(f.searchAndWait());
        f.list()->selectAll();
        // The spy is connected before the action is triggered, so a task that ends inside
        // trigger() is still recorded.
        QSignalSpy finished(f.panel->listActions(), &ListActions::taskFinished);
        f.action("CopyLines")->trigger();
        // wait() returns for a new signal only. If the task has already finished, calling it would
        // run into the 60 second limit, so the recorded signals are looked at first.
        QVERIFY(!finished.isEmpty() || finished.wait(60000));
        QStringList lines = f.feedback.clipboardText().split(u'\n');
        // This split keeps empty parts, so 21 also means that the clipboard text has no newline
        // after its last line.
        QCOMPARE(lines.size(), 21);
        QCOMPARE(lines.front(), kFirstLine);
        QCOMPARE(lines.back(), kLastLine);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lines.txt"));
        ExportDialog* dialog = f.openExport();
        QVERIFY(dialog != nullptr);
        dialog->findChild<QRadioButton*>(QStringLiteral("FormatText"))->click();
        // The answer to the save dialog is queued before the click, because the click is what asks
        // for the file name.
        f.feedback.scriptSaveAnswers({{path, 0}});
        // The copy's signal is still in the spy; left there, it would satisfy the check below
        // before the file is written.
        finished.clear();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ExportSave")),
                          Qt::LeftButton);
        QVERIFY(!finished.isEmpty() || finished.wait(60000));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Empty parts are dropped here, so a newline after the last line doesn't count as a 22nd
        // line.
        lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 21);
        QCOMPARE(lines.front(), kFirstLine);
        QCOMPARE(lines.back(), kLastLine);
    }

    // Without the analysis window's choices and with all of them: each line choice, the
    // formats, the size and the buttons.
    void exportDialogReadsInEnglish_data() {
        QTest::addColumn<bool>("withScope");
        QTest::addColumn<QString>("upToOrder");
        QTest::addColumn<QString>("size");  // empty: the size of the list's lines as text
        QTest::newRow("no analysis") << false
                                     << QStringLiteral(
                                            "Lines up to the highest order: set “Max. order” in "
                                            "the “Analysis of results” window")
                                     << QString();
        QTest::newRow("analysis scope, count under way")
            << true << QStringLiteral("Lines up to order 19 inclusive: being counted")
            << QStringLiteral("Lines: being counted in the “Analysis of results” window.");
    }
    void exportDialogReadsInEnglish() {
        QFETCH(bool, withScope);
        QFETCH(QString, upToOrder);
        QFETCH(QString, size);
        Fixture f;
        QVERIFY(f.searchAndWait());
        ExportScope scope;
        // The row without analysis passes a default scope. The other row fills in a highest order,
        // a threshold and chosen pairs, so that those line choices have something to offer.
        if (withScope) {
            scope.maxOrder = 19;
            scope.threshold = -40.5;
            scope.atThreshold = {combination::IndexRange::ofCount(0, 3)};
            scope.chosenPairs = {combination::PairSpan{.firstLine = 0, .lines = 11}};
        }
        // The dialog is built directly on the panel's finished search, not through the SaveLines
        // action, so that the test can hand it a scope of its own.
        ExportDialog dialog(f.panel->search(), {}, scope);
        if (withScope) {
            // The choice by order is made only where the scope has a highest order; without one
            // its caption tells the user to set it first.
            dialog.choose(ExportDialog::Lines::UpToOrder);
        }
        dialog.show();
        // The size depends on the format, so text is chosen before the size label is read.
        dialog.findChild<QRadioButton*>(QStringLiteral("FormatText"))->click();
        // The expected size is the UTF-8 length of the shown lines plus one byte for each newline.
        // The first line, for example, has 63 ASCII characters and counts as 64 bytes.
        if (size.isEmpty()) {
            std::int64_t bytes = 0;
            for (const QString& line : f.lines()) {
                bytes += line.toUtf8().size() + 1;
            }
            size = QStringLiteral("Lines: 21, file size about %1.").arg(sizeText(bytes));
        }
        QCOMPARE(cyrillicTexts(dialog), QStringList());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Save lines"));
        QCOMPARE(dialog.findChild<QRadioButton*>(QStringLiteral("ExportUpToOrder"))->text(),
                 upToOrder);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("ExportSize"))->text(), size);
        QCOMPARE(sizeText(100), QStringLiteral("100 bytes"));
        // 5 × 2^30 bytes read as 5.0 GB, so the unit is 1024-based. The 64-bit type is needed
        // because 5 << 30 doesn't fit a 32-bit int.
        QCOMPARE(sizeText(std::int64_t{5} << 30), QStringLiteral("5.0 GB"));
    }

    // A field left empty, a value out of range and a reversed range: the boxes the panel
    // shows, in English.
    void inputErrorsInEnglish_data() {
        // Fields are given as name=value parts separated by semicolons; a name with nothing after
        // the equals sign empties that field.
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("empty F1 Fmax reads 0: reversed")
            << QStringLiteral("Text102=") << QStringList{QStringLiteral(" Enter valid values! ")};
        // The limits are those of a signed 32-bit number of kHz, shown in MHz.
        QTest::newRow("F1 Fmin out of range")
            << QStringLiteral("Text104=9999999")
            << QStringList{QStringLiteral(
                   "Field \"F1 Fmin, MHz\": enter a number from -2147483.648 to 2147483.647")};
        QTest::newRow("harmonic out of range")
            << QStringLiteral("Text109=40000")
            << QStringList{QStringLiteral(
                   "Field \"F2 Harmonic\": enter a whole number from -32768 to 32767")};
        // The reversed range is reported and reading goes on, so the later bad field adds a second
        // message, in that order.
        QTest::newRow("reversed range, then a bad field")
            << QStringLiteral("Text104=880;Text102=850;Text111=9999999")
            << QStringList{QStringLiteral(" Enter valid values! "),
                           QStringLiteral("Field \"Fout max, MHz\": enter a number from "
                                          "-2147483.648 to 2147483.647")};
    }
    void inputErrorsInEnglish() {
        QFETCH(QString, fields);
        QFETCH(QStringList, messages);
        Fixture f;
        f.setFields(fields);
        // Rejected input must also let the wait end with success; the test then judges the outcome
        // by the boxes shown.
        QVERIFY(f.searchAndWait());
        QStringList shown;
        for (const auto& box : f.feedback.messages()) {
            shown << box.text;
            QCOMPARE(box.title, QStringLiteral("Volnoris"));
        }
        // The whole list is compared, so an extra, missing or misplaced box fails as well.
        QCOMPARE(shown, messages);
        QCOMPARE(cyrillicTexts(*f.panel), QStringList());
    }

    // A search with more lines than the list holds says so, with its exact count.
    void hugeResultReportsInEnglish() {
        Fixture f;
        // 0 to 100 MHz by 0.001 gives 100001 points per sweep, and the band is far wider than the
        // largest possible product, 2 × 100 + 100 = 300 MHz. The expected count is 4 × 100001 ×
        // 100001 = 40000800004, which is beyond 32 bits.
        f.setFields(
            QStringLiteral("Text104=0;Text102=100;Text106=0.001;Text108=2;"
                           "Text105=0;Text103=100;Text107=0.001;Text109=1;"
                           "Text110=-1000000;Text111=1000000"));
        QVERIFY(f.searchAndWait());
        QCOMPARE(f.feedback.messages().size(), 1);
        QCOMPARE(f.feedback.messages().front().text,
                 QStringLiteral("40000800004 spurs found in all, an exact count. The list shows "
                                "the first %1 of them.")
                     .arg(CombinationListModel::kShownLinesMax));
        // The label groups its digits with no-break spaces, written as escapes because they would
        // look like plain spaces here; the message above has the number ungrouped.
        QCOMPARE(f.find<QLabel>(QStringLiteral("Label108"))->accessibleName(),
                 QString::fromUtf16(u"Total spurs: 40\u00A0000\u00A0800\u00A0004"));
        QCOMPARE(cyrillicTexts(*f.panel), QStringList());
    }

    // What the analysis window shows from the engine: a cell's tool tip, the axes, the
    // marks of left-out products, a mixer table's and a set-up file's faults.
    void engineTextsInEnglish_data() {
        // The texts are worded while these rows are being built, so the English translation must
        // already be installed when the data function runs.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("english");
        combination::CellContents contents;
        contents.pairs = {{combination::PairSpan{.harm1 = -9, .harm2 = 10, .order = 19}, 4, true},
                          {combination::PairSpan{.harm1 = 2, .harm2 = -1, .order = 3}, 0, false}};
        // Two pairs are listed out of 14, which gives the closing words about 12 more. The second
        // pair is marked false and reads as out of band in place of a line count.
        contents.pairCount = 14;
        contents.fout = std::pair<std::int64_t, std::int64_t>{70000, 70400};
        // Sweeps are start, step and count in kHz, followed by the first and last index of the
        // cell. F1 runs from 850000 to 850000 + 2 × 200 = 850400, shown as 850 … 850.4 MHz; F2 has
        // index 1 at both ends, so the single value 780.2 is shown.
        QTest::newRow("cell") << combination::cellText(QStringLiteral("F1"), {850000, 200, 3},
                                                       {0, 2}, QStringLiteral("F2"),
                                                       {780000, 200, 3}, {1, 1}, contents)
                              << QStringLiteral(
                                     "F1: 850 … 850.4 MHz\nF2: 780.2 MHz\nFout: 70 … 70.4 MHz\n"
                                     "Harm1=-9 | Harm2= 10 | Order= 19 | Lines: 4\n"
                                     "Harm1= 2 | Harm2=-1 | Order= 3 | out of band\n"
                                     "… and 12 more pairs");
        // Index 5 from 0 by 1 kHz gives 0.005 MHz, although the count given for that axis is 0.
        // Empty contents end the text with the words for no spurs.
        QTest::newRow("empty cell")
            << combination::cellText(QStringLiteral("F1"), {0, 1000, 1}, {0, 0},
                                     combination::spurChartKind().yName(), {0, 1, 0}, {5, 5}, {})
            << QStringLiteral("F1: 0 MHz\nFout: 0.005 MHz\nNo spurs");
        QTest::newRow("chart axes")
            << combination::spurChartKind().xTitle() + u'|' + combination::spurChartKind().yTitle()
            << QStringLiteral("F1, MHz|Fout, MHz");
        QTest::newRow("marks")
            << combination::productMarkText(combination::ProductMark::SignalHarmonic) + u'|' +
                   combination::productMarkText(combination::ProductMark::OscillatorHarmonic) +
                   u'|' + combination::productMarkText(combination::ProductMark::Image)
            << QStringLiteral("signal harmonic|LO harmonic|image");
        // The export's and the tool tips' level ending; volnoris-spurs keeps the source words.
        std::string ending;
        // Both calls append to the same string, so the row also shows that earlier text is kept. A
        // level that is absent is written as a dash.
        combination::appendLevelText(ending, -62.0, combination::LineLabels::translated());
        combination::appendLevelText(ending, std::nullopt, combination::LineLabels::translated());
        // 3.25 is shown with one decimal as 3.3. The last call passes no labels and so gives the
        // source-language words even under the English interface.
        QTest::newRow("level endings")
            << QString::fromStdString(ending) + u'|' +
                   combination::levelText(3.25, combination::LineLabels::translated()) + u'|' +
                   combination::levelText(-62.0)
            << QStringLiteral(" | Level=-62 dBc | Level= —|Level= 3.3 dBc|Уровень=-62 дБн");
        QTest::newRow("table fault")
            << combination::tableErrorText({combination::TableError::Kind::NotANumber, 3, 4})
            << QStringLiteral("row 3, column 4: not a number");
        // A table fault inside a set-up file is worded in two layers: the file and key first, then
        // the text of the table's own error.
        combination::SetupProblem problem;
        problem.kind = combination::SetupProblem::Kind::BadTable;
        problem.key = QStringLiteral("table");
        problem.table = combination::TableError{combination::TableError::Kind::NoRows, 0, 0};
        QTest::newRow("set-up fault")
            << combination::setupProblemText(problem, QStringLiteral("a.json"))
            << QStringLiteral("In file “a.json” key “table”: the table is empty.");
        combination::SetupReading reading;
        reading.unknownKeys = {QStringLiteral("x"), QStringLiteral("y")};
        reading.version = 1;
        QTest::newRow("unknown keys")
            << combination::unknownKeysText(reading, QStringLiteral("a.json"))
            << QStringLiteral(
                   "File “a.json” has unknown keys “x”, “y”; saving writes them back unchanged.");
    }
    void engineTextsInEnglish() {
        QFETCH(QString, text);
        QFETCH(QString, english);
        QCOMPARE(text, english);
    }

    // A translation may make the line's words longer than the source's: the line is
    // written whole, in both encodings.
    void longerWordsMakeWholeLines() {
        LongWordsTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        // The labels are taken while the translator is installed and keep their long words after
        // it is removed, so the rest of the test doesn't depend on it.
        const combination::LineLabels labels = combination::LineLabels::translated();
        QCoreApplication::removeTranslator(&translator);
        // The values sit at the ends of their 32-bit and 16-bit ranges to make the numbers as wide
        // as they get; the order is 32768 + 32767 = 65535.
        const combination::Component c{-2147483648, -2147483647 - 1, 2147483647,
                                       -32768,      32767,           65535};
        // The prefix stands before each of the six label pieces, separators included, which adds
        // 360 characters to the line. The words stay Cyrillic because the translator returns the
        // source text behind the prefix.
        const QString expected = QStringLiteral(
                                     "%1Fвых=-2147483.648%1 | F1=-2147483.648%1 | Гарм1=-32768%1 | "
                                     "F2= 2147483.647%1 | Гарм2= 32767%1 | Порядок= 65535")
                                     .arg(kLongPrefix);
        QCOMPARE(combination::lineText(c, labels), expected);
        // Text already in the buffer must survive, since appendLine adds to its end.
        std::string utf8 = "before|";
        combination::appendLine(utf8, c, labels);
        QCOMPARE(QString::fromStdString(utf8), QStringLiteral("before|") + expected);
    }
};

// The English expectations above depend on the interface language chosen here.
VOLNORIS_WIDGET_TEST_MAIN_IN(PanelEnglishTest, volnoris::UiLanguage::English)
#include "test_panelenglish.moc"
