/*
 * Reads and writes a table's CSV text through dialogs, and offers a two-column grid widget that
 * turns typed, pasted or opened rows into a rejection table. The grid's cells are the store:
 * reading() derives the table from their texts anew on every call, and the status line, table()
 * and saving all go through it. User edits arrive through itemChanged, while setTable() and
 * paste() raise filling_ so that their own cell writes pass that handler by, then refresh the
 * status and emit tableChanged() once. MixerTableWindow calls the same dialog and refusal helpers.
 */
#include "analysis/filtertable.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/core/filewriter.h"
#include "common/core/numbertext.h"
#include "common/core/userfeedback.h"

namespace volnoris {
namespace {

using combination::RejectionTable;

constexpr int kFrequencyColumn = 0;
constexpr int kRejectionColumn = 1;

// A cell that was never written has no item, so a null item reads as no value, just like a text
// that StrictNumber() does not take.
std::optional<double> cellValue(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item != nullptr ? StrictNumber(item->text()) : std::nullopt;
}

// Spaces alone count as blank here. ensureRows() asks this about the last row to decide whether
// the grid has to grow.
bool rowIsEmpty(const QTableWidget* grid, int row) {
    for (int column = 0; column < grid->columnCount(); ++column) {
        const QTableWidgetItem* item = grid->item(row, column);
        if (item != nullptr && !item->text().trimmed().isEmpty()) {
            return false;
        }
    }
    return true;
}

}  // namespace

QString tableRefusalText(const QString& where, const combination::TableError& error) {
    // Both texts go into one arg() call, which fills the two places in a single pass, so a file
    // name containing "%2" is shown as it is. The translation context is spelled out because a
    // free function has no tr() of its own.
    return QCoreApplication::translate("volnoris::MixerTableWindow", "%1: %2. Таблица не изменена.")
        .arg(where, combination::tableErrorText(error));
}

QString tableCsvFilter() {
    return QCoreApplication::translate("volnoris::MixerTableWindow", "Таблица CSV (*.csv)");
}

std::optional<TableFile> askTableFile(UserFeedback& feedback, const QString& question,
                                      const QString& boxTitle) {
    const QString path = feedback.askOpenFile(
        {question,
         {tableCsvFilter(),
          QCoreApplication::translate("volnoris::MixerTableWindow", "Все файлы (*)")}});
    if (path.isEmpty()) {
        return std::nullopt;
    }
    constexpr qint64 kLargestTable = 1 << 22;
    QFile file(path);
    // The size is compared before readAll(), so a file above 1 << 22 = 4194304 bytes is not loaded
    // into memory; one of exactly that size still passes.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestTable) {
        feedback.showMessage({QCoreApplication::translate("volnoris::MixerTableWindow",
                                                          "Не удалось прочитать файл «%1».")
                                  .arg(path),
                              boxTitle, UserFeedback::Icon::Warning, UserFeedback::Buttons::Ok});
        return std::nullopt;
    }
    return TableFile{path, QString::fromUtf8(file.readAll())};
}

void saveTableText(UserFeedback& feedback, const QString& question, const QString& suggestedName,
                   const QString& boxTitle, const QString& text) {
    const UserFeedback::SaveAnswer answer = feedback.askFileToWrite(
        {question, suggestedName, {tableCsvFilter()}, {QStringLiteral("csv")}});
    if (answer.path.isEmpty()) {
        return;
    }
    // Taken before the write, because afterwards the file may exist through the write itself, and
    // the failure text depends on which case it was.
    const bool existed = QFile::exists(answer.path);
    const FileFailure failure = writeWholeFile(answer.path, text.toUtf8());
    if (failure != FileFailure::None) {
        feedback.showMessage({fileFailureText(failure, answer.path, existed), boxTitle,
                              UserFeedback::Icon::Warning, UserFeedback::Buttons::Ok});
    }
}

