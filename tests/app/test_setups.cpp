// Set-ups through the real widgets: saved from the fields, opened back into them after every
// field changed, bad files named without a change, and the copied command giving the panel's
// lines through the command-line code.

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <string>

#include "analysis/analysiswindow.h"
#include "analysis/mixertablewindow.h"
#include "analysis/windowsview.h"
#include "app/mainwindow.h"
#include "app/setupactions.h"
#include "cli/spurs.h"
#include "combination/engine/linewriter.h"
#include "combination/panel/combinationpanel.h"
#include "combination/setup/searchsetup.h"
#include "tests/support/recordingfeedback.h"
#include "tests/support/stringsink.h"
#include "tests/support/widgettestmain.h"

using namespace volnoris;
using volnoris::testing::RecordingFeedback;
using volnoris::testing::StringSink;

namespace {

// Takes set-ups through their round trips: from widgets to a file and back, and from widgets to a
// command line whose output must equal the panel's own lines. The form reads and writes the search
// fields as one list of texts, in the order of this array with the order limit last, so whole
// states can be compared at once. File dialogs, message boxes and the clipboard go through the
// recording feedback, whose answers must be scripted before the action that asks for them. Refused
// files are checked by their exact message and by unchanged fields, and the start arguments are
// tested without a window.
constexpr std::array<const char*, 10> kFieldNames = {"Text104", "Text102", "Text106", "Text108",
                                                     "Text105", "Text103", "Text107", "Text109",
                                                     "Text110", "Text111"};

// The words of a command as a POSIX shell splits them: blanks apart, single quotes kept
// together (the only quoting the program writes).
QStringList shellWords(const QString& command) {
    // For example, "a 'b c'" becomes the two words "a" and "b c".
    QStringList words;
    QString word;
    bool quoted = false;
    // Kept apart from the word's text so that '' counts as an empty word, while a run of blanks
    // makes none.
    bool inWord = false;
    for (QChar c : command) {
        // The quote itself is dropped and merely switches the mode, so quoted and bare parts that
        // touch join into one word.
        if (c == u'\'') {
            quoted = !quoted;
            inWord = true;
        } else if (c == u' ' && !quoted) {
            if (inWord) {
                words.append(word);
            }
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no blank after it and would be lost without this.
    if (inWord) {
        words.append(word);
    }
    return words;
}

// A file that cannot be opened reads as empty, so a check for some content in it fails instead of
// stopping the run.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns nothing because QVERIFY and QCOMPARE leave the function with a plain return. The file is
// flushed and closed on leaving, before the program under test opens it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

Q_DECLARE_METATYPE(volnoris::UserFeedback::MessageBox)

class SetupsTest : public QObject {
    Q_OBJECT

    struct Form {
        RecordingFeedback feedback;
        // Declared after the feedback it refers to, and so destroyed first.
        MainWindow window{feedback};

        QLineEdit* field(const char* name) const {
            return window.findChild<QLineEdit*>(QString::fromLatin1(name));
        }
        // Looked up inside the analysis window, which exists as a child of the main window even
        // before it has been shown.
        QLineEdit* maxOrder() const {
            return window.findChild<AnalysisWindow*>()->findChild<QLineEdit*>(
                QStringLiteral("MaxOrder"));
        }
        // Gives eleven texts: first minimum, maximum, step and harmonic of F1, then the same four
        // for F2, the two band edges and the order limit.
        QStringList texts() const {
            QStringList texts;
            for (const char* name : kFieldNames) {
                texts.append(field(name)->text());
            }
            return texts << maxOrder()->text();
        }
        // Needs a list in the order that texts() returns, with all eleven entries: the first ten
        // are taken by index and the limit from the end.
        void setTexts(const QStringList& texts) {
            for (std::size_t i = 0; i < kFieldNames.size(); ++i) {
                field(kFieldNames[i])->setText(texts[static_cast<qsizetype>(i)]);
            }
            maxOrder()->setText(texts.back());
        }
        void trigger(const char* action) {
            window.findChild<QAction*>(QString::fromLatin1(action))->trigger();
        }
        CombinationPanel* panel() const { return window.findChild<CombinationPanel*>(); }
        // Clicks the button without opening the panel first, then waits until a search exists and
        // has ended.
        void search() {
            QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command102")),
                              Qt::LeftButton);
            QTRY_VERIFY(panel()->search() != nullptr && !panel()->isSearching());
        }
    };

private slots:
    void savedSetupOpensBackIntoEveryField();
    void badFileIsNamedAndChangesNothing_data();
    void badFileIsNamedAndChangesNothing();
    void newerKeysAreKeptThroughTheWindow();
    void copiedCommandGivesThePanelsLines();
    void startArguments_data();
    void startArguments();
};

void SetupsTest::savedSetupOpensBackIntoEveryField() {
    QTemporaryDir dir;
    Form form;
    // The window has to be on screen, because isVisible() on the panel further down is true only
    // when its parents are visible as well.
    form.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.window));
    // Minimum, maximum and step differ between the two inputs, so values written back to the wrong
    // input would show.
    const QStringList planned = {
        QStringLiteral("100"), QStringLiteral("120"), QStringLiteral("0.5"),  QStringLiteral("3"),
        QStringLiteral("150"), QStringLiteral("160"), QStringLiteral("0.25"), QStringLiteral("3"),
        QStringLiteral("-1"),  QStringLiteral("1"),   QStringLiteral("5")};
    form.setTexts(planned);
    auto* windows = form.window.findChild<WindowsView*>();
    const auto combo = [&](const char* name) {
        return windows->findChild<QComboBox*>(QString::fromLatin1(name));
    };
    const auto line = [&](const char* name) {
        return windows->findChild<QLineEdit*>(QString::fromLatin1(name));
    };
    combo("WindowsTuned")->setCurrentIndex(0);
    combo("WindowsOther")->setCurrentIndex(1);
    line("WindowsOffset")->setText(QStringLiteral("-50"));
    line("WindowsWidth")->setText(QStringLiteral("1.5"));
    // Levels: a small table, a signal level and the threshold.
    AnalysisWindow* analysis = form.window.findChild<AnalysisWindow*>();
    combination::SpurTable table;
    table.set(1, 1, 0);
    table.set(2, 3, 62.5);
    analysis->mixerTable()->setTable(table);
    auto* signalLevel =
        analysis->mixerTable()->findChild<QLineEdit*>(QStringLiteral("SignalLevel"));
    // The trailing zero is deliberate test data: a value stored as a number and printed again
    // could come back as -4.
    signalLevel->setText(QStringLiteral("-4.0"));
    auto* threshold = analysis->findChild<QLineEdit*>(QStringLiteral("Threshold"));
    threshold->setText(QStringLiteral("-75"));
    // A name typed without the suffix gets it.
    form.feedback.scriptSaveAnswers({{dir.filePath(QStringLiteral("plan")), 0}});
    form.trigger("SaveSetup");
    const QString path = dir.filePath(QStringLiteral("plan.volnoris"));
    QVERIFY(QFile::exists(path));
    // Three fields are joined under one key here: minimum 150, maximum 160 and step 0.25.
    QVERIFY(readAll(path).contains("\"f2\": \"150:160:0.25\""));
    QVERIFY(form.feedback.messages().isEmpty());

