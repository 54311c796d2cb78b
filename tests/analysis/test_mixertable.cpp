// «Таблица смесителя» and the levels in the analysis window, driven through the real
// widgets: paste, open and save, a refused cell, the summary's level column and threshold.

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "analysis/analysiswindow.h"
#include "analysis/filtertable.h"
#include "analysis/mixertablewindow.h"
#include "analysis/summarymodel.h"
#include "analysis/summaryview.h"
#include "combination/engine/combinationsearch.h"
#include "combination/panel/exportdialog.h"
#include "common/core/numbertext.h"
#include "tests/support/recordingfeedback.h"
#include "tests/support/widgettestmain.h"

using namespace volnoris;
using namespace volnoris::combination;
using volnoris::testing::RecordingFeedback;

// Drives the mixer table window, its two filter editors and the analysis summary through real
// widgets, with a recording feedback object in place of dialogs, clipboard and beeps. Each test
// gets a fresh window, puts clipboard text or file answers into the feedback object, then acts
// through buttons, fields and grid cells or the slots behind them. Results are read at the far
// end: the level model, the saved set-up, the summary rows and the export scope. The level model
// exists once the grid holds a level, so tests of fields and filters fill a cell first.
Q_DECLARE_METATYPE(WantedProduct)
Q_DECLARE_METATYPE(std::shared_ptr<const CombinationSearch>)

namespace {

// A cell that was never filled has no item at all, so null reads as an empty string and callers
// need not tell a missing item from a blank one.
QString cell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item != nullptr ? item->text() : QString();
}

// F1 and F2 sweeps of 10 MHz by 1 MHz and a band, in MHz.
std::shared_ptr<const CombinationSearch> searchOf(int f1, int f2, int bandLow, int bandHigh) {
    // The arguments are MHz and the parameters kHz, hence the factor 1000: searchOf(30, 100, 20,
    // 80) sweeps F1 over 30000 to 40000 and F2 over 100000 to 110000, with the band at 20000 to
    // 80000.
    SearchParameters p;
    p.freq1Min = f1 * 1000;
    p.freq1Max = (f1 + 10) * 1000;
    p.freq1Step = 1000;
    p.freq2Min = f2 * 1000;
    p.freq2Max = (f2 + 10) * 1000;
    p.freq2Step = 1000;
    p.harm1Max = p.harm2Max = 2;
    p.foutMin = bandLow * 1000;
    p.foutMax = bandHigh * 1000;
    auto search = std::make_shared<CombinationSearch>(p);
    // The search is run while it can still be changed; the caller gets a shared pointer to const
    // and so receives it already computed.
    search->run();
    return search;
}

// Returns void because QVERIFY leaves the function with a plain return. WriteOnly truncates, so
// data rows that reuse one path do not see each other's bytes, and the file is closed on return,
// before a test opens it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

// Qt Test runs the private slots as tests and takes a slot ending in _data as the row supplier of
// the test it is named after. The helpers are therefore declared outside the slots section, or
// they would be run as tests too.
class MixerTableTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pasteFillsFromTheCurrentCell();
    void badCellChangesNothing_data();
    void badCellChangesNothing();
    void typedBadCellIsRefused();
    void levelFieldPastTheRangeIsRefused_data();
    void levelFieldPastTheRangeIsRefused();
    void levelFieldLeftWithNoNumberIsCleared();
    void savedTableOpensAgain();
    void summaryShowsLevelsAndTheThreshold();
    void filterPastesSavesAndOpens_data();
    void filterPastesSavesAndOpens();
    void badFilterCellChangesNothing_data();
    void badFilterCellChangesNothing();
    void filterRowsTypedInAnyOrder();
    void filtersFeedTheSummary();
    void wantedFollowsTheBand_data();
    void wantedFollowsTheBand();

private:
    MixerTableWindow* openTable();
    FilterTableEditor* filterNamed(const QString& name);

    // Declared before the window, which is built on a reference to it, so that default member
    // destruction also takes the window down first.
    std::unique_ptr<RecordingFeedback> feedback_;
    std::unique_ptr<AnalysisWindow> window_;
    // One directory serves the whole run, unlike the window and the feedback; tests that write to
    // it choose their own names or overwrite the file first.
    QTemporaryDir dir_;
};

// Runs before each test function and each of its data rows, so beep counts and recorded messages
// start from nothing every time.
void MixerTableTest::init() {
    feedback_ = std::make_unique<RecordingFeedback>();
    window_ = std::make_unique<AnalysisWindow>(*feedback_);
}

void MixerTableTest::cleanup() {
    // The window goes first because it was given a reference to the feedback object and must not
    // outlive it.
    window_.reset();
    feedback_.reset();
}

