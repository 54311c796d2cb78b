/*
 * Serves the lines of a search as list rows, formatting them only on demand. data() passes a valid
 * row to lineAt(), which answers from a window of at most 256 lines and refills it through a
 * LineCursor when the row lies outside. setSearch() swaps the search and empties the window
 * between the reset signals.
 */
#include "combination/panel/combinationmodel.h"

#include <algorithm>

#include "combination/engine/linecursor.h"

namespace volnoris {

CombinationListModel::CombinationListModel(QObject* parent) : QAbstractListModel(parent) {}

void CombinationListModel::setSearch(std::shared_ptr<const combination::CombinationSearch> search) {
    beginResetModel();
    search_ = std::move(search);
    // An empty window makes the next row asked for a miss, whatever windowFirst_ holds, so no line
    // of the old search is shown.
    window_.clear();
    endResetModel();
}

std::int64_t CombinationListModel::lineCount() const {
    return search_ ? search_->hitCount() : 0;
}

int CombinationListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    return static_cast<int>(std::min(lineCount(), kShownLinesMax));
}

QVariant CombinationListModel::data(const QModelIndex& index, int role) const {
    if (!search_ || !index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return lineAt(index.row());
    }
    return {};
}

// Scrolling down asks for the rows after the window, scrolling up for those before it;
// either way the new window reaches on in that direction.
const QString& CombinationListModel::lineAt(std::int64_t row) const {
    const auto kept = static_cast<std::int64_t>(window_.size());
    if (row < windowFirst_ || row >= windowFirst_ + kept) {
        // With a window starting at 1010, row 1000 gives 1000 - 256 + 64 = 808, so rows 808 to
        // 1063 are read.
        windowFirst_ =
            row < windowFirst_ ? std::max<std::int64_t>(0, row - kWindowLines + kRowsBelow) : row;
        window_.clear();
        combination::LineCursor cursor(*search_, windowFirst_);
        const combination::LineLabels labels = combination::LineLabels::translated();
        for (std::int64_t n = 0; n < kWindowLines && !cursor.atEnd(); ++n, cursor.next()) {
            window_.push_back(combination::lineText(cursor.component(), labels));
        }
    }
    return window_[static_cast<std::size_t>(row - windowFirst_)];
}

}  // namespace volnoris
