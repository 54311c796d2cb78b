#pragma once

// The summary by harmonic pair as a table: one row per pair with lines (m, n, order,
// lines, Fвых, F1 and F2 min and max in MHz). A worker counts the pairs in increasing
// order in the background; rows appear as each order is complete, so the table never
// waits for the whole count, and beyond kStoredPairsMax pairs only the count goes on.

#include <QAbstractTableModel>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "combination/engine/leftoutcache.h"
#include "combination/engine/leftoutsummary.h"
#include "combination/engine/pairsummary.h"
#include "combination/engine/spurlevels.h"
#include "common/core/backgroundtask.h"

namespace volnoris {

class SummaryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        M,
        N,
        Order,
        Lines,
        FoutMin,
        FoutMax,
        F1Min,
        F1Max,
        F2Min,
        F2Max,
        ColumnCount,
        Level = ColumnCount,  // «Уровень, дБн», past the others, only with levels
        Product,              // «Продукт», last, only with all products
    };
    // Rows kept: the lowest orders' pairs, some megabytes.
    static constexpr std::size_t kStoredPairsMax = 250'000;

    explicit SummaryModel(QObject* parent = nullptr);
    ~SummaryModel() override;

    // Where the left-out rows are kept for the other views of the same search and model.
    void setLeftOutCache(std::shared_ptr<combination::LeftOutCache> cache) {
        leftOutCache_ = std::move(cache);
    }
    // Empties the table and stops any count; count() starts the new one.
    void setSearch(std::shared_ptr<const combination::CombinationSearch> search);
    // Starts counting the search's pairs unless it has been started.
    void count();
    // Stops a count still going and empties the table: the next count() starts afresh.
    void stopCounting();
    // Shows only the pairs of order up to maxOrder (all when none).
    void setMaxOrder(std::optional<int> maxOrder);
    // The levels of «Уровень, дБн» (with filters the strongest over the pair's lines) and the
    // threshold below which a pair is not shown; an unknown level always shows.
    void setLevels(std::optional<combination::LevelModel> model, std::optional<double> threshold);
    // The pair's level; none when unknown or without levels.
    std::optional<double> levelOf(const combination::PairSummary& row) const;

    // «Все продукты»: the products the search leaves out as rows too, marked and worked out in
    // the background; `roles` gives the signal and the wanted product. None: the search's
    // pairs alone. The count of the search's pairs and lines stays as it is.
    void setAllProducts(std::optional<combination::LevelModel> roles);
    bool allProducts() const { return roles_.has_value(); }
    // Whether the left-out rows are in (false while they are worked out).
    bool leftOutReady() const { return leftOutReady_; }
    // Of the shown rows: whether it is a left-out product, its mark (None for the search's).
    bool isLeftOut(int row) const;
    combination::ProductMark markAt(int row) const;
    int leftOutShown() const;

    bool isCounting() const { return task_.isRunning(); }
    bool isCounted() const { return counted_; }
    // The share of pairs looked at, 0..1.
    double countedShare() const { return counted_ ? 1.0 : task_.progress(); }
    std::int64_t pairsCounted() const { return pairsCounted_; }
    std::size_t pairsStored() const { return rows_.size(); }
    // Lines of the pairs of order up to maxOrder (all when none); none until counted.
    std::optional<std::int64_t> linesUpToOrder(std::optional<int> maxOrder) const;
    const combination::PairSummary& pairAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // By the column, then by order, then by lines (most first), then in list order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    // New rows, counts or the end of the count.
    void countChanged();

private:
    struct Shared;
    void takeCounted();
    bool before(int a, int b) const;
    // A row of rows_, or for -1, -2, ... of leftOut_.
    const combination::PairSummary& rowAt(int row) const;
    // The logical column (Level, Product) of a section past the search's columns.
    int columnAt(int section) const;
    void refreshLeftOut();
    void takeLeftOut();
    bool shown(int row) const;
    std::optional<double> levelAt(int row) const;
    // The level of each row, worked out once for the model of levels_.
    void addLevels();
    void rebuildShown();
    void reorder(const std::function<void()>& change);

    std::shared_ptr<const combination::CombinationSearch> search_;
    std::vector<combination::PairSummary> rows_;  // in the order counted
    std::vector<int> shown_;                      // rows_ indexes, filtered and sorted
    std::vector<std::int64_t> linesByOrder_;      // [order], orders up to countedOrder_
    int countedOrder_ = 0;
    std::int64_t pairsCounted_ = 0;
    bool started_ = false;
    bool counted_ = false;
    std::optional<int> maxOrder_;
    std::optional<combination::LevelModel> levels_;
    std::vector<std::optional<double>> rowLevels_;  // of rows_, with levels_
    std::optional<double> threshold_;
    int sortColumn_ = Order;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;

    std::optional<combination::LevelModel> roles_;
    std::vector<combination::LeftOutSummary> leftOut_;
    bool leftOutReady_ = false;

    std::shared_ptr<Shared> shared_;
    BackgroundTask task_;
    QTimer poll_;
    std::shared_ptr<std::vector<combination::LeftOutSummary>> leftOutResult_;
    std::shared_ptr<combination::LeftOutCache> leftOutCache_;
    BackgroundTask leftOutTask_;
    QTimer leftOutPoll_;
};

}  // namespace volnoris
