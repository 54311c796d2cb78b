/*
 * Feeds a sortable, filtered table from two background tasks, one counting the search's pairs and
 * one working out the left-out products. Results wait in shared objects until a timer on the
 * user-interface thread collects them, so the workers don't touch the model itself. Table rows are
 * entries of shown_, which refer to rows_ when zero or more and to leftOut_ when negative;
 * filtering and sorting rearrange these entries and leave the stored data in place. A new search
 * must be set before count() has any effect, and a change of levels, roles or search also restarts
 * the left-out task.
 */
#include "analysis/summarymodel.h"

#include <QMutex>
#include <algorithm>
#include <array>
#include <limits>
#include <tuple>

#include "combination/engine/spurcriterion.h"
#include "common/core/numbertext.h"

namespace volnoris {
namespace {

using combination::PairSummary;

QString megaHertz(std::int64_t kHz) {
    return NumberText(static_cast<double>(kHz) / 1000.0);
}

// The value a column shows, as a number to sort by.
std::int64_t columnValue(const PairSummary& s, int column) {
    switch (column) {
        case SummaryModel::M:
            return s.span.harm1;
        case SummaryModel::N:
            return s.span.harm2;
        case SummaryModel::Order:
            return s.span.order;
        case SummaryModel::Lines:
            return s.span.lines;
        case SummaryModel::FoutMin:
            return s.foutMin;
        case SummaryModel::FoutMax:
            return s.foutMax;
        case SummaryModel::F1Min:
            return s.freq1Min;
        case SummaryModel::F1Max:
            return s.freq1Max;
        case SummaryModel::F2Min:
            return s.freq2Min;
        case SummaryModel::F2Max:
            return s.freq2Max;
        // Level and Product have no integer value here; data() and before() deal with them before
        // calling.
        default:
            return 0;
    }
}

}  // namespace

// What the worker hands over; the user-interface thread takes it every poll.
struct SummaryModel::Shared {
    QMutex mutex;
    std::vector<PairSummary> rows;           // counted, not yet taken
    std::vector<std::int64_t> linesByOrder;  // [order]
    int countedOrder = 0;                    // orders up to here are complete
    std::int64_t pairs = 0;
    bool done = false;
};

SummaryModel::SummaryModel(QObject* parent) : QAbstractTableModel(parent) {
    poll_.setInterval(100);
    connect(&poll_, &QTimer::timeout, this, &SummaryModel::takeCounted);
    leftOutPoll_.setInterval(50);
    connect(&leftOutPoll_, &QTimer::timeout, this, &SummaryModel::takeLeftOut);
}

// task_'s destructor stops and joins a count still running.
SummaryModel::~SummaryModel() = default;

void SummaryModel::setSearch(std::shared_ptr<const combination::CombinationSearch> search) {
    // The old worker must be joined before task_ can be started again. It may still have handed
    // over rows of the old search, but they stay in the old Shared, which is not read again once
    // the timer has stopped.
    if (task_.isRunning()) {
        task_.requestStop();
        task_.join();
    }
    poll_.stop();
    beginResetModel();
    search_ = std::move(search);
    rows_.clear();
    rowLevels_.clear();
    shown_.clear();
    linesByOrder_.clear();
    countedOrder_ = 0;
    pairsCounted_ = 0;
    started_ = counted_ = false;
    endResetModel();
    // Called after the reset has ended, because it may open a reset of its own.
    refreshLeftOut();
    emit countChanged();
}

void SummaryModel::count() {
    // started_ stays set after the count ends, so a second call does nothing until setSearch()
    // clears it.
    if (!search_ || started_) {
        return;
    }
    started_ = true;
    shared_ = std::make_shared<Shared>();
    // One slot for each order from 0 to the highest possible: maxima 5 and 7 give 13 slots, 0 to
    // 12. The size is fixed before the worker starts, so it can read it without the lock.
    const int highest = search_->parameters().harm1Max + search_->parameters().harm2Max;
    shared_->linesByOrder.assign(static_cast<std::size_t>(std::max(0, highest) + 1), 0);
    // The worker holds its own references to the search and to Shared and does not capture this,
    // so replacing the members can't pull data from under it.
    task_.start([search = search_, shared = shared_](BackgroundTask::Control& control) {
        std::vector<PairSummary> batch;
        std::vector<std::int64_t> lines(shared->linesByOrder.size(), 0);
        std::int64_t pairs = 0;
        int handedOver = 0;  // orders up to here are with the user-interface thread
        // Publishes the batch and the line totals of newly complete orders under one lock, so the
        // reader sees rows and counts that belong together. After order 3 has been handed over, a
        // call with 5 copies the totals of 4 and 5.
        const auto handOver = [&](int complete) {
            const QMutexLocker lock(&shared->mutex);
            shared->rows.insert(shared->rows.end(), batch.begin(), batch.end());
            for (int order = handedOver + 1; order <= complete; ++order) {
                shared->linesByOrder[static_cast<std::size_t>(order)] =
                    lines[static_cast<std::size_t>(order)];
            }
            handedOver = std::max(handedOver, complete);
            shared->countedOrder = handedOver;
            shared->pairs = pairs;
            batch.clear();
        };
        const bool done = combination::forEachSummaryByOrder(
            *search, std::nullopt,
            [&](const PairSummary& summary) {
                lines[static_cast<std::size_t>(summary.span.order)] += summary.span.lines;
                // The counter grows for every pair, stored or not. As orders come in increasing
                // order, the rows kept are those of the lowest orders.
                if (pairs++ < static_cast<std::int64_t>(kStoredPairsMax)) {
                    batch.push_back(summary);
                }
                return true;
            },
            &control.stopFlag(),
            [&](int order, double share) {
                // An order being reported has yet to be finished, so just the ones before it count
                // as complete: at order 4, orders up to 3 are handed over.
                control.report(share);
                handOver(order - 1);
            });
        // A stopped count skips this, so its unfinished order is never published as complete.
        if (done) {
            handOver(static_cast<int>(lines.size()) - 1);
        }
        const QMutexLocker lock(&shared->mutex);
        shared->done = done;
    });
    poll_.start();
}

void SummaryModel::stopCounting() {
    if (!task_.isRunning()) {
        return;
    }
    // The worker may have finished between two polls; its result is then collected instead of
    // being thrown away.
    if (task_.hasReturned()) {
        takeCounted();  // complete already: kept
        return;
    }
    // Setting the same search again stops the worker and clears everything, including started_.
    // The parameter is a copy of the pointer, so search_ can be assigned from it.
    setSearch(search_);
}

void SummaryModel::takeCounted() {
    // Whether the worker has returned, read first: what it handed over is then final.
    const bool returned = task_.hasReturned();
    std::vector<PairSummary> fresh;
    bool done = false;
    {
        const QMutexLocker lock(&shared_->mutex);
        // Swapping keeps the lock short and leaves the worker an empty vector, so no row is taken
        // twice.
        fresh.swap(shared_->rows);
        linesByOrder_ = shared_->linesByOrder;
        countedOrder_ = shared_->countedOrder;
        pairsCounted_ = shared_->pairs;
        done = shared_->done;
    }
    std::vector<int> added;
    rows_.insert(rows_.end(), fresh.begin(), fresh.end());
    // Must come before the loop below, since shown() and before() look up the level of the new
    // rows.
    addLevels();
    // Starts at the first new row: with 100 rows of which 20 are fresh, at 80.
    for (auto row = static_cast<int>(rows_.size() - fresh.size());
         row < static_cast<int>(rows_.size()); ++row) {
        if (shown(row)) {
            added.push_back(row);
        }
    }
    std::sort(added.begin(), added.end(), [this](int a, int b) { return before(a, b); });
    // Both lists are sorted, so comparing the first new row with the last shown one settles
    // whether a plain append keeps the order.
    if (!added.empty() && (shown_.empty() || !before(added.front(), shown_.back()))) {
        // The usual case, sorted by order: the new rows all come last.
        const auto at = static_cast<int>(shown_.size());
        // Qt wants the inclusive last row: 3 rows added to 40 become rows 40 to 42.
        beginInsertRows({}, at, at + static_cast<int>(added.size()) - 1);
        shown_.insert(shown_.end(), added.begin(), added.end());
        endInsertRows();
    } else if (!added.empty()) {
        // Otherwise new rows fall between old ones, as when sorted by frequency. Both halves are
        // sorted already, so a merge is enough.
        reorder([&] {
            const auto middle = static_cast<std::ptrdiff_t>(shown_.size());
            shown_.insert(shown_.end(), added.begin(), added.end());
            std::inplace_merge(shown_.begin(), shown_.begin() + middle, shown_.end(),
                               [this](int a, int b) { return before(a, b); });
        });
    }
    if (returned) {
        // Joined after the last rows have been taken. A count that was stopped leaves done false
        // and so does not pass for a complete one.
        task_.join();
        poll_.stop();
        counted_ = done;
    }
    emit countChanged();
}

// Keeps the selection and the current row on their pairs while `change` reorders shown_.
void SummaryModel::reorder(const std::function<void()>& change) {
    // Qt needs this signal before the persistent indexes are read and shown_ changes. The entries
    // of shown_ are remembered rather than the row numbers, as they still name the same pairs
    // afterwards.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList persistent = persistentIndexList();
    std::vector<int> held;
    for (const QModelIndex& index : persistent) {
        held.push_back(shown_[static_cast<std::size_t>(index.row())]);
    }
    change();
    // rows_, then leftOut_.
    const auto slot = [this](int at) {
        // Turns the signed entry into one unbroken index: with 100 counted rows, -1 becomes 100
        // and -2 becomes 101.
        return at >= 0 ? static_cast<std::size_t>(at)
                       : rows_.size() + static_cast<std::size_t>(-at - 1);
    };
    // An entry no longer shown keeps -1, for which index() returns an invalid index, and Qt then
    // drops that persistent index.
    std::vector<int> rowOf(rows_.size() + leftOut_.size(), -1);
    for (std::size_t r = 0; r < shown_.size(); ++r) {
        rowOf[slot(shown_[r])] = static_cast<int>(r);
    }
    QModelIndexList moved;
    for (std::size_t k = 0; k < held.size(); ++k) {
        moved.append(index(rowOf[slot(held[k])], persistent[static_cast<qsizetype>(k)].column()));
    }
    changePersistentIndexList(persistent, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

std::optional<std::int64_t> SummaryModel::linesUpToOrder(std::optional<int> maxOrder) const {
    if (!search_) {
        return std::nullopt;
    }
    const int highest = search_->parameters().harm1Max + search_->parameters().harm2Max;
    // A limit that excludes nothing needs no counting by pair: the search's own total is exact at
    // once.
    if (!maxOrder || *maxOrder >= highest) {
        return search_->hitCount();
    }
    // Totals beyond countedOrder_ are not final yet. With orders counted up to 4, a limit of 5
    // gives none while a limit of 3 is answered, even in mid-count.
    if (*maxOrder > countedOrder_ && !counted_) {
        return std::nullopt;
    }
    std::int64_t lines = 0;
    for (int order = 0; order <= *maxOrder && order < static_cast<int>(linesByOrder_.size());
         ++order) {
        lines += linesByOrder_[static_cast<std::size_t>(order)];
    }
    return lines;
}

const PairSummary& SummaryModel::pairAt(int row) const {
    return rowAt(shown_[static_cast<std::size_t>(row)]);
}

// Zero can't be negated, so left-out entries are shifted by one: -1 is leftOut_[0] and -3 is
// leftOut_[2].
const PairSummary& SummaryModel::rowAt(int row) const {
    return row >= 0 ? rows_[static_cast<std::size_t>(row)]
                    : leftOut_[static_cast<std::size_t>(-row - 1)].summary;
}

bool SummaryModel::isLeftOut(int row) const {
    return shown_[static_cast<std::size_t>(row)] < 0;
}

combination::ProductMark SummaryModel::markAt(int row) const {
    const int at = shown_[static_cast<std::size_t>(row)];
    return at >= 0 ? combination::ProductMark::None
                   : leftOut_[static_cast<std::size_t>(-at - 1)].mark;
}

int SummaryModel::leftOutShown() const {
    return static_cast<int>(
        std::count_if(shown_.begin(), shown_.end(), [](int at) { return at < 0; }));
}

int SummaryModel::columnAt(int section) const {
    // Level is 10 and Product 11. Without levels the Product column moves up to section 10, and
    // this maps it back; the other sections are their own logical column.
    return section == ColumnCount && !levels_ ? Product : section;
}

void SummaryModel::setAllProducts(std::optional<combination::LevelModel> roles) {
    // Reducing the model to these two fields also means that a change in its other settings
    // compares equal below and does not restart the task.
    if (roles) {
        // Only the roles mark the products; their levels come with setLevels().
        combination::LevelModel marks;
        marks.signal = roles->signal;
        marks.wanted = roles->wanted;
        roles = marks;
    }
    if (roles == roles_) {
        return;
    }
    roles_ = std::move(roles);
    beginResetModel();
    endResetModel();  // the column «Продукт» comes or goes
    refreshLeftOut();
}

// Drops the left-out rows and works them out again for the search, the roles and the levels.
void SummaryModel::refreshLeftOut() {
    // The task must be idle before it is started again, and the join also ends its writes to the
    // previous result.
    if (leftOutTask_.isRunning()) {
        leftOutTask_.requestStop();
        leftOutTask_.join();
    }
    leftOutPoll_.stop();
    if (!leftOut_.empty()) {
        beginResetModel();
        leftOut_.clear();
        rebuildShown();
        endResetModel();
    }
    leftOutReady_ = false;
    if (!roles_ || !search_) {
        emit countChanged();
        return;
    }
    // Without levels_ the roles stand in as the model, and withLevels tells the calculation not to
    // give levels from them. The result is a new vector for each run, shared with the worker.
    leftOutResult_ = std::make_shared<std::vector<combination::LeftOutSummary>>();
    const bool withLevels = levels_.has_value();
    leftOutTask_.start([search = search_, model = levels_.value_or(*roles_), withLevels,
                        result = leftOutResult_,
                        cache = leftOutCache_](BackgroundTask::Control& control) {
        // The cache may return no rows, in which case the result stays empty.
        if (!cache) {
            *result = combination::leftOutSummaries(search->grid(), model, withLevels,
                                                    &control.stopFlag());
        } else if (const combination::LeftOutCache::Rows rows =
                       cache->rows(*search, model, withLevels, &control.stopFlag())) {
            *result = *rows;
        }
    });
    leftOutPoll_.start();
    emit countChanged();
}

void SummaryModel::takeLeftOut() {
    if (!leftOutTask_.hasReturned()) {
        return;
    }
    // No mutex is needed for this result: it is read once the worker has returned and been joined.
    // That is also why it can be moved out.
    leftOutTask_.join();
    leftOutPoll_.stop();
    beginResetModel();
    leftOut_ = std::move(*leftOutResult_);
    leftOutReady_ = true;
    rebuildShown();
    endResetModel();
    emit countChanged();
}

int SummaryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int SummaryModel::columnCount(const QModelIndex& parent) const {
    // «Уровень, дБн» only with levels, «Продукт» only with all products: without them the
    // summary is as it always was.
    return parent.isValid() ? 0 : ColumnCount + (levels_ ? 1 : 0) + (roles_ ? 1 : 0);
}

QVariant SummaryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) {
        return {};
    }
    const PairSummary& s = pairAt(index.row());
    const int column = columnAt(index.column());
    if (column == Product) {
        return combination::productMarkText(markAt(index.row()));
    }
    if (column == Level) {
        if (!levels_) {
            return QString();
        }
        const std::optional<double> level = levelAt(shown_[static_cast<std::size_t>(index.row())]);
        // Rounding is for display alone; sorting and the threshold use the full value.
        return level ? NumberText(combination::roundedLevel(*level)) : QStringLiteral("—");
    }
    const std::int64_t value = columnValue(s, index.column());
    // Relies on the order of the Column enum, where everything from FoutMin up to ColumnCount is a
    // frequency in kHz: 1500 is shown as 1.5.
    return index.column() >= FoutMin ? megaHertz(value) : NumberText(value);
}

QVariant SummaryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The texts follow the Column enum, with Level and Product as the two extra entries, so a new
    // column needs its header at the same place. They are stored untranslated and go through tr()
    // when read.
    static const std::array<const char*, ColumnCount + 2> kHeaders = {"m",
                                                                      "n",
                                                                      QT_TR_NOOP("Порядок"),
                                                                      QT_TR_NOOP("Строк"),
                                                                      QT_TR_NOOP("Fвых min, МГц"),
                                                                      QT_TR_NOOP("Fвых max, МГц"),
                                                                      QT_TR_NOOP("F1 min, МГц"),
                                                                      QT_TR_NOOP("F1 max, МГц"),
                                                                      QT_TR_NOOP("F2 min, МГц"),
                                                                      QT_TR_NOOP("F2 max, МГц"),
                                                                      QT_TR_NOOP("Уровень, дБн"),
                                                                      QT_TR_NOOP("Продукт")};
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount() ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return tr(kHeaders[static_cast<std::size_t>(columnAt(section))]);
}

