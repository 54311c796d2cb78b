// List101's extended selection, its copy, its context menu and the export of lines to a
// file, through the real panel.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <limits>
#include <memory>

#include "combination/panel/combinationlistview.h"
#include "combination/panel/combinationpanel.h"
#include "combination/panel/exportdialog.h"
#include "combination/panel/listactions.h"
#include "tests/support/recordingfeedback.h"
#include "tests/support/searchpanelfixture.h"
#include "tests/support/smallfilesystem.h"
#include "tests/support/widgettestmain.h"

using namespace volnoris;
using volnoris::testing::RecordingFeedback;
using volnoris::testing::SmallFileSystem;

namespace {

// Qt item models count rows in an int, so a search with more lines than this still gives
// 2147483647 rows. The last valid row is one less, 2147483646.
constexpr int kMaxRows = std::numeric_limits<int>::max();

// 4 pairs of order 3, each 100001 x 100001 lines: 40000800004 lines, the list full.
const QString kHugeSearch = QStringLiteral(
    "Text104=0;Text102=100;Text106=0.001;Text108=2;"
    "Text105=0;Text103=100;Text107=0.001;Text109=1;"
    "Text110=-1000000;Text111=1000000");

// Answers to questions have to be scripted in `feedback` before the action that asks them, because
// the questions are answered while that action runs.
struct Fixture : volnoris::testing::SearchPanelFixture {
    QAction* action(const char* name) const { return find<QAction>(QString::fromLatin1(name)); }
    QString indexText() const { return find<QLineEdit>(QStringLiteral("Text101"))->text(); }

    // Searches with the fields changed as given; the recorder starts empty after it.
    bool search(const QString& assignments = {}) {
        // With no argument the tests get a small result of 21 lines, rows 0 to 20, which the
        // expected selections and file sizes below are built on.
        setFields(assignments);
        const bool done = searchAndWait();
        // Tests count messages and index events from the first one, so whatever the search
        // recorded has to go. The result is taken before this, and a failed search is still
        // reported.
        feedback.clear();
        return done;
    }

    // "2-5,8": the selected rows, read range by range.
    QString selection() const {
        // Ranges are printed in the order the view returns them and are not merged here. With rows
        // 2, 4 and 5 selected the result is "2,4-5"; with nothing selected it is an empty string.
        QStringList parts;
        for (const auto& range : panel->findChild<CombinationListView*>()->selectedLines()) {
            parts.append(range.size() == 1
                             ? QString::number(range.first)
                             : QStringLiteral("%1-%2").arg(range.first).arg(range.last));
        }
        return parts.join(u',');
    }