// Through the window's button, as the user opens it.
MixerTableWindow* MixerTableTest::openTable() {
    // The button is found by its object name, so renaming it in the window breaks every test that
    // opens the table. A missing button or a table that stays hidden both come back as null, which
    // callers check with QVERIFY.
    auto* button = window_->findChild<QPushButton*>(QStringLiteral("MixerTable"));
    if (button == nullptr) {
        return nullptr;
    }
    button->click();
    MixerTableWindow* table = window_->mixerTable();
    return table->isVisible() ? table : nullptr;
}

// A block copied from a spreadsheet lands from the current cell on; its empty cell is empty.
void MixerTableTest::pasteFillsFromTheCurrentCell() {
    MixerTableWindow* table = openTable();
    QVERIFY(table != nullptr);
    QVERIFY(!table->model().has_value());  // the grid starts empty: no levels
    // A current cell away from the corner shows that the paste is placed relative to it: the
    // block's first cell lands at (1, 1) and 55.5, one row down and one column right, at (2, 2).
    table->grid()->setCurrentCell(1, 1);
    // Tabs part the cells and CRLF the rows, the last row being ended as well. The second row
    // starts with a tab, so its first cell is empty.
    feedback_->setClipboardText(QStringLiteral("62\t70\r\n\t55.5\r\n"));
    table->findChild<QPushButton*>(QStringLiteral("PasteTable"))->click();
    QCOMPARE(cell(table->grid(), 1, 1), QStringLiteral("62"));
    QCOMPARE(cell(table->grid(), 1, 2), QStringLiteral("70"));
    QCOMPARE(cell(table->grid(), 2, 1), QString());
    QCOMPARE(cell(table->grid(), 2, 2), QStringLiteral("55.5"));
    const std::optional<LevelModel> model = table->model();
    QVERIFY(model.has_value());
    QCOMPARE(model->table.at(1, 2), std::optional<double>(70));
    // An empty cell has to stay unknown; read as 0 it would claim a product as strong as the
    // reference.
    QCOMPARE(model->table.at(2, 1), std::optional<double>());
}

// Rows and columns in the messages count from 1 within the text read, not within the grid. For a
// file the heading line counts too: in "1,7,-" the bad cell is the third of the third line.
void MixerTableTest::badCellChangesNothing_data() {
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("where");
    QTest::newRow("pasted") << true << QByteArray("1;2\n3;x\n")
                            << QStringLiteral("В буфере обмена: строка 2, столбец 2: не число");
    QTest::newRow("opened") << false << QByteArray("m\\n,0,1\n0,5,\n1,7,-\n")
                            << QStringLiteral("строка 3, столбец 3: не число");
    QTest::newRow("pasted past 1000 dB")
        << true << QByteArray("1;2\n3;1e20\n")
        << QStringLiteral("В буфере обмена: строка 2, столбец 2: нужно число от -1000 до 1000");
    QTest::newRow("opened past 1000 dB")
        << false << QByteArray("m\\n,0,1\n0,5,\n1,7,-1e20\n")
        << QStringLiteral("строка 3, столбец 3: нужно число от -1000 до 1000");
}

void MixerTableTest::badCellChangesNothing() {
    QFETCH(bool, paste);
    QFETCH(QByteArray, text);
    QFETCH(QString, where);
    MixerTableWindow* table = openTable();
    QVERIFY(table != nullptr);
    SpurTable start;
    // A known level is put in first, so the final comparison would catch both a cleared table and
    // one partly overwritten by the good cells before the bad one.
    start.set(1, 1, 0);
    table->setTable(start);
    if (paste) {
        feedback_->setClipboardText(QString::fromUtf8(text));
        table->paste();
    } else {
        const QString path = dir_.filePath(QStringLiteral("bad.csv"));
        writeFile(path, text);
        feedback_->scriptOpenAnswers({path});
        table->findChild<QPushButton*>(QStringLiteral("OpenTable"))->click();
    }
    const auto& events = feedback_->events();
    QVERIFY(!events.empty());
    // Opening goes through a file question before the refusal, so the last event is the one
    // checked, not the first.
    QCOMPARE(events.back().kind, RecordingFeedback::Event::Kind::Message);
    QVERIFY2(events.back().box.text.contains(where), qPrintable(events.back().box.text));
    QCOMPARE(table->table(), start);
}