FilterTableEditor::FilterTableEditor(UserFeedback& feedback, const QString& name,
                                     const QString& title, const QString& fileName, QWidget* parent)
    : QWidget(parent), feedback_(feedback), title_(title), fileName_(fileName) {
    setObjectName(name);
    setAccessibleName(title);
    grid_ = new QTableWidget(0, 2, this);
    grid_->setObjectName(name + QStringLiteral("Grid"));
    grid_->setAccessibleName(tr("%1: подавление, дБ, по частоте, МГц").arg(title));
    grid_->setHorizontalHeaderLabels({tr("F, МГц"), tr("Подавление, дБ")});
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ensureRows(kStartRows);
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // setText() and setItem() send itemChanged as well. Without this test clearing a bad cell
        // would enter the handler again, and a paste would emit tableChanged() once per cell.
        if (filling_) {
            return;
        }
        const QString text = item->text().trimmed();
        // A blank cell is allowed and means no value. Any other text must be a number, or the cell
        // is emptied with a beep; the change is announced either way, since the old value is gone.
        if (!text.isEmpty() && !StrictNumber(text)) {
            feedback_.beep();
            filling_ = true;
            item->setText(QString());
            filling_ = false;
        }
        ensureRows(grid_->rowCount());
        showStatus();
        emit tableChanged();
    });

    status_ = new QLabel(this);
    status_->setObjectName(name + QStringLiteral("Status"));

    const auto button = [this, &name](const QString& text, const QString& action,
                                      const QString& accessible) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(action + name);
        b->setAccessibleName(accessible.arg(title_));
        return b;
    };
    QPushButton* pasteButton = button(tr("Вставить"), QStringLiteral("Paste"), tr("Вставить: %1"));
    QPushButton* openButton = button(tr("Открыть…"), QStringLiteral("Open"), tr("Открыть: %1"));
    QPushButton* saveButton = button(tr("Сохранить…"), QStringLiteral("Save"), tr("Сохранить: %1"));
    connect(pasteButton, &QPushButton::clicked, this, &FilterTableEditor::paste);
    connect(openButton, &QPushButton::clicked, this, &FilterTableEditor::open);
    connect(saveButton, &QPushButton::clicked, this, &FilterTableEditor::save);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pasteButton);
    buttons->addWidget(openButton);
    buttons->addWidget(saveButton);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(status_);
    layout->addLayout(buttons);
    showStatus();
}

// Room for one more row below the last one filled in.
void FilterTableEditor::ensureRows(int rows) {
    int needed = std::max(rows, kStartRows);
    // With 16 rows and something in row 16, needed becomes 17; with row 16 blank it stays 16. The
    // count never goes down here, so callers that want a shorter grid must reset it first, as
    // setTable() does.
    if (grid_->rowCount() > 0 && !rowIsEmpty(grid_, grid_->rowCount() - 1)) {
        needed = std::max(needed, grid_->rowCount() + 1);
    }
    if (needed > grid_->rowCount()) {
        grid_->setRowCount(needed);
    }
}

// Passes every grid row on, blank and half-filled ones included, in grid order; rejectionOfRows()
// decides which rows make the table and which problem is reported.
combination::RejectionRows FilterTableEditor::reading() const {
    combination::RejectionCells rows;
    rows.reserve(static_cast<std::size_t>(grid_->rowCount()));
    for (int row = 0; row < grid_->rowCount(); ++row) {
        rows.emplace_back(cellValue(grid_, row, kFrequencyColumn),
                          cellValue(grid_, row, kRejectionColumn));
    }
    return combination::rejectionOfRows(rows);
}

RejectionTable FilterTableEditor::table() const {
    return reading().table;
}

void FilterTableEditor::showStatus() {
    const combination::RejectionRows now = reading();
    QString text = now.table.empty()
                       ? tr("Не задан: подавление 0 дБ.")
                       : tr("Точек: %1, между ними линейно.")
                             .arg(NumberText(static_cast<std::int64_t>(now.table.points.size())));
    // The problem is added below the point count instead of replacing it, because the remaining
    // rows still form a table that is in use.
    if (now.problem) {
        text += u'\n' + tr("Не учитывается: %1.").arg(combination::tableErrorText(*now.problem));
    }
    status_->setText(text);
    status_->setAccessibleName(text);
}