    // Starts the export dialog from the context menu's action.
    ExportDialog* openExport() {
        // The trigger returns while the dialog is still open, which is what lets a test press its
        // buttons afterwards. The result is null when no dialog became visible.
        action("SaveLines")->trigger();
        // An earlier dialog may still wait for its deletion.
        for (ExportDialog* dialog : panel->findChildren<ExportDialog*>()) {
            if (dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    }
    // Chooses the lines and format in the dialog, answers the file question with `path`
    // and waits for the export to end.
    bool exportTo(const QString& path, const char* lines, const char* format) {
        ExportDialog* dialog = openExport();
        if (dialog == nullptr) {
            return false;
        }
        dialog->findChild<QRadioButton*>(QString::fromLatin1(lines))->click();
        dialog->findChild<QRadioButton*>(QString::fromLatin1(format))->click();
        // The file question comes up during the click on the save button, so its answer has to be
        // in place first.
        feedback.scriptSaveAnswers({{path, 0}});
        // The spy is connected before the click because a short or failing export may end before
        // the click returns.
        QSignalSpy finished(panel->listActions(), &ListActions::taskFinished);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ExportSave")),
                          Qt::LeftButton);
        // If the signal has already come, waiting for another one would run into the 60 second
        // limit, hence the first test. True means only that the export ended: the failure tests
        // get true as well and then look at the messages.
        return !finished.isEmpty() || finished.wait(60000);
    }
};

// The marker text keeps a file that cannot be opened apart from an empty one, so a comparison with
// the expected bytes fails with a readable value.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// A failed QVERIFY here marks the test as failed but returns only from this helper, so the calling
// test runs on. The bytes reach the file at the latest when `file` is destroyed at the end of the
// function.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

// Each test builds its own Fixture, so selection, clipboard and scripted answers do not carry over
// between tests or data rows. A slot ending in _data supplies the rows for the slot of the same
// name.
class ListActionsTest : public QObject {
    Q_OBJECT
private slots:
    void selectAndCopy_data();
    void selectAndCopy();
    void everyLineOfAFullList();
    void contextMenu();
    void exportWritesTheChosenLines();
    void exportFailures_data();
    void exportFailures();
    void exportStopKeepsTheEarlierFile();
    void replacingAsksAboutTheFileWritten();
    void exportOnAFullDisk_data();
    void exportOnAFullDisk();
    void pipeNobodyReadsEndsAtTheStop_data();
    void pipeNobodyReadsEndsAtTheStop();
};

// Steps are separated by "; " and told apart by their words: "drag 2 6" has three, a click such as
// "shift 5" has two, and a key sequence such as "Shift+Down" has one. `selected` is in the form
// Fixture::selection() gives, `current` is the text of Text101.
void ListActionsTest::selectAndCopy_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("current");
    QTest::newRow("click, then Shift+click") << "click 2; shift 5"
                                             << "2-5"
                                             << "5";
    QTest::newRow("Shift+click upwards") << "click 6; shift 3"
                                         << "3-6"
                                         << "3";
    QTest::newRow("Ctrl+click adds a line") << "click 2; shift 5; ctrl 8"
                                            << "2-5,8"
                                            << "8";
    // The line clicked last becomes the current one even when the click took it out of the
    // selection: 3 is current while only 2, 4 and 5 are selected.
    QTest::newRow("Ctrl+click takes one out") << "click 2; shift 5; ctrl 3"
                                              << "2,4-5"
                                              << "3";
    QTest::newRow("Shift+click after Ctrl+click runs from there") << "click 2; ctrl 8; shift 10"
                                                                  << "8-10"
                                                                  << "10";
    QTest::newRow("Ctrl+Shift+click adds a run") << "click 1; ctrl 8; ctrlshift 10"
                                                 << "1,8-10"
                                                 << "10";
    // The run starts at 4 and its end moves: 4-5, then 4-6, then back to 4-5. Going back shrinks
    // the run instead of starting a new one.
    QTest::newRow("Shift with the arrows") << "click 4; Shift+Down; Shift+Down; Shift+Up"
                                           << "4-5"
                                           << "5";
    QTest::newRow("Shift+End from a line") << "click 18; Shift+End"
                                           << "18-20"
                                           << "20";
    QTest::newRow("Ctrl moves without selecting, Ctrl+Space adds")
        << "click 1; Ctrl+Down; Ctrl+Down; Ctrl+Space"
        << "1,3"
        << "3";
    // After the run 1-4 the current line is 4, so Down goes to 5 and the run is given up.
    QTest::newRow("a plain arrow selects one line") << "click 1; shift 4; Down"
                                                    << "5"
                                                    << "5";
    // Selecting everything leaves the current line where the click put it.
    QTest::newRow("Ctrl+A") << "click 3; Ctrl+A"
                            << "0-20"
                            << "3";
    QTest::newRow("dragging") << "drag 2 6"
                              << "2-6"
                              << "6";
}

// The selection, Text101 and the copy after each sequence of clicks and keys.
void ListActionsTest::selectAndCopy() {
    QFETCH(QString, steps);
    QFETCH(QString, selected);
    QFETCH(QString, current);
    Fixture f;
    QVERIFY(f.search());
    f.list()->setFocus();
    for (const QString& step : steps.split(QStringLiteral("; "))) {
        const QStringList words = step.split(u' ');
        if (words[0] == u"drag") {
            // visualRect() is in viewport coordinates, the same ones the mouse events below use.
            // Both rows have to be on screen for their centres to be usable points.
            const QPoint from =
                f.list()->visualRect(f.list()->model()->index(words[1].toInt(), 0)).center();
            const QPoint to =
                f.list()->visualRect(f.list()->model()->index(words[2].toInt(), 0)).center();
            QTest::mousePress(f.list()->viewport(), Qt::LeftButton, {}, from);
            // The move names no changed button but has the left one held. Without the held button
            // the view would take it for plain hovering and select nothing.
            QMouseEvent move(QEvent::MouseMove, to, f.list()->viewport()->mapToGlobal(to),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.list()->viewport(), &move);
            QTest::mouseRelease(f.list()->viewport(), Qt::LeftButton, {}, to);
        } else if (words.size() == 2) {
            // Any word other than the three modifiers gives a plain click, so a misspelt step
            // would show up as a wrong selection and not as an error.
            const Qt::KeyboardModifiers modifiers = words[0] == u"shift"  ? Qt::ShiftModifier
                                                    : words[0] == u"ctrl" ? Qt::ControlModifier
                                                    : words[0] == u"ctrlshift"
                                                        ? Qt::ControlModifier | Qt::ShiftModifier
                                                        : Qt::NoModifier;
            f.clickLine(words[1].toInt(), modifiers);
        } else {
            const QKeySequence keys(step);
            QTest::keySequence(f.list(), keys);
        }
    }
    QCOMPARE(f.selection(), selected);
    QCOMPARE(f.indexText(), current);

    QTest::keySequence(f.list(), QKeySequence::Copy);
    QStringList expected;
    for (const QString& part : selected.split(u',')) {
        const QStringList ends = part.split(u'-');
        for (int row = ends.first().toInt(); row <= ends.last().toInt(); ++row) {
            expected.append(f.line(row));
        }
    }
    QCOMPARE(f.feedback.clipboardText(), expected.join(u'\n'));
    // A copy this small goes ahead without asking.
    QVERIFY(f.feedback.messages().isEmpty());
}

// Every one of 2147483647 rows selected is one range; a copy that large is turned to the
// export, one of some million lines asks first.
void ListActionsTest::everyLineOfAFullList() {
    Fixture f;
    QVERIFY(f.search(kHugeSearch));
    QCOMPARE(f.list()->model()->rowCount(), kMaxRows);
    f.list()->setFocus();
    QTest::keySequence(f.list(), QKeySequence::SelectAll);
    QCOMPARE(f.selection(), QStringLiteral("0-%1").arg(kMaxRows - 1));
    // The size of an item selection is its number of ranges, not of rows. One entry per row would
    // mean over two billion of them.
    QCOMPARE(f.list()->selectionModel()->selection().size(), 1);
    QTest::keyClick(f.list(), Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(f.indexText(), QString::number(kMaxRows - 1));
    f.list()->viewport()->repaint();  // drawing the selected lines looks at ranges only

    f.feedback.scriptAnswers({UserFeedback::Answer::Cancel});
    QTest::keySequence(f.list(), QKeySequence::Copy);
    QCOMPARE(f.feedback.messages().size(), 1);
    // For a selection this large the question offers no copy button, only saving or cancelling.
    // The smaller selection further down gets all three choices.
    QCOMPARE(f.feedback.messages().first().buttons, UserFeedback::Buttons::SaveCancel);
    QVERIFY(f.feedback.messages().first().text.contains(QString::number(kMaxRows)));
    QVERIFY(f.feedback.clipboardText().isEmpty());

    // 1500001 lines: copy, save or cancel; «Сохранить…» opens the export on the selection.
    f.feedback.clear();
    // A click lands on a point of the viewport, so each row is scrolled into view before it is
    // clicked. The scrolling in between does not disturb the start of the run at row 0.
    f.list()->scrollTo(f.list()->model()->index(0, 0), QAbstractItemView::PositionAtTop);
    f.clickLine(0);
    f.list()->scrollTo(f.list()->model()->index(1500000, 0), QAbstractItemView::PositionAtTop);
    f.clickLine(1500000, Qt::ShiftModifier);
    QCOMPARE(f.selection(), QStringLiteral("0-1500000"));
    f.feedback.scriptAnswers({UserFeedback::Answer::Save});
    f.action("CopyLines")->trigger();
    QCOMPARE(f.feedback.messages().size(), 1);
    QCOMPARE(f.feedback.messages().first().buttons, UserFeedback::Buttons::CopySaveCancel);
    // The earlier question was answered with Cancel and opened nothing, so the dialog found here
    // is the one that Save brought up.
    auto* dialog = f.panel->findChild<ExportDialog*>();
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->findChild<QRadioButton*>(QStringLiteral("ExportSelected"))->isChecked());
    // Only the part before the first comma is compared, which leaves the estimated file size out.
    // Rows 0 to 1500000 are 1500001 lines, both ends counted.
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("ExportSize"))->text().section(u',', 0, 0),
             QStringLiteral("Строк: 1500001"));
    dialog->reject();
    // Choosing to save does not copy as well.
    QVERIFY(f.feedback.clipboardText().isEmpty());
}