// A typed cell that is not a level, a word or one past 1000 dB, is refused with a beep.
void MixerTableTest::typedBadCellIsRefused() {
    MixerTableWindow* table = openTable();
    QVERIFY(table != nullptr);
    int beeps = 0;
    // The two texts fail for different reasons, one being no number and the other a number out of
    // range, yet both must end in the same way.
    for (const QString& text : {QStringLiteral("много"), QStringLiteral("1e20")}) {
        table->grid()->setItem(1, 1, new QTableWidgetItem(text));
        // Exactly one beep more per refused cell: blanking the cell is itself a change of the grid
        // and must not count as a second refusal.
        QCOMPARE(feedback_->beeps(), ++beeps);
        QCOMPARE(cell(table->grid(), 1, 1), QString());
    }
    // The limit itself is allowed, so -1000 is taken without a beep.
    table->grid()->setItem(1, 1, new QTableWidgetItem(QStringLiteral("-1000")));
    QCOMPARE(feedback_->beeps(), beeps);
    QCOMPARE(table->table().at(1, 1), std::optional<double>(-1000));
}

void MixerTableTest::levelFieldPastTheRangeIsRefused_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");
    // The characters up to "-1000" are taken; the next 0 would make -10000 and the 5 then -10005,
    // so two are refused. The cursor ends at 0 + 7 - 2 = 5.
    QTest::newRow("a reference typed past -1000")
        << QStringLiteral("ReferenceLevel") << QString() << 0 << QStringLiteral("-100005") << false
        << QStringLiteral("-1000") << 2;
    // A paste is one change and is refused whole: the old "-3" survives though it was selected for
    // replacement, and there is one beep, not one per character.
    QTest::newRow("a signal level pasted over the field")
        << QStringLiteral("SignalLevel") << QStringLiteral("-3") << 0 << QStringLiteral("1e300")
        << true << QStringLiteral("-3") << 1;
    // "1e3" is exactly 1000 and allowed; the last 0 would make 1e30.
    QTest::newRow("an exponent typed past 1000")
        << QStringLiteral("OutsideTable") << QString() << 0 << QStringLiteral("1e30") << false
        << QStringLiteral("1e3") << 1;
    // Typed after "50", the 0 gives 500.5 and is taken, while the 9 would give 5009.5 and is
    // refused. The cursor must stay after the accepted 0, at 2 + 2 - 1 = 3, and not jump to the
    // end of the text.
    QTest::newRow("a digit typed inside, the cursor kept")
        << QStringLiteral("OutsideTable") << QStringLiteral("50.5") << 2 << QStringLiteral("09")
        << false << QStringLiteral("500.5") << 1;
}

// A level field never holds a number past ±1000 dB: the change that would make one is refused
// with a beep and the field keeps its text, so the levels are never reckoned from it.
void MixerTableTest::levelFieldPastTheRangeIsRefused() {
    QFETCH(QString, field);
    QFETCH(QString, start);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(bool, paste);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    MixerTableWindow* table = openTable();
    QVERIFY(table != nullptr);
    // Without a level in the grid model() gives nothing, and the field's effect could not be read.
    SpurTable spurs;
    spurs.set(1, 1, 0);
    spurs.set(3, 2, 70);
    table->setTable(spurs);
    auto* edit = table->findChild<QLineEdit*>(field);
    QVERIFY(edit != nullptr);
    edit->setText(start);
    // The starting text is valid or empty and must pass silently, so the beeps counted later come
    // from the typed text alone.
    QCOMPARE(feedback_->beeps(), 0);
    if (paste) {
        edit->selectAll();
        edit->insert(typed);  // as a paste replaces the selection
    } else {
        edit->setCursorPosition(cursor);
        QTest::keyClicks(edit, typed);
    }
    QCOMPARE(edit->text(), shown);
    QCOMPARE(feedback_->beeps(), beeps);
    if (!paste) {
        // Every accepted character moves the cursor by one and every beep stands for one refused
        // character, which gives the expected position.
        QCOMPARE(edit->cursorPosition(), cursor + static_cast<int>(typed.size()) - beeps);
    }
    // The levels are reckoned from the text shown, and a set-up saves that text.
    const std::optional<LevelModel> model = table->model();
    const std::optional<SearchSetup::Levels> levels = table->setupLevels();
    QVERIFY(model.has_value() && levels.has_value());
    // The shown text is parsed again by the strict number reader, giving an optional that is empty
    // when the text is no number. The data rows all show a number, so it can be dereferenced
    // below.
    const std::optional<double> value = StrictNumber(shown);
    if (field == u"ReferenceLevel") {
        QCOMPARE(model->referenceDbm, *value);
        QCOMPARE(levels->referenceDbm, shown);
    } else if (field == u"SignalLevel") {
        QCOMPARE(model->signalDbm, *value);
        QCOMPARE(levels->signalDbm, shown);
    } else {
        QCOMPARE(model->outsideTable, value);
        QCOMPARE(levels->outsideTable, shown);
    }
}