// Strict ordering for std::sort over entries of shown_. Ties are settled by order, then more
// lines, then first line, whichever way the column is sorted: of two pairs of order 5, one with 40
// lines precedes one with 12.
bool SummaryModel::before(int a, int b) const {
    const PairSummary& x = rowAt(a);
    const PairSummary& y = rowAt(b);
    if (sortColumn_ == Level) {
        // Unknown is the strongest: it is never clean.
        const double inf = std::numeric_limits<double>::infinity();
        const double lx = levelAt(a).value_or(inf);
        const double ly = levelAt(b).value_or(inf);
        // Two unknown levels are both infinite and so equal, which sends them on to the tie-break.
        // In ascending order they come last, in descending order first.
        if (lx != ly) {
            return sortOrder_ == Qt::AscendingOrder ? lx < ly : lx > ly;
        }
        return std::tuple(x.span.order, -x.span.lines, x.span.firstLine) <
               std::tuple(y.span.order, -y.span.lines, y.span.firstLine);
    }
    const auto markOf = [this](int at) {
        return at >= 0
                   ? 0
                   : static_cast<std::int64_t>(leftOut_[static_cast<std::size_t>(-at - 1)].mark);
    };
    const std::int64_t vx = sortColumn_ == Product ? markOf(a) : columnValue(x, sortColumn_);
    const std::int64_t vy = sortColumn_ == Product ? markOf(b) : columnValue(y, sortColumn_);
    if (vx != vy) {
        return sortOrder_ == Qt::AscendingOrder ? vx < vy : vx > vy;
    }
    return std::tuple(x.span.order, -x.span.lines, x.span.firstLine) <
           std::tuple(y.span.order, -y.span.lines, y.span.firstLine);
}