void ListActionsTest::contextMenu() {
    Fixture f;
    // With this policy Qt builds the menu from the widget's own actions in the order they were
    // added, so the list compared below also fixes the order of the menu.
    QCOMPARE(f.list()->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList texts;
    for (QAction* action : f.list()->actions()) {
        texts.append(action->text());
    }
    QCOMPARE(texts, (QStringList{QStringLiteral("Копировать"), QStringLiteral("Выделить всё"),
                                 QStringLiteral("Сохранить строки…"),
                                 QStringLiteral("Анализ результатов…"),
                                 QStringLiteral("Копировать как команду")}));
    // Nothing to copy, select or save before a search.
    QVERIFY(!f.action("CopyLines")->isEnabled());
    QVERIFY(!f.action("SelectAllLines")->isEnabled());
    QVERIFY(!f.action("SaveLines")->isEnabled());
    QVERIFY(!f.action("CopyCommand")->isEnabled());
    // The analysis can be opened without any lines in the list.
    QVERIFY(f.action("AnalyseLines")->isEnabled());

    QVERIFY(f.search());
    // A search alone selects nothing, so copying stays disabled until some line is selected.
    QVERIFY(!f.action("CopyLines")->isEnabled());
    f.action("SelectAllLines")->trigger();
    QCOMPARE(f.selection(), QStringLiteral("0-20"));
    QVERIFY(f.action("CopyLines")->isEnabled());
    f.action("CopyLines")->trigger();
    // 21 lines are joined by 20 newlines, with none at the end.
    QCOMPARE(f.feedback.clipboardText().count(u'\n'), 20);
    QSignalSpy analysis(f.panel.get(), &CombinationPanel::analysisRequested);
    f.action("AnalyseLines")->trigger();
    QCOMPARE(analysis.size(), 1);

    // The menu itself, as the right button opens it on a line it then selects alone.
    f.clickLine(7, Qt::NoModifier);
    const QRect place = f.list()->visualRect(f.list()->model()->index(12, 0));
    QTest::mousePress(f.list()->viewport(), Qt::RightButton, {}, place.center());
    QCOMPARE(f.selection(), QStringLiteral("12"));
    QStringList shown;
    // The menu runs its own event loop inside the sendEvent() below, so the code that reads it has
    // to be queued beforehand. It also closes the menu; without that sendEvent() would not return.
    // If no menu opens, `shown` stays empty and the comparison fails.
    QTimer::singleShot(0, [&shown] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions()) {
                // A disabled entry gets a trailing "-", so the comparison with `texts` also proves
                // that every entry is enabled.
                shown.append(action->text() + (action->isEnabled() ? QString() : u"-"_qs));
            }
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, place.center(),
                            f.list()->viewport()->mapToGlobal(place.center()));
    QApplication::sendEvent(f.list()->viewport(), &event);
    QCOMPARE(shown, texts);
}