    // No planned text is "7", so a field that the file failed to fill cannot pass the comparison
    // below.
    form.setTexts(QStringList(11, QStringLiteral("7")));
    combo("WindowsTuned")->setCurrentIndex(1);
    combo("WindowsOther")->setCurrentIndex(0);
    line("WindowsOffset")->setText(QStringLiteral("7"));
    // The levels are emptied as well, so the table, signal level and threshold compared later must
    // come from the file.
    analysis->mixerTable()->setTable(combination::SpurTable{});
    signalLevel->setText(QString());
    threshold->setText(QString());
    QVERIFY(form.panel()->isHidden());
    form.feedback.scriptOpenAnswers({path});
    form.trigger("OpenSetup");
    QCOMPARE(form.texts(), planned);
    QCOMPARE(combo("WindowsTuned")->currentIndex(), 0);
    QCOMPARE(combo("WindowsOther")->currentIndex(), 1);
    QCOMPARE(line("WindowsOffset")->text(), QStringLiteral("-50"));
    QCOMPARE(line("WindowsWidth")->text(), QStringLiteral("1.5"));
    QCOMPARE(analysis->mixerTable()->table(), table);
    QCOMPARE(signalLevel->text(), QStringLiteral("-4.0"));
    QCOMPARE(threshold->text(), QStringLiteral("-75"));
    QVERIFY(form.feedback.messages().isEmpty());
    // The panel shows with the fields filled; the search waits for the user.
    QVERIFY(form.panel()->isVisible());
    QVERIFY(form.panel()->search() == nullptr);

