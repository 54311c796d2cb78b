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
// The whole of a small text file as UTF-8; none when it cannot be read or is too large for
// a table.
std::optional<QString> readTableFile(const QString& path);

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