// The lines a file gets: as the list shows them, or as CSV rows under the header.
void ListActionsTest::exportWritesTheChosenLines() {
    Fixture f;
    QVERIFY(f.search());
    QTemporaryDir dir;
    f.clickLine(2);
    f.clickLine(4, Qt::ShiftModifier);
    ExportDialog* dialog = f.openExport();
    QVERIFY(dialog != nullptr && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Сохранить строки"));
    QVERIFY(dialog->findChild<QRadioButton*>(QStringLiteral("ExportSelected"))->isChecked());
    // These two choices stay visible but disabled after this search, which gave them nothing to
    // work on.
    QVERIFY(!dialog->findChild<QRadioButton*>(QStringLiteral("ExportUpToOrder"))->isEnabled());
    QVERIFY(!dialog->findChild<QRadioButton*>(QStringLiteral("ExportChosenPairs"))->isEnabled());
    auto* size = dialog->findChild<QLabel*>(QStringLiteral("ExportSize"));
    QCOMPARE(size->text(), QStringLiteral("Строк: 3, размер файла около 99 байт."));
    dialog->findChild<QRadioButton*>(QStringLiteral("ExportAll"))->click();
    // This estimate equals the real size of the CSV file written below. The header takes 33 bytes
    // with its newline, which leaves 453 bytes for the 21 rows.
    QCOMPARE(size->text(), QStringLiteral("Строк: 21, размер файла около 486 байт."));
    dialog->reject();

    const QString text = dir.filePath(QStringLiteral("lines.txt"));
    QVERIFY(f.exportTo(text, "ExportSelected", "FormatText"));
    // In a file each line ends with a newline, the last one too, unlike in the clipboard.
    QCOMPARE(QString::fromUtf8(fileBytes(text)),
             f.line(2) + u'\n' + f.line(3) + u'\n' + f.line(4) + u'\n');
    // A successful export to a new file shows no message at all.
    QCOMPARE(f.feedback.messages().size(), 0);
    const QList<RecordingFeedback::Event> events = f.feedback.events();
    QCOMPARE(events.first().kind, RecordingFeedback::Event::Kind::SaveQuestion);
    QCOMPARE(events.first().save.filters.first(), QStringLiteral("Текст (*.txt)"));

    // A name without a suffix gets the format's.
    QVERIFY(f.exportTo(dir.filePath(QStringLiteral("all")), "ExportAll", "FormatCsv"));
    const QStringList rows =
        QString::fromUtf8(fileBytes(dir.filePath(QStringLiteral("all.csv")))).split(u'\n');
    // The header, 21 lines and the empty piece after the final newline make 23. So rows[n] holds
    // line n-1 of the list.
    QCOMPARE(rows.size(), 23);
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("all.csv"))).size(), 486);
    QCOMPARE(rows[0], QStringLiteral("Fout_MHz,F1_MHz,m,F2_MHz,n,order"));
    // The columns can be checked by hand: -9 * 860 + 10 * 781 = 70, and the order is 9 + 10 = 19.
    // The last row works the same way: 9 * 880 - 10 * 785 = 70.
    QCOMPARE(rows[1], QStringLiteral("70,860,-9,781,10,19"));
    QCOMPARE(rows[21], QStringLiteral("70,880,9,785,-10,19"));
}