void FilterTableEditor::setTable(const RejectionTable& table) {
    filling_ = true;
    grid_->clearContents();
    // Going through zero rows drops the length of the former table, which ensureRows() alone would
    // keep. A table of 3 points then ends with 16 rows, and one of 20 points with 21, the last of
    // them blank.
    grid_->setRowCount(0);
    grid_->setRowCount(static_cast<int>(table.points.size()));
    for (int row = 0; row < static_cast<int>(table.points.size()); ++row) {
        const RejectionTable::Point& point = table.points[static_cast<std::size_t>(row)];
        grid_->setItem(row, kFrequencyColumn, new QTableWidgetItem(NumberText(point.mhz)));
        grid_->setItem(row, kRejectionColumn, new QTableWidgetItem(NumberText(point.decibels)));
    }
    ensureRows(grid_->rowCount());
    filling_ = false;
    // showStatus() comes before the signal, so a slot that looks at the label finds it matching
    // the new table.
    showStatus();
    emit tableChanged();
}

void FilterTableEditor::refuse(const QString& where, const combination::TableError& error) {
    feedback_.showMessage({tableRefusalText(where, error), title_, UserFeedback::Icon::Warning,
                           UserFeedback::Buttons::Ok});
}

void FilterTableEditor::paste() {
    const combination::CellBlock block = combination::readCellBlock(feedback_.clipboardText());
    const QString where = tr("В буфере обмена");
    if (block.error) {
        refuse(where, *block.error);
        return;
    }
    // Without a current cell the grid reports row and column -1, and the block then starts at the
    // top left cell.
    const int top = std::max(grid_->currentRow(), 0);
    const int left = std::clamp(grid_->currentColumn(), 0, kRejectionColumn);
    const std::size_t room = static_cast<std::size_t>(grid_->columnCount() - left);
    // The grid has just two columns, so a wide block cannot grow it. From the second column room
    // is 1, and a row of two cells is refused naming column 2, counted from 1 within the block.
    // All rows are checked before the first write, so a refusal leaves the grid untouched.
    for (std::size_t r = 0; r < block.rows.size(); ++r) {
        if (block.rows[r].size() > room) {
            refuse(where, {combination::TableError::Kind::ExtraCell, static_cast<int>(r) + 1,
                           static_cast<int>(room) + 1});
            return;
        }
    }
    filling_ = true;
    // Rows must exist before setItem() can place anything in them: a block of 4 rows pasted at row
    // index 14 needs 14 + 4 = 18.
    ensureRows(top + static_cast<int>(block.rows.size()));
    for (std::size_t r = 0; r < block.rows.size(); ++r) {
        for (std::size_t c = 0; c < block.rows[r].size(); ++c) {
            const std::optional<double> value = block.rows[r][c];
            // A blank cell of the block overwrites the grid's cell with an empty text, so pasting
            // can also erase values.
            grid_->setItem(top + static_cast<int>(r), left + static_cast<int>(c),
                           new QTableWidgetItem(value ? NumberText(*value) : QString()));
        }
    }
    // A second call, now that the cells are filled: if the last pasted row reached the bottom,
    // this adds the blank row below it.
    ensureRows(grid_->rowCount());
    filling_ = false;
    showStatus();
    emit tableChanged();
}

void FilterTableEditor::open() {
    const std::optional<TableFile> file =
        askTableFile(feedback_, tr("Открыть: %1").arg(title_), title_);
    if (!file) {
        return;
    }
    const combination::RejectionReading reading = combination::readRejectionTable(file->text);
    if (reading.error) {
        refuse(tr("В файле «%1»").arg(file->path), *reading.error);
        return;
    }
    // The table is dereferenced only after the error test, and setTable() announces the change, so
    // nothing more is emitted here.
    setTable(*reading.table);
}

void FilterTableEditor::save() {
    // Writes what table() yields, not the raw cells, so a row left out of the table is left out of
    // the file too.
    saveTableText(feedback_, tr("Сохранить: %1").arg(title_), fileName_, title_,
                  combination::rejectionTableText(table()));
}

}  // namespace volnoris