// A field's text that is no number is not given while typed, and a set-up saved then opens
// again; left so, the field is refused as a bad cell is.
void MixerTableTest::levelFieldLeftWithNoNumberIsCleared() {
    MixerTableWindow* table = openTable();
    QVERIFY(table != nullptr);
    // The table is given a small size first and its one level is typed into the grid afterwards,
    // which is enough for model() to have a value.
    table->setTable(SpurTable(2, 2));
    table->grid()->setItem(1, 1, new QTableWidgetItem(QStringLiteral("10")));
    auto* reference = table->findChild<QLineEdit*>(QStringLiteral("ReferenceLevel"));
    auto* signal = table->findChild<QLineEdit*>(QStringLiteral("SignalLevel"));
    reference->setText(QStringLiteral("-5"));
    signal->clear();
    // "1e" is the beginning of a number such as 1e3, so it must be left in the field without a
    // beep while the user is still typing.
    QTest::keyClicks(signal, QStringLiteral("1e"));
    QCOMPARE(feedback_->beeps(), 0);
    QCOMPARE(table->model()->signalDbm, -5.0);  // not given: the reference level
    SearchSetup saved;
    saved.levels = table->setupLevels();
    // The set-up goes through its bytes and back, which shows that the unfinished "1e" is saved as
    // an empty field and does not make the set-up unreadable.
    const SetupReading reading = readSetup(setupBytes(saved));
    QVERIFY(reading.setup.has_value());
    QCOMPARE(reading.setup->levels->signalDbm, QString());
    QCOMPARE(reading.setup->levels->referenceDbm, QStringLiteral("-5"));
    // Return ends the editing, and only then is the unfinished text refused: one beep and an empty
    // field.
    QTest::keyClick(signal, Qt::Key_Return);
    QCOMPARE(feedback_->beeps(), 1);
    QCOMPARE(signal->text(), QString());
    QTest::keyClicks(signal, QStringLiteral("-7.5"));
    QTest::keyClick(signal, Qt::Key_Return);
    // The count stays at 1, so neither the unfinished steps "-" and "-7." nor the finished -7.5
    // was refused.
    QCOMPARE(feedback_->beeps(), 1);
    QCOMPARE(table->model()->signalDbm, -7.5);
}

