#pragma once

// «Сохранить строки»: which lines of the search to write (all, the selected ones, those
// up to the analysis window's highest order, those of the pairs chosen in its summary)
// and in which format, with the number of lines and the size of the file before it
// starts.

#include <QDialog>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "combination/engine/combinationsearch.h"
#include "combination/engine/linewriter.h"
#include "combination/engine/spurlevels.h"

class QButtonGroup;
class QLabel;

namespace volnoris {

// The analysis window's share of the export's choices.
struct ExportScope {
    std::optional<int> maxOrder;                     // «Макс. порядок», when set
    std::optional<std::int64_t> linesUpToOrder;      // exact, once counted
    std::vector<combination::PairSpan> chosenPairs;  // rows chosen in the summary
    // «Порог, дБн» with a mixer's table: the threshold and the lines at or above it, within
    // the order limit.
    std::optional<double> threshold;
    std::vector<combination::IndexRange> atThreshold;
    // «Таблица смесителя» with a table: every line written carries its level.
    std::optional<combination::LevelModel> levels;
};

class ExportDialog : public QDialog {
    Q_OBJECT
public:
    enum class Lines { All, Selected, UpToOrder, ChosenPairs, AtThreshold };

    ExportDialog(std::shared_ptr<const combination::CombinationSearch> search,
                 std::vector<combination::IndexRange> selected, ExportScope scope,
                 QWidget* parent = nullptr);

    void choose(Lines lines);
    Lines lines() const;
    combination::LineFormat format() const;
    // The chosen lines; none for the lines up to an order, which the export counts.
    std::optional<std::vector<combination::IndexRange>> ranges() const;
    const ExportScope& scope() const { return scope_; }
    // The count of the lines up to the order, once it arrives for the dialog's order.
    void updateCount(const ExportScope& scope);

private:
    std::optional<std::int64_t> lineCount(Lines lines) const;
    QString upToOrderText() const;
    void showSize();

    std::shared_ptr<const combination::CombinationSearch> search_;
    std::vector<combination::IndexRange> selected_;
    ExportScope scope_;
    QButtonGroup* lineChoices_ = nullptr;
    QButtonGroup* formats_ = nullptr;
    QLabel* size_ = nullptr;
};

// "12.3 МБ": a size for people, with "." as the decimal symbol.
QString sizeText(std::int64_t bytes);

}  // namespace volnoris
