#pragma once

// A filter's rejection against frequency as an editable grid of «F, МГц» and «Подавление, дБ»
// rows, for «Таблица смесителя»: paste from the clipboard, «Открыть…» and «Сохранить…» as the
// `MHz,dB` CSV. A pasted or opened cell that is not a number is refused with its row and column
// named, and nothing changes then. Rows may be typed in any order; a row the filter leaves out
// (one cell only, a frequency given twice) is named under the grid.

#include <QString>
#include <QWidget>
#include <optional>

#include "combination/engine/spurlevels.h"

class QLabel;
class QTableWidget;

namespace volnoris {

class UserFeedback;

// "В файле «a.csv»: строка 3, столбец 2: не число. Таблица не изменена."
QString tableRefusalText(const QString& where, const combination::TableError& error);
// The file filter of the tables' CSV files.
QString tableCsvFilter();
// The table file the user picks to open, with its text: none when the dialog is cancelled or
// the file cannot be read or is too large for a table (then a box titled `boxTitle` says so).
struct TableFile {
    QString path;
    QString text;
};
std::optional<TableFile> askTableFile(UserFeedback& feedback, const QString& question,
                                      const QString& boxTitle);
// Asks where to save a table's CSV text and writes it through the file writer; a failure is
// told in a box titled `boxTitle`.
void saveTableText(UserFeedback& feedback, const QString& question, const QString& suggestedName,
                   const QString& boxTitle, const QString& text);

class FilterTableEditor : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStartRows = 16;

    // `name` prefixes the object names of the grid and the buttons ("SignalFilter":
    // "SignalFilterGrid", "PasteSignalFilter", ...); `title` names the filter to the user.
    FilterTableEditor(UserFeedback& feedback, const QString& name, const QString& title,
                      const QString& fileName, QWidget* parent = nullptr);

    // The complete rows, sorted by frequency.
    combination::RejectionTable table() const;
    // Replaces the grid by the table's points.
    void setTable(const combination::RejectionTable& table);
    QTableWidget* grid() const { return grid_; }
    QLabel* status() const { return status_; }
    QString title() const { return title_; }

public slots:
    // The clipboard's block into the grid from the current cell on.
    void paste();
    void open();
    void save();

signals:
    void tableChanged();

private:
    combination::RejectionRows reading() const;
    void refuse(const QString& where, const combination::TableError& error);
    void ensureRows(int rows);
    void showStatus();

    UserFeedback& feedback_;
    QString title_;
    QString fileName_;
    QTableWidget* grid_ = nullptr;
    QLabel* status_ = nullptr;
    bool filling_ = false;
};

}  // namespace volnoris
