#include "combinationmodel.h"

#include <algorithm>

namespace volnoris {

CombinationListModel::CombinationListModel(QObject* parent) : QAbstractListModel(parent) {}

void CombinationListModel::setSearch(std::shared_ptr<const combination::CombinationSearch> search) {
    beginResetModel();
    search_ = std::move(search);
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
        return search_->line(index.row());
    }
    return {};
}

}  // namespace volnoris