void ListActionsTest::exportFailures_data() {
    QTest::addColumn<QString>("name");  // in a fresh folder holding the file "plain"
    QTest::addColumn<QString>("message");
    // Root may write anywhere, so the failures are ones no permission lifts.
    QTest::newRow("a file in the place of the folder")
        << QStringLiteral("plain/lines.csv")
        << QStringLiteral(
               "Не удалось создать файл «%1/plain/lines.csv»: папки нет или в неё "
               "нельзя записывать.");
    QTest::newRow("a folder that does not exist")
        << QStringLiteral("missing/lines.csv")
        << QStringLiteral(
               "Не удалось создать файл «%1/missing/lines.csv»: папки нет или в неё "
               "нельзя записывать.");
    // Opening this device succeeds and each write to it fails for lack of space, so this row
    // covers an error while writing; the two above cover errors in creating the file.
    QTest::newRow("a full disk") << QStringLiteral("/dev/full")
                                 << QStringLiteral(
                                        "На диске не хватило места: файл «full» не "
                                        "записан.");
}

void ListActionsTest::exportFailures() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    // An absolute name stands for a device that some systems do not have; the other names are
    // relative to the temporary folder.
    if (name.startsWith(u'/') && !QFileInfo(name).exists()) {
        QSKIP("no such device here");
    }
    Fixture f;
    QVERIFY(f.search());
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("plain")), "plain");
    QVERIFY(
        f.exportTo(name.startsWith(u'/') ? name : dir.filePath(name), "ExportAll", "FormatCsv"));
    const QList<UserFeedback::MessageBox> shown = f.feedback.messages();
    // One message even for /dev/full, which already exists: no question about replacing it comes
    // first.
    QCOMPARE(shown.size(), 1);
    // QString::arg() warns when the text has no place for its argument, so it is called only for
    // messages that hold the folder's path.
    QCOMPARE(shown.first().text, message.contains(u"%1") ? message.arg(dir.path()) : message);
    QCOMPARE(shown.first().title, QStringLiteral("Volnoris"));
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("plain"))), QByteArray("plain"));
    // The folder holds just the file it started with, so a failed export leaves no temporary file
    // behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("plain")});
    QCOMPARE(f.feedback.pointer(), UserFeedback::Pointer::Default);
}