// «Сохранить…» writes the CSV that «Открыть…» reads back, through the one file writer.
void MixerTableTest::savedTableOpensAgain() {
    MixerTableWindow* table = openTable();
    QVERIFY(table != nullptr);
    SpurTable spurs;
    spurs.set(0, 1, 20);
    spurs.set(1, 1, 0);
    spurs.set(2, 3, 67.5);
    table->setTable(spurs);
    // The name is given without an extension; the file is then looked for with .csv added, so the
    // saving side has to append it.
    const QString path = dir_.filePath(QStringLiteral("mixer"));
    feedback_->scriptSaveAnswers({{path, 0}});
    table->findChild<QPushButton*>(QStringLiteral("SaveTable"))->click();
    QFile file(path + QStringLiteral(".csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), spurTableText(table->table()));
    // The table is emptied before reading back, otherwise the last comparison would hold even if
    // opening did nothing.
    table->setTable(SpurTable());
    feedback_->scriptOpenAnswers({file.fileName()});
    table->open();
    QCOMPARE(table->table(), spurs);
}

// The default band's pairs (-8, 9) and (-9, 10) at 60 and 62 dB below: the column shows
// them, the others unknown; a threshold of -61 leaves out -62 but keeps the unknown ones.
void MixerTableTest::summaryShowsLevelsAndTheThreshold() {
    SearchParameters p = startParameters();
    p.harm1Max = p.harm2Max = 12;  // pairs of orders 21 and 23 as well, beyond the table
    auto search = std::make_shared<CombinationSearch>(p);
    search->run();
    window_->setSearch(search);
    window_->show();
    SummaryModel* model = window_->summary()->model();
    // The counting may finish later than setSearch returns, so the test keeps the event loop
    // running until the model reports that it is done.
    QTRY_VERIFY(model->isCounted());
    MixerTableWindow* table = openTable();
    QVERIFY(table != nullptr);
    SpurTable spurs;
    spurs.set(8, 9, 60);
    spurs.set(9, 10, 62);
    table->setTable(spurs);
    // Looks a pair up by its signed harmonics, since row numbers change with sorting and with the
    // threshold. A pair that has no row gives "not shown", which differs from the dash of an
    // unknown level.
    const auto levelOf = [&](int harm1, int harm2) {
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->pairAt(r).span.harm1 == harm1 && model->pairAt(r).span.harm2 == harm2) {
                return model->index(r, SummaryModel::Level).data().toString();
            }
        }
        return QStringLiteral("not shown");
    };
    QCOMPARE(model->headerData(SummaryModel::Level, Qt::Horizontal).toString(),
             QStringLiteral("Уровень, дБн"));
    QCOMPARE(levelOf(-8, 9), QStringLiteral("-60"));
    QCOMPARE(levelOf(-9, 10), QStringLiteral("-62"));
    // The spur table is indexed by the harmonics without their signs, so the one cell (9, 10)
    // serves both (-9, 10) and (9, -10).
    QCOMPARE(levelOf(9, -10), QStringLiteral("-62"));
    const int rows = model->rowCount();
    QVERIFY(rows > 3);
    // Sorted by level, strongest first: the unknown ones, then -60.
    model->sort(SummaryModel::Level, Qt::DescendingOrder);
    QCOMPARE(model->index(0, SummaryModel::Level).data().toString(), QStringLiteral("—"));
    // Unknown levels sort above every known one, so with the strongest first the weakest known
    // level, -62, comes last.
    QCOMPARE(model->index(rows - 1, SummaryModel::Level).data().toString(), QStringLiteral("-62"));
    window_->findChild<QLineEdit*>(QStringLiteral("Threshold"))->setText(QStringLiteral("-61"));
    QCOMPARE(levelOf(-8, 9), QStringLiteral("-60"));
    QCOMPARE(levelOf(-9, 10), QStringLiteral("not shown"));
    // Two rows go, not one, because both sign variants of the 9 and 10 pair are at -62, below -61.
    QCOMPARE(model->rowCount(), rows - 2);
    // The export offers exactly the lines of the pairs still shown.
    std::int64_t shownLines = 0;
    for (int r = 0; r < model->rowCount(); ++r) {
        shownLines += model->pairAt(r).span.lines;
    }
    const ExportScope scope = window_->exportScope();
    QCOMPARE(scope.threshold, std::optional<double>(-61));
    QCOMPARE(lineCount(scope.atThreshold), shownLines);
    ExportDialog dialog(search, {}, scope);
    auto* radio = dialog.findChild<QRadioButton*>(QStringLiteral("ExportAtThreshold"));
    QVERIFY(radio != nullptr && radio->isEnabled());
    QCOMPARE(
        radio->text(),
        QStringLiteral("Строки с уровнем не ниже -61 дБн: %1").arg(QString::number(shownLines)));
    dialog.choose(ExportDialog::Lines::AtThreshold);
    // The dialog must export the very ranges the window handed over; an equal line count alone
    // would not show that they are the same lines.
    QCOMPARE(*dialog.ranges(), scope.atThreshold);
}

// Opens the mixer table as a side effect, since the filter editors are its children. Null means
// that either the window or the editor was not found.
FilterTableEditor* MixerTableTest::filterNamed(const QString& name) {
    MixerTableWindow* table = openTable();
    return table != nullptr ? table->findChild<FilterTableEditor*>(name) : nullptr;
}

void MixerTableTest::filterPastesSavesAndOpens_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("signal path") << QStringLiteral("SignalFilter");
    QTest::newRow("output") << QStringLiteral("OutputFilter");
}

