// «Таблица смесителя» and the levels in the analysis window, driven through the real
// widgets: paste, open and save, a refused cell, the summary's level column and threshold.

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "analysis/analysiswindow.h"
#include "analysis/mixertablewindow.h"
#include "analysis/summarymodel.h"
#include "analysis/summaryview.h"
#include "combination/engine/combinationsearch.h"
#include "combination/panel/exportdialog.h"
#include "tests/support/recordingfeedback.h"
#include "tests/support/widgettestmain.h"

using namespace volnoris;
using namespace volnoris::combination;
using volnoris::testing::RecordingFeedback;

namespace {

QString cell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item != nullptr ? item->text() : QString();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

class MixerTableTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pasteFillsFromTheCurrentCell();
    void badCellChangesNothing_data();
    void badCellChangesNothing();
    void savedTableOpensAgain();
    void summaryShowsLevelsAndTheThreshold();

private:
    MixerTableWindow* openTable();

    std::unique_ptr<RecordingFeedback> feedback_;
    std::unique_ptr<AnalysisWindow> window_;
    QTemporaryDir dir_;
};

void MixerTableTest::init() {
    feedback_ = std::make_unique<RecordingFeedback>();
    window_ = std::make_unique<AnalysisWindow>(*feedback_);
}

void MixerTableTest::cleanup() {
    window_.reset();
    feedback_.reset();
}

// Through the window's button, as the user opens it.
MixerTableWindow* MixerTableTest::openTable() {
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
    table->grid()->setCurrentCell(1, 1);
    feedback_->setClipboardText(QStringLiteral("62\t70\r\n\t55.5\r\n"));
    table->findChild<QPushButton*>(QStringLiteral("PasteTable"))->click();
    QCOMPARE(cell(table->grid(), 1, 1), QStringLiteral("62"));
    QCOMPARE(cell(table->grid(), 1, 2), QStringLiteral("70"));
    QCOMPARE(cell(table->grid(), 2, 1), QString());
    QCOMPARE(cell(table->grid(), 2, 2), QStringLiteral("55.5"));
    const std::optional<LevelModel> model = table->model();
    QVERIFY(model.has_value());
    QCOMPARE(model->table.at(1, 2), std::optional<double>(70));
    QCOMPARE(model->table.at(2, 1), std::optional<double>());
}

void MixerTableTest::badCellChangesNothing_data() {
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("where");
    QTest::newRow("pasted") << true << QByteArray("1;2\n3;x\n")
                            << QStringLiteral("В буфере обмена: строка 2, столбец 2: не число");
    QTest::newRow("opened") << false << QByteArray("m\\n,0,1\n0,5,\n1,7,-\n")
                            << QStringLiteral("строка 3, столбец 3: не число");
}

void MixerTableTest::badCellChangesNothing() {
    QFETCH(bool, paste);
    QFETCH(QByteArray, text);
    QFETCH(QString, where);
    MixerTableWindow* table = openTable();
    QVERIFY(table != nullptr);
    SpurTable start;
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
    QCOMPARE(events.back().kind, RecordingFeedback::Event::Kind::Message);
    QVERIFY2(events.back().box.text.contains(where), qPrintable(events.back().box.text));
    QCOMPARE(table->table(), start);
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
    const QString path = dir_.filePath(QStringLiteral("mixer"));
    feedback_->scriptSaveAnswers({{path, 0}});
    table->findChild<QPushButton*>(QStringLiteral("SaveTable"))->click();
    QFile file(path + QStringLiteral(".csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), spurTableText(table->table()));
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
    QTRY_VERIFY(model->isCounted());
    MixerTableWindow* table = openTable();
    QVERIFY(table != nullptr);
    SpurTable spurs;
    spurs.set(8, 9, 60);
    spurs.set(9, 10, 62);
    table->setTable(spurs);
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
    QCOMPARE(levelOf(9, -10), QStringLiteral("-62"));
    const int rows = model->rowCount();
    QVERIFY(rows > 3);
    // Sorted by level, strongest first: the unknown ones, then -60.
    model->sort(SummaryModel::Level, Qt::DescendingOrder);
    QCOMPARE(model->index(0, SummaryModel::Level).data().toString(), QStringLiteral("—"));
    QCOMPARE(model->index(rows - 1, SummaryModel::Level).data().toString(), QStringLiteral("-62"));
    window_->findChild<QLineEdit*>(QStringLiteral("Threshold"))->setText(QStringLiteral("-61"));
    QCOMPARE(levelOf(-8, 9), QStringLiteral("-60"));
    QCOMPARE(levelOf(-9, 10), QStringLiteral("not shown"));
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
    QCOMPARE(*dialog.ranges(), scope.atThreshold);
}

VOLNORIS_WIDGET_TEST_MAIN(MixerTableTest)
#include "test_mixertable.moc"
