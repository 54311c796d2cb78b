#pragma once

// List101's rows: formatted by the engine only when the view asks for a line, so a
// search with millions of lines costs no memory per line. The lines around the last one
// asked for are kept, read through one cursor, so a screenful costs one locate.

#include <QAbstractListModel>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "combination/engine/combinationsearch.h"

namespace volnoris {

class CombinationListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // Item views index rows with int; beyond this many rows the list shows the first
    // ones and the counters keep the exact total.
    static constexpr std::int64_t kShownLinesMax = std::numeric_limits<int>::max();

    explicit CombinationListModel(QObject* parent = nullptr);

    // The finished (or stopped) search whose lines to show; nullptr empties the list.
    void setSearch(std::shared_ptr<const combination::CombinationSearch> search);
    void clear() { setSearch(nullptr); }
    const std::shared_ptr<const combination::CombinationSearch>& search() const { return search_; }

    // All lines of the search, shown or not.
    std::int64_t lineCount() const;
    bool isCapped() const { return lineCount() > kShownLinesMax; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    // Lines kept around the row last asked for; a window refilled for a row above it
    // keeps this many rows below that row, a screenful or so.
    static constexpr std::int64_t kWindowLines = 256;
    static constexpr std::int64_t kRowsBelow = 64;
    const QString& lineAt(std::int64_t row) const;

    std::shared_ptr<const combination::CombinationSearch> search_;
    mutable std::int64_t windowFirst_ = 0;
    mutable std::vector<QString> window_;
};

}  // namespace volnoris