// Both filters start empty, paste from the clipboard into the window's model, save the
// `MHz,dB` CSV and open it again.
void MixerTableTest::filterPastesSavesAndOpens() {
    QFETCH(QString, name);
    FilterTableEditor* filter = filterNamed(name);
    QVERIFY(filter != nullptr);
    QCOMPARE(filter->table(), RejectionTable());
    QVERIFY(filter->grid()->rowCount() > 0);
    // The window gives levels only when the mixer grid holds one, so a cell is filled before the
    // filter is checked through the window.
    SpurTable spurs;
    spurs.set(1, 1, 0);
    window_->mixerTable()->setTable(spurs);
    filter->grid()->setCurrentCell(0, 0);
    feedback_->setClipboardText(QStringLiteral("100\t0\r\n150.5\t20\r\n300\t60\r\n"));
    filter->findChild<QPushButton*>(QStringLiteral("Paste") + name)->click();
    const RejectionTable expected{{{100, 0}, {150.5, 20}, {300, 60}}};
    QCOMPARE(filter->table(), expected);
    const std::optional<LevelModel> model = window_->levels();
    QVERIFY(model.has_value());
    // The pasted table must reach its own filter and the other must stay empty; checking both
    // catches the two being swapped.
    QCOMPARE(name == QStringLiteral("SignalFilter") ? model->signalFilter : model->outputFilter,
             expected);
    QCOMPARE(name == QStringLiteral("SignalFilter") ? model->outputFilter : model->signalFilter,
             RejectionTable());
    QCOMPARE(window_->setupLevels()->signalFilter, model->signalFilter);

    const QString path = dir_.filePath(name);
    feedback_->scriptSaveAnswers({{path, 0}});
    filter->findChild<QPushButton*>(QStringLiteral("Save") + name)->click();
    QFile file(path + QStringLiteral(".csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compared byte by byte: a heading line, bare LF line ends even though the clipboard used
    // CRLF, and numbers without padding.
    QCOMPARE(file.readAll(), QByteArray("MHz,dB\n100,0\n150.5,20\n300,60\n"));
    filter->setTable({});
    QCOMPARE(filter->table(), RejectionTable());
    feedback_->scriptOpenAnswers({file.fileName()});
    filter->findChild<QPushButton*>(QStringLiteral("Open") + name)->click();
    QCOMPARE(filter->table(), expected);
    // No message at all means that neither the paste, the save nor the open was refused or
    // reported an error.
    QVERIFY(feedback_->messages().isEmpty());
}

void MixerTableTest::badFilterCellChangesNothing_data() {
    QTest::addColumn<bool>("paste");
    QTest::addColumn<int>("column");  // the current cell's, for a paste
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("where");
    // The paste starts in the grid's second row, yet the message says row 2 for the word: the
    // place is counted within the pasted text, not the grid.
    QTest::newRow("pasted word") << true << 0 << QByteArray("1\t2\n3\tдБ\n")
                                 << QStringLiteral(
                                        "В буфере обмена: строка 2, столбец 2: не число");
    // With the current cell in the second of the two columns there is room for one cell per row.
    // The 5 fits, but the 7 beside the 6 would fall outside the grid, so the whole block is
    // refused.
    QTest::newRow("pasted too wide") << true << 1 << QByteArray("5\n6\t7\n")
                                     << QStringLiteral("строка 2, столбец 2: лишняя ячейка");
    QTest::newRow("opened word") << false << 0 << QByteArray("MHz,dB\n10,1\n20,x\n")
                                 << QStringLiteral("строка 3, столбец 2: не число");
    // A file has to come with rising frequencies, unlike rows typed into the grid, which are
    // sorted for the user.
    QTest::newRow("opened unsorted")
        << false << 0 << QByteArray("MHz,dB\n20,1\n10,2\n")
        << QStringLiteral("строка 3, столбец 1: частоты должны возрастать");
}

void MixerTableTest::badFilterCellChangesNothing() {
    QFETCH(bool, paste);
    QFETCH(int, column);
    QFETCH(QByteArray, text);
    QFETCH(QString, where);
    FilterTableEditor* filter = filterNamed(QStringLiteral("OutputFilter"));
    QVERIFY(filter != nullptr);
    const RejectionTable start{{{1, 2}, {3, 4}}};
    filter->setTable(start);
    // The row count is kept because a refused paste must not leave the grid longer than it was.
    const int rows = filter->grid()->rowCount();
    if (paste) {
        filter->grid()->setCurrentCell(1, column);
        feedback_->setClipboardText(QString::fromUtf8(text));
        filter->paste();
    } else {
        const QString path = dir_.filePath(QStringLiteral("bad.csv"));
        writeFile(path, text);
        feedback_->scriptOpenAnswers({path});
        filter->open();
    }
    const QList<UserFeedback::MessageBox> messages = feedback_->messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.front().text.contains(where), qPrintable(messages.front().text));
    QVERIFY(messages.front().text.endsWith(QStringLiteral("Таблица не изменена.")));
    QCOMPARE(filter->table(), start);
    QCOMPARE(filter->grid()->rowCount(), rows);
    // The grid's own text is checked besides the table read from it: (1, 1) is the dB of the
    // second row and must still be 4.
    QCOMPARE(cell(filter->grid(), 1, 1), QStringLiteral("4"));
}

// Rows typed in any order make the filter sorted; a row with one cell, a repeated frequency
// and a value past the range are left out and named under the grid; a typed word is refused
// with a beep.
void MixerTableTest::filterRowsTypedInAnyOrder() {
    FilterTableEditor* filter = filterNamed(QStringLiteral("SignalFilter"));
    QVERIFY(filter != nullptr);
    QTableWidget* grid = filter->grid();
    const auto type = [grid](int row, int column, const QString& text) {
        grid->setItem(row, column, new QTableWidgetItem(text));
    };
    type(0, 0, QStringLiteral("900"));
    type(0, 1, QStringLiteral("40"));
    type(1, 0, QStringLiteral("100"));
    type(1, 1, QStringLiteral("3"));
    // The row for 500 has no dB yet, so the filter holds two points and the status names row 3,
    // column 2 as the missing value.
    type(2, 0, QStringLiteral("500"));
    QCOMPARE(filter->table(), (RejectionTable{{{100, 3}, {900, 40}}}));
    QVERIFY2(filter->status()->text().contains(
                 QStringLiteral("строка 3, столбец 2: не задано значение")),
             qPrintable(filter->status()->text()));
    type(2, 1, QStringLiteral("10"));
    type(3, 0, QStringLiteral("100"));
    type(3, 1, QStringLiteral("7"));
    // Of the two rows at 100 the first keeps its 3 dB; the later one with 7 is the one left out
    // and named.
    QCOMPARE(filter->table(), (RejectionTable{{{100, 3}, {500, 10}, {900, 40}}}));
    QVERIFY2(filter->status()->text().contains(
                 QStringLiteral("строка 4, столбец 1: эта частота уже есть")),
             qPrintable(filter->status()->text()));
    type(3, 0, QStringLiteral("950"));
    // Here a number past the range stays in the grid and is reported in the status line without a
    // beep, unlike in the mixer grid; the count of 1 after the typed word below confirms it.
    type(3, 1, QStringLiteral("1e308"));
    QCOMPARE(filter->table(), (RejectionTable{{{100, 3}, {500, 10}, {900, 40}}}));
    QVERIFY2(filter->status()->text().contains(
                 QStringLiteral("строка 4, столбец 2: нужно число от -1000 до 1000")),
             qPrintable(filter->status()->text()));
    type(4, 1, QStringLiteral("много"));
    QCOMPARE(feedback_->beeps(), 1);
    QCOMPARE(cell(grid, 4, 1), QString());
    // The last row filled in leaves room for one more.
    const int rows = grid->rowCount();
    type(rows - 1, 0, QStringLiteral("1000"));
    QCOMPARE(grid->rowCount(), rows + 1);
}

// The filters enter the summary's levels: the strongest over a pair's lines, where the
// output filter's slope makes the lower Fout the stronger one.
void MixerTableTest::filtersFeedTheSummary() {
    SearchParameters p = startParameters();
    p.foutMin = 60'000;  // kHz: pairs whose lines spread over the band
    p.foutMax = 80'000;
    auto search = std::make_shared<CombinationSearch>(p);
    search->run();
    window_->setSearch(search);
    window_->show();
    SummaryModel* model = window_->summary()->model();
    QTRY_VERIFY(model->isCounted());
    // A pair whose lines spread over the band.
    int row = -1;
    for (int r = 0; r < model->rowCount() && row < 0; ++r) {
        // The two Fout values must differ, both because the filter's frequencies have to rise and
        // because a single frequency could not show which line's level was taken.
        if (model->pairAt(r).foutMax > model->pairAt(r).foutMin) {
            row = r;
        }
    }
    QVERIFY2(row >= 0, qPrintable(QString::number(model->rowCount())));
    const PairSpan span = model->pairAt(row).span;
    MixerTableWindow* table = openTable();
    QVERIFY(table != nullptr);
    SpurTable spurs;
    // The spur table takes harmonics without sign, so the signs of the chosen pair are dropped.
    spurs.set(std::abs(span.harm1), std::abs(span.harm2), 60);
    table->setTable(spurs);
    QCOMPARE(model->index(row, SummaryModel::Level).data().toString(), QStringLiteral("-60"));
    const PairSummary pair = model->pairAt(row);
    // The summary holds Fout in kHz and the filter table is in MHz.
    const double low = static_cast<double>(pair.foutMin) / 1000.0;
    const double high = static_cast<double>(pair.foutMax) / 1000.0;
    // 10 dB at the pair's lowest Fout rising to 30 dB at its highest.
    table->outputFilter()->setTable({{{low, 10}, {high, 30}}});
    // The lowest line gives -60 - 10 = -70 and the highest -60 - 30 = -90. The row shows the
    // strongest, -70; taking the upper end or an average would give another number.
    QCOMPARE(model->index(row, SummaryModel::Level).data().toString(), QStringLiteral("-70"));
    table->outputFilter()->setTable({});
    QCOMPARE(model->index(row, SummaryModel::Level).data().toString(), QStringLiteral("-60"));
}

void MixerTableTest::wantedFollowsTheBand_data() {
    // The search and the wanted product can be stored and fetched as test data because both types
    // are declared as metatypes at the top.
    QTest::addColumn<std::shared_ptr<const CombinationSearch>>("search");
    QTest::addColumn<bool>("tableFirst");  // the table opened before the search arrives
    QTest::addColumn<WantedProduct>("wanted");
    QTest::addColumn<QString>("text");
    // F1 is 30 to 40 and F2 100 to 110, so F2 − F1 spans 60 to 80, inside the band of 20 to 80,
    // while the sum starts at 130.
    QTest::newRow("F2 − F1 meets the band")
        << searchOf(30, 100, 20, 80) << false << WantedProduct::F2MinusF1
        << QStringLiteral("по полосе (F2 − F1)");
    // F1 is 100 to 110 and F2 30 to 40: the sum spans 130 to 150, just the band, while F1 − F2
    // spans 60 to 80.
    QTest::newRow("F1 + F2, the table open first")
        << searchOf(100, 30, 130, 150) << true << WantedProduct::F1PlusF2
        << QStringLiteral("по полосе (F1 + F2)");
    // Neither the sum, 130 to 150, nor the difference, 60 to 80, reaches 500, and the product
    // falls back to F1 − F2.
    QTest::newRow("none meets it")
        << searchOf(100, 30, 500, 600) << true << WantedProduct::F1MinusF2
        << QStringLiteral("по полосе (F1 − F2)");
}

// «Полезный продукт» starts with the product meeting the search's band and follows each new
// search until the user chooses one; a set-up keeps «по полосе» as no choice.
void MixerTableTest::wantedFollowsTheBand() {
    QFETCH(std::shared_ptr<const CombinationSearch>, search);
    QFETCH(bool, tableFirst);
    QFETCH(WantedProduct, wanted);
    QFETCH(QString, text);
    MixerTableWindow* table = tableFirst ? openTable() : nullptr;
    window_->setSearch(search);
    // Opened only now in the other order, the table must pick up the search the window already
    // has.
    table = tableFirst ? table : openTable();
    QVERIFY(table != nullptr);
    auto* box = table->findChild<QComboBox*>(QStringLiteral("WantedProduct"));
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(box->currentText(), text);
    QCOMPARE(table->fieldsModel().wanted, wanted);
    // The window's own roles must agree with the table's field, or the two would name different
    // wanted products.
    QCOMPARE(window_->productRoles().wanted, wanted);
    SpurTable spurs;
    spurs.set(0, 1, 30);
    table->setTable(spurs);
    QVERIFY(table->setupLevels().has_value());
    QCOMPARE(table->setupLevels()->wanted, std::optional<WantedProduct>());

    // A search whose band meets F1 − F2 only: followed, unless the user chose a product.
    const auto downConverter = searchOf(100, 30, 60, 70);
    QSignalSpy changes(window_.get(), &AnalysisWindow::levelsChanged);
    window_->setSearch(downConverter);
    QCOMPARE(table->fieldsModel().wanted, WantedProduct::F1MinusF2);
    // The signal is expected only when the followed product really changes: the row already at F1
    // − F2 must stay silent, the others must announce it.
    QCOMPARE(changes.isEmpty(), wanted == WantedProduct::F1MinusF2);
    box->setCurrentIndex(box->findText(QStringLiteral("F1 + F2")));
    window_->setSearch(search);
    // The first search would give another product in two rows and the fallback in the third, so F1
    // + F2 kept here as an explicit choice must also be the one saved.
    QCOMPARE(table->fieldsModel().wanted, WantedProduct::F1PlusF2);
    QCOMPARE(table->setupLevels()->wanted, std::optional(WantedProduct::F1PlusF2));
    // Going back to the first entry takes effect at once, using the search already set, without
    // waiting for a new one.
    box->setCurrentIndex(0);
    QCOMPARE(table->fieldsModel().wanted, wanted);

    // A set-up without a choice takes «по полосе» back.
    box->setCurrentIndex(box->findText(QStringLiteral("F2 − F1")));
    // The table's own levels are handed back to it first: a set-up with a choice must select that
    // choice again.
    table->takeSetupLevels(*table->setupLevels());
    QCOMPARE(box->currentIndex(), box->findText(QStringLiteral("F2 − F1")));
    SearchSetup::Levels byBand = *table->setupLevels();
    // An empty optional is how a set-up says that no product was chosen; it must undo the choice
    // made above and not leave it standing.
    byBand.wanted.reset();
    table->takeSetupLevels(byBand);
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(table->fieldsModel().wanted, wanted);
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included here,
// after the class.
VOLNORIS_WIDGET_TEST_MAIN(MixerTableTest)
#include "test_mixertable.moc"