bool SummaryModel::shown(int row) const {
    combination::SpurCriterion criterion;
    criterion.maxOrder = maxOrder_;
    // A threshold without levels is ignored, as there is nothing to compare it with.
    if (levels_ && threshold_) {
        criterion.threshold = *threshold_;
    }
    return criterion.admitsOrder(rowAt(row).span.order) && criterion.admitsLevel(levelAt(row));
}

std::optional<double> SummaryModel::levelAt(int row) const {
    if (!levels_) {
        return std::nullopt;
    }
    // Needs rowLevels_ to be as long as rows_, which addLevels() ensures whenever rows or the
    // model change. Left-out rows carry their own level.
    return row >= 0 ? rowLevels_[static_cast<std::size_t>(row)]
                    : leftOut_[static_cast<std::size_t>(-row - 1)].level;
}

std::optional<double> SummaryModel::levelOf(const PairSummary& row) const {
    if (!levels_ || !search_) {
        return std::nullopt;
    }
    // Worked out afresh from the pair's span, so the pair need not be a stored row.
    return combination::PairLevels(*search_, *levels_).worst(row.span);
}

void SummaryModel::addLevels() {
    if (!levels_ || !search_) {
        rowLevels_.clear();
        return;
    }
    const combination::PairLevels levels(*search_, *levels_);
    // Continues where the levels end: with 80 levels for 100 rows it works out 20. Existing
    // entries are not recalculated, so a new model requires clearing the vector first, as
    // setLevels() does.
    for (std::size_t row = rowLevels_.size(); row < rows_.size(); ++row) {
        rowLevels_.push_back(levels.worst(rows_[row].span));
    }
}

