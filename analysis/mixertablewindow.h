#pragma once

// «Таблица смесителя»: the mixer's m × n table as an editable grid, with the reference and
// the signal level, the level beyond the table and the roles of the inputs, and the rejection
// tables of the signal path and of the output filter. Each grid pastes from the clipboard and
// opens and saves its CSV; a cell that is not a number is refused with the row and column
// named, and nothing changes then. A level, in a cell or a field, is never past ±1000 dB.

#include <QWidget>
#include <optional>

#include "combination/engine/spurlevels.h"
#include "combination/setup/searchsetup.h"

class QComboBox;
class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace volnoris {

class FilterTableEditor;
class UserFeedback;

class MixerTableWindow : public QWidget {
    Q_OBJECT
public:
    // The grid shows |m| and |n| from 0 to this at first; a larger table grows it.
    static constexpr int kStartHarmonics = 15;

    explicit MixerTableWindow(UserFeedback& feedback, QWidget* parent = nullptr);

    // The model of the fields and the grid; none while the grid is empty (no levels then).
    std::optional<combination::LevelModel> model() const;
    // The same whatever the grid holds: the roles of the inputs for «Все продукты».
    combination::LevelModel fieldsModel() const;
    combination::SpurTable table() const;
    // The wanted product meeting the search's band: «по полосе» takes it until the user
    // chooses one.
    void setBandWanted(combination::WantedProduct wanted);

    // Replaces the grid by the table.
    void setTable(const combination::SpurTable& table);

    QTableWidget* grid() const { return grid_; }

    // The filter before the signal port and the output filter.
    FilterTableEditor* signalFilter() const { return signalFilter_; }
    FilterTableEditor* outputFilter() const { return outputFilter_; }
    QTabWidget* tabs() const { return tabs_; }

    // The levels as a set-up holds them (none while the grid is empty), and taking them from
    // one: the table, the fields as typed, the roles and the filters.
    std::optional<combination::SearchSetup::Levels> setupLevels() const;
    void takeSetupLevels(const combination::SearchSetup::Levels& levels);

public slots:
    // The clipboard's block into the grid from the current cell on.
    void paste();
    void open();
    void save();

signals:
    void modelChanged();

private:
    void refuse(const QString& what, const combination::TableError& error);
    void ensureSize(int rows, int columns);
    void guardLevelField(QLineEdit* field);
    // The wanted product chosen in the box; none for «по полосе».
    std::optional<combination::WantedProduct> chosenWanted() const;
    void showBandWanted();

    UserFeedback& feedback_;
    QTableWidget* grid_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    FilterTableEditor* signalFilter_ = nullptr;
    FilterTableEditor* outputFilter_ = nullptr;
    QLineEdit* referenceField_ = nullptr;
    QLineEdit* signalField_ = nullptr;
    QLineEdit* outsideField_ = nullptr;
    QComboBox* signalInput_ = nullptr;
    QComboBox* wanted_ = nullptr;
    combination::WantedProduct bandWanted_ = combination::WantedProduct::F1MinusF2;
    bool filling_ = false;
};

}  // namespace volnoris