    form.search();
    // A second search is built from the texts now in the panel and run directly, as the reference
    // for the one started by the button.
    combination::CombinationSearch expected(
        *combination::readParameters(form.panel()->texts()).parameters);
    expected.run();
    // Compared before the lines, so the loop below asks both searches for indexes that exist in
    // both.
    QCOMPARE(form.panel()->search()->hitCount(), expected.hitCount());
    // With no hits the loop would compare nothing and the test would prove little.
    QVERIFY(expected.hitCount() > 0);
    for (std::int64_t i = 0; i < expected.hitCount(); ++i) {
        QCOMPARE(form.panel()->search()->line(i), expected.line(i));
    }
}

// Each row pairs the bytes of a file with the full message expected for it, from content that is
// no set-up at all to a single bad value under a known key.
void SetupsTest::badFileIsNamedAndChangesNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("not JSON") << QByteArray("F1 = 850")
                              << QStringLiteral(
                                     "Файл «bad.volnoris» не содержит параметров поиска Volnoris.");
    QTest::newRow("another format")
        << QByteArray(R"({"format": "volnoris-report", "version": 1})")
        << QStringLiteral("Файл «bad.volnoris» не содержит параметров поиска Volnoris.");
    // 40000 lies above 32767, so the field's own range message is expected, preceded by the file
    // and the key.
    QTest::newRow("a refused value")
        << QByteArray(R"({"format": "volnoris-setup", "version": 1, "h1": "40000"})")
        << QStringLiteral(
               "В файле «bad.volnoris» ключ «h1»: Поле \"F1 Гармоника\": введите целое число от "
               "-32768 до 32767");
    QTest::newRow("a sweep of two parts")
        << QByteArray(R"({"format": "volnoris-setup", "version": 1, "f2": "1:2"})")
        << QStringLiteral("В файле «bad.volnoris» ключ «f2» должен содержать МИН:МАКС:ШАГ.");
    // The value 70 is a JSON number; the key must hold a string.
    QTest::newRow("a number for a text")
        << QByteArray(R"({"format": "volnoris-setup", "version": 1, "band": 70})")
        << QStringLiteral("В файле «bad.volnoris» значение ключа «band» должно быть текстом.");
    // In this raw string JSON turns \\n into a backslash and the letter n, and \n into a line
    // break, so the table reads as a heading row and the row "1,3". The level -1e300 is a proper
    // finite number and is refused for its range alone.
    QTest::newRow("a level past 1000 dB")
        << QByteArray(R"({"format": "volnoris-setup", "version": 1, "table": "m\\n,0\n1,3\n",)"
                      R"( "ref-level": "-1e300"})")
        << QStringLiteral("В файле «bad.volnoris» ключ «ref-level»: нужно число от -1000 до 1000.");
}

void SetupsTest::badFileIsNamedAndChangesNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.volnoris"));
    writeFile(path, bytes);
    Form form;
    // Taken before opening, so the later comparison covers the starting values of all eleven
    // fields.
    const QStringList before = form.texts();
    form.feedback.scriptOpenAnswers({path});
    form.trigger("OpenSetup");
    QCOMPARE(form.feedback.messages().size(), 1);
    QCOMPARE(form.feedback.messages().front().text, message);
    QCOMPARE(form.feedback.messages().front().icon, UserFeedback::Icon::Warning);
    QCOMPARE(form.texts(), before);
    // A file that opens well shows the panel; a refused one must leave it hidden.
    QVERIFY(form.panel()->isHidden());
}