void SummaryModel::setLevels(std::optional<combination::LevelModel> model,
                             std::optional<double> threshold) {
    if (model == levels_ && threshold == threshold_) {
        return;
    }
    beginResetModel();
    const bool sameLevels = model == levels_;
    levels_ = std::move(model);
    threshold_ = threshold;
    // A new threshold alone keeps the levels and merely filters again, which spares working them
    // out for every stored row.
    if (!sameLevels) {
        rowLevels_.clear();
        addLevels();
    }
    rebuildShown();
    endResetModel();
    if (!sameLevels) {
        refreshLeftOut();  // their levels
    }
    emit countChanged();
}

// Sends no signals itself, so callers wrap it in a model reset. Both sources are filtered by the
// same test and sorted together, which mixes left-out products with the search's pairs.
void SummaryModel::rebuildShown() {
    shown_.clear();
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        if (shown(i)) {
            shown_.push_back(i);
        }
    }
    for (int i = 0; i < static_cast<int>(leftOut_.size()); ++i) {
        if (shown(-i - 1)) {
            shown_.push_back(-i - 1);
        }
    }
    std::sort(shown_.begin(), shown_.end(), [this](int a, int b) { return before(a, b); });
}

void SummaryModel::setMaxOrder(std::optional<int> maxOrder) {
    if (maxOrder == maxOrder_) {
        return;
    }
    beginResetModel();
    // The limit affects what is shown; rows_ and a running count are untouched, so raising it
    // again needs no new count.
    maxOrder_ = maxOrder;
    rebuildShown();
    endResetModel();
    emit countChanged();
}

void SummaryModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= columnCount()) {
        return;
    }
    reorder([&] {
        // The logical column is stored, not the section, so sorting by Product holds when the
        // Level column appears and moves it from section 10 to 11.
        sortColumn_ = columnAt(column);
        sortOrder_ = order;
        std::sort(shown_.begin(), shown_.end(), [this](int a, int b) { return before(a, b); });
    });
}

}  // namespace volnoris