// 40 billion lines cannot be written before the stop: no partial file is left, and the
// earlier file of that name is as it was.
void ListActionsTest::exportStopKeepsTheEarlierFile() {
    Fixture f;
    QVERIFY(f.search(kHugeSearch));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.csv"));
    writeFile(path, "earlier");
    // With no quiet time the progress dialog has to be up right after the click, as the checks
    // below expect.
    f.panel->listActions()->setQuietWait(std::chrono::milliseconds{0});
    ExportDialog* dialog = f.openExport();
    QVERIFY(dialog != nullptr);
    // Only the file name is scripted. The question about replacing the file gets the recorder's
    // default answer, which lets the export go ahead.
    f.feedback.scriptSaveAnswers({{path, 0}});
    QSignalSpy finished(f.panel->listActions(), &ListActions::taskFinished);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ExportSave")),
                      Qt::LeftButton);
    auto* progress = f.panel->findChild<QProgressDialog*>(QStringLiteral("LinesProgress"));
    QVERIFY(progress != nullptr && progress->isVisible());
    QVERIFY(f.panel->listActions()->isBusy());
    QCOMPARE(f.feedback.pointer(), UserFeedback::Pointer::Busy);
    // This gives the export time to be well into its writing, so that the stop interrupts real
    // work.
    QTest::qWait(300);
    QCOMPARE(progress->findChild<QPushButton*>()->text(), QStringLiteral("Остановить"));
    QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    // The click only asks the export to stop. The end is reported later through the event loop, so
    // the wait begins after the click.
    QVERIFY(finished.wait(30000));

    QVERIFY(!progress->isVisible());
    const QList<UserFeedback::MessageBox> shown = f.feedback.messages();
    QCOMPARE(shown.size(), 2);  // whether to replace it, and what became of it
    QCOMPARE(shown.last().text,
             QStringLiteral("Сохранение остановлено. Прежний файл «lines.csv» остался без "
                            "изменений."));
    QCOMPARE(fileBytes(path), QByteArray("earlier"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("lines.csv")});
    QCOMPARE(f.feedback.pointer(), UserFeedback::Pointer::Default);
}