void SetupsTest::newerKeysAreKeptThroughTheWindow() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("newer.volnoris"));
    writeFile(path,
              R"({"format": "volnoris-setup", "version": 2, "h1": "4", "report-style": "a4"})");
    Form form;
    // Opening succeeds in spite of the newer version: the known key is applied and the unknown one
    // is reported. Calling the actions directly needs no scripted dialog answer.
    QVERIFY(form.window.setupActions()->openFile(path));
    QCOMPARE(form.field("Text108")->text(), QStringLiteral("4"));
    QCOMPARE(form.feedback.messages().size(), 1);
    QCOMPARE(
        form.feedback.messages().front().text,
        QStringLiteral("Файл «newer.volnoris» записан более новой версией программы (версия "
                       "формата 2). Не прочитаны ключи «report-style»; при сохранении они будут "
                       "записаны без изменений."));
    // Saved over the same path, so the unknown key can be in the file afterwards only if it was
    // kept since opening.
    QVERIFY(form.window.setupActions()->saveFile(path));
    QVERIFY(readAll(path).contains("\"report-style\": \"a4\""));
}

void SetupsTest::copiedCommandGivesThePanelsLines() {
    Form form;
    // F1 runs downwards, from 100 to 90 with a step of -0.5, so the command has to carry a
    // negative step and a negative band edge. The empty last text means no order limit.
    form.setTexts({QStringLiteral("100"), QStringLiteral("90"), QStringLiteral("-0.5"),
                   QStringLiteral("4"), QStringLiteral("150"), QStringLiteral("160"),
                   QStringLiteral("0.25"), QStringLiteral("4"), QStringLiteral("-20"),
                   QStringLiteral("20"), QString()});
    form.search();
    form.trigger("CopyCommand");
    const QString command = form.feedback.clipboardText();
    QVERIFY(command.startsWith(QStringLiteral("volnoris-spurs ")));
    const auto linesOf = [](const QString& words) {
        StringSink out;
        StringSink messages;
        // The first word is the program's name, which runSpurs does not expect among its
        // arguments.
        cli::runSpurs(shellWords(words).mid(1), out, messages, volnoris::UiLanguage::Russian);
        // Skipping empty parts drops the piece after the last line break.
        return out.text().split(u'\n', Qt::SkipEmptyParts);
    };
    const combination::CombinationSearch& search = *form.panel()->search();
    QStringList panelLines;
    for (std::int64_t i = 0; i < search.hitCount(); ++i) {
        panelLines.append(search.line(i));
    }
    // Makes sure the comparison has several lines to work on.
    QVERIFY(panelLines.size() > 3);
    QCOMPARE(linesOf(command), panelLines);

    // The analysis window's command keeps its order limit.
    auto* analysis = form.window.findChild<AnalysisWindow*>();
    // The lowest order found is the tightest limit that still leaves some lines.
    const int lowest = search.lowestOrder();
    form.maxOrder()->setText(QString::number(lowest));
    // This is the analysis window's own button; the menu action triggered above has the same
    // object name but is a QAction.
    QTest::mouseClick(analysis->findChild<QPushButton*>(QStringLiteral("CopyCommand")),
                      Qt::LeftButton);
    QStringList lowestLines;
    for (std::int64_t i = 0; i < search.hitCount(); ++i) {
        // The expected list is filtered from the panel's search in its original order, because the
        // comparison is by position.
        if (search.component(i).order <= lowest) {
            lowestLines.append(search.line(i));
        }
    }
    // The limit must remove something: otherwise a command that lost it would still give the
    // expected lines.
    QVERIFY(!lowestLines.isEmpty() && lowestLines.size() < panelLines.size());
    QCOMPARE(linesOf(form.feedback.clipboardText()), lowestLines);
}

// An empty file name goes with both a valid start without arguments and a refused one, so the two
// are told apart by the "valid" column.
void SetupsTest::startArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("file");
    QTest::newRow("none") << QStringList() << true << QString();
    QTest::newRow("a set-up file")
        << QStringList{QStringLiteral("plan.volnoris")} << true << QStringLiteral("plan.volnoris");
    QTest::newRow("an option") << QStringList{QStringLiteral("--help")} << false << QString();
    QTest::newRow("two files") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << false
                               << QString();
}

void SetupsTest::startArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, valid);
    QFETCH(QString, file);
    // Reads the arguments alone; the set-up file named in the row is not created by the test.
    const StartArguments read = readStartArguments(arguments);
    QCOMPARE(read.valid, valid);
    QCOMPARE(read.setupFile, file);
}

VOLNORIS_WIDGET_TEST_MAIN(SetupsTest)
#include "test_setups.moc"
