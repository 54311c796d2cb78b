#pragma once

// The first tab of «Анализ результатов»: the summary by harmonic pair, lowest orders
// first, with a line that says how many pairs it shows. Double-click or Enter on a row
// asks the panel to select that pair's first line.

#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "combination/engine/combinationsearch.h"

class QLabel;
class QModelIndex;
class QTableView;

namespace volnoris {

class AnalysisWindow;
class LatestWork;
class SummaryModel;
class UserFeedback;

class SummaryView : public QWidget {
    Q_OBJECT
public:
    SummaryView(AnalysisWindow& window, UserFeedback& feedback);

    SummaryModel* model() const { return model_; }
    QTableView* table() const { return table_; }
    // Starts counting the search's pairs unless it has been started.
    void count();
    // The lines up to the window's highest order, exact; none while still counted.
    std::optional<std::int64_t> linesUpToMaxOrder() const;
    // The width that shows every column whole at typical values: the header's or the
    // widest value's, whichever is wider, as they are resized to their contents.
    int fittingWidth() const;
    // The pairs of the selected rows, in the table's order.
    std::vector<combination::PairSpan> chosenPairs() const;

signals:
    // "Строк до порядка 19: 787318", for the window's «Макс. порядок» row.
    void orderLinesChanged(const QString& text);
    // A double click asks the list to show line `index` of the search.
    void lineRequested(std::int64_t index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void followSearch();
    void showCount();
    // Under «Порог, дБн» with a table: the lines the window's criterion admits, counted
    // exactly off the user-interface thread; the count shown waits for it.
    void countAtThreshold();
    void jumpTo(const QModelIndex& index);

    AnalysisWindow& window_;
    UserFeedback& feedback_;
    SummaryModel* model_ = nullptr;
    QLabel* status_ = nullptr;
    QTableView* table_ = nullptr;
    LatestWork* thresholdWork_ = nullptr;
    std::optional<std::int64_t> linesAtThreshold_;  // none while counted, or without threshold
};

}  // namespace volnoris