// «results» is saved as results.csv: the question is about that file, and a no goes back
// to the dialog with the whole name.
void ListActionsTest::replacingAsksAboutTheFileWritten() {
    Fixture f;
    QVERIFY(f.search());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("results.csv"));
    writeFile(path, "earlier");
    ExportDialog* dialog = f.openExport();
    QVERIFY(dialog != nullptr);
    // One file answer and one refusal are scripted. The second file question therefore finds no
    // answer and counts as given up, which is why nothing is running afterwards.
    f.feedback.scriptSaveAnswers({{dir.filePath(QStringLiteral("results")), 0}});
    f.feedback.scriptAnswers({UserFeedback::Answer::Cancel});
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ExportSave")),
                      Qt::LeftButton);
    const QList<RecordingFeedback::Event> events = f.feedback.events();
    QCOMPARE(events.size(), 3);
    QCOMPARE(events[1].kind, RecordingFeedback::Event::Kind::Message);
    QCOMPARE(events[1].box, (UserFeedback::MessageBox{
                                QStringLiteral("Файл «results.csv» уже существует. Заменить его?"),
                                QStringLiteral("Volnoris"), UserFeedback::Icon::Question,
                                UserFeedback::Buttons::OkCancel}));
    QCOMPARE(events[2].kind, RecordingFeedback::Event::Kind::SaveQuestion);
    // The second question suggests the full path with its suffix, although the first answer was
    // given without one.
    QCOMPARE(events[2].save.suggestedName, path);
    QVERIFY(!f.panel->listActions()->isBusy());
    QCOMPARE(fileBytes(path), QByteArray("earlier"));

    f.feedback.clear();
    QVERIFY(f.exportTo(dir.filePath(QStringLiteral("results")), "ExportAll", "FormatCsv"));
    QCOMPARE(f.feedback.messages().size(), 1);  // the question, answered OK
    // 486 bytes is the full CSV of the 21 lines, so the 7 bytes of the earlier file really were
    // replaced.
    QCOMPARE(QFileInfo(path).size(), 486);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("results.csv")});
}

void ListActionsTest::exportOnAFullDisk_data() {
    QTest::addColumn<QString>("search");
    // With no page free even the 486 bytes of the small export find no room. With 4 KiB pages, 17
    // pages hold 69632 bytes: the first 65536 take 16 of them, and the one left cannot hold the
    // remaining 20929.
    QTest::addColumn<int>("freePages");
    QTest::newRow("21 lines, no page free") << QString() << 0;
    // 86,465 bytes: the first 64 KiB fit, the rest is taken in part.
    QTest::newRow("3,228 lines, 17 pages free")
        << QStringLiteral("Text106=0.05;Text107=0.05;Text110=69;Text111=71") << 17;
}

// The disk runs full while the lines are written, or before: the user is told, and the
// earlier file of that name is whole.
void ListActionsTest::exportOnAFullDisk() {
    QFETCH(QString, search);
    QFETCH(int, freePages);
    // Declared before the fixture and so destroyed after it: the panel is gone before the file
    // system it wrote to.
    SmallFileSystem disk;
    // Mounting may not be possible where the test runs, which is a reason to skip and not a
    // failure.
    if (!disk.mounted()) {
        QSKIP(qPrintable(disk.whyNot()));
    }
    Fixture f;
    QVERIFY(f.search(search));
    const QString path = disk.filePath(QStringLiteral("earlier.csv"));
    const QByteArray earlier = QByteArray("70,860,-9,781,10,19\n").repeated(5);
    // The earlier file has to be written before the free space is cut down, or its 100 bytes might
    // not fit or would use up a page the row counts on.
    writeFile(path, earlier);
    QVERIFY(disk.leaveFree(freePages));
    QVERIFY(f.exportTo(path, "ExportAll", "FormatCsv"));
    const QList<UserFeedback::MessageBox> shown = f.feedback.messages();
    QVERIFY(!shown.isEmpty());
    // The question about replacing the file is recorded as well, so the report on the full disk is
    // looked for in the last message.
    QCOMPARE(shown.last().text,
             QStringLiteral("На диске не хватило места: файл «earlier.csv» не записан. Прежний "
                            "файл с этим именем остался без изменений."));
    QCOMPARE(shown.last().icon, UserFeedback::Icon::Warning);
    QCOMPARE(fileBytes(path), earlier);
    // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
    QCOMPARE(QDir(disk.filePath({})).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("earlier.csv"), QStringLiteral("filler")}));
}

// The rows cross two ways to be stuck with two ways to end. Without a reader no writer can get
// through to the pipe; with an idle one, writing works until the pipe's buffer is full.
void ListActionsTest::pipeNobodyReadsEndsAtTheStop_data() {
    QTest::addColumn<bool>("idleReader");
    QTest::addColumn<bool>("exit");
    QTest::newRow("no reader, «Остановить»") << false << false;
    QTest::newRow("a reader that reads nothing, «Остановить»") << true << false;
    QTest::newRow("no reader, the program ends") << false << true;
    QTest::newRow("a reader that reads nothing, the program ends") << true << true;
}

// Lines into a named pipe whose other end takes nothing: «Остановить» and the end of the
// program end the export within a second, and the pipe stays a pipe.
void ListActionsTest::pipeNobodyReadsEndsAtTheStop() {
    QFETCH(bool, idleReader);
    QFETCH(bool, exit);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // O_NONBLOCK lets the reading end open at once, where a plain open would wait for a writer.
    // Nothing is read from it afterwards.
    const int reader =
        idleReader ? ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK) : -1;
    // The fixture is on the heap so that the test can destroy the panel in the middle of an export
    // and time it.
    auto f = std::make_unique<Fixture>();
    // The small result would fit into the pipe's buffer whole and the export would simply finish;
    // this one cannot.
    QVERIFY(f->search(kHugeSearch));
    f->panel->listActions()->setQuietWait(std::chrono::milliseconds{0});
    ExportDialog* dialog = f->openExport();
    QVERIFY(dialog != nullptr);
    f->feedback.scriptSaveAnswers({{path, 0}});
    QSignalSpy finished(f->panel->listActions(), &ListActions::taskFinished);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ExportSave")),
                      Qt::LeftButton);
    QTest::qWait(300);
    // Still busy after 300 ms means the export is held up by the pipe and did not fail at once.
    QVERIFY(f->panel->listActions()->isBusy());
    QElapsedTimer stop;
    stop.start();
    if (exit) {
        // Destroying the panel stands for the end of the program. Its recorder goes with it, so
        // only the time and the pipe can be checked in this case.
        f.reset();
    } else {
        auto* progress = f->panel->findChild<QProgressDialog*>(QStringLiteral("LinesProgress"));
        QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
        QVERIFY(finished.wait(1000));
        QCOMPARE(f->feedback.messages().last().text,
                 QStringLiteral("Сохранение остановлено. Файл «pipe» не создан."));
    }
    QVERIFY2(stop.elapsed() < 1000, qPrintable(QString::number(stop.elapsed())));
    // Had a finished file been moved over the name, it would now be a regular file.
    QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    // The reading end stays open until the export is over; closing it sooner would make the writer
    // fail for want of a reader, a different case from the one tested.
    if (reader >= 0) {
        ::close(reader);
    }
}

// The include after this line is needed because the class with Q_OBJECT is declared in a source
// file, so its generated code has to be compiled here.
VOLNORIS_WIDGET_TEST_MAIN(ListActionsTest)
#include "test_listactions.moc"
