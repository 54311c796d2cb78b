#include "combinationlistview.h"

#include <QAccessible>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace volnoris {
namespace {

constexpr int kTextMargin = 8;

std::int64_t floorDiv(std::int64_t n, std::int64_t d) {
    const std::int64_t q = n / d;
    return (n % d != 0 && (n < 0) != (d < 0)) ? q - 1 : q;
}

}  // namespace

CombinationListView::CombinationListView(QWidget* parent) : QListView(parent) {
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    setEditTriggers(NoEditTriggers);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerItem);
}

int CombinationListView::rowCount() const {
    return model() != nullptr ? model()->rowCount(rootIndex()) : 0;
}

int CombinationListView::rowHeight() const {
    return fontMetrics().height() + 2;
}

int CombinationListView::firstVisibleRow() const {
    return verticalScrollBar()->value();
}

int CombinationListView::pageRows() const {
    return std::max(1, viewport()->height() / rowHeight());
}

std::int64_t CombinationListView::lastVisibleRow() const {
    const std::int64_t shown = (viewport()->height() + rowHeight() - 1) / rowHeight();
    return std::min<std::int64_t>(rowCount() - 1, firstVisibleRow() + shown - 1);
}

int CombinationListView::rowTop(std::int64_t row) const {
    const std::int64_t h = rowHeight();
    const std::int64_t top = (row - firstVisibleRow()) * h;
    return static_cast<int>(std::clamp<std::int64_t>(top, -2 * h, viewport()->height() + h));
}

std::int64_t CombinationListView::rowAt(int y) const {
    return firstVisibleRow() + floorDiv(y, rowHeight());
}

QRect CombinationListView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const int width = std::max(viewport()->width(), contentWidth_);
    return {-horizontalOffset(), rowTop(index.row()), width, rowHeight()};
}

void CombinationListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid()) {
        return;
    }
    const std::int64_t row = index.row();
    const std::int64_t first = firstVisibleRow();
    const std::int64_t page = pageRows();
    std::int64_t wanted = first;
    switch (hint) {
        case PositionAtTop:
            wanted = row;
            break;
        case PositionAtBottom:
            wanted = row - page + 1;
            break;
        case PositionAtCenter:
            wanted = row - page / 2;
            break;
        case EnsureVisible:
            if (row < first) {
                wanted = row;
            } else if (row >= first + page) {
                wanted = row - page + 1;
            }
            break;
    }
    verticalScrollBar()->setValue(static_cast<int>(std::max<std::int64_t>(0, wanted)));
}

QModelIndex CombinationListView::indexAt(const QPoint& point) const {
    const std::int64_t row = rowAt(point.y());
    if (row < 0 || row >= rowCount() || point.y() >= viewport()->height()) {
        return {};
    }
    return model()->index(static_cast<int>(row), 0, rootIndex());
}

void CombinationListView::keyboardSearch(const QString&) {}

void CombinationListView::reset() {
    QListView::reset();
    contentWidth_ = 0;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    updateGeometries();
    viewport()->update();
}

QModelIndex CombinationListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const std::int64_t rows = rowCount();
    if (rows == 0) {
        return {};
    }
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        return model()->index(0, 0, rootIndex());
    }
    std::int64_t row = current.row();
    switch (action) {
        case MoveUp:
        case MovePrevious:
            --row;
            break;
        case MoveDown:
        case MoveNext:
            ++row;
            break;
        case MovePageUp:
            row -= pageRows();
            break;
        case MovePageDown:
            row += pageRows();
            break;
        case MoveHome:
            row = 0;
            break;
        case MoveEnd:
            row = rows - 1;
            break;
        case MoveLeft:
        case MoveRight:
            horizontalScrollBar()->triggerAction(action == MoveLeft
                                                     ? QAbstractSlider::SliderSingleStepSub
                                                     : QAbstractSlider::SliderSingleStepAdd);
            break;
    }
    row = std::clamp<std::int64_t>(row, 0, rows - 1);
    return model()->index(static_cast<int>(row), 0, rootIndex());
}

int CombinationListView::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

// Rows are placed relative to the viewport; a pixel offset of the whole list could
// exceed int, so none is reported.
int CombinationListView::verticalOffset() const {
    return 0;
}

bool CombinationListView::isIndexHidden(const QModelIndex&) const {
    return false;
}

void CombinationListView::setSelection(const QRect& rect,
                                       QItemSelectionModel::SelectionFlags command) {
    const std::int64_t rows = rowCount();
    const std::int64_t top = std::max<std::int64_t>(0, rowAt(rect.top()));
    const std::int64_t bottom = std::min(rows - 1, rowAt(rect.bottom()));
    QItemSelection selection;
    if (top <= bottom) {
        selection.select(model()->index(static_cast<int>(top), 0, rootIndex()),
                         model()->index(static_cast<int>(bottom), 0, rootIndex()));
    }
    selectionModel()->select(selection, command);
}

QRegion CombinationListView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const std::int64_t first = firstVisibleRow();
    const std::int64_t last = lastVisibleRow();
    for (const QItemSelectionRange& range : selection) {
        const std::int64_t top = std::max<std::int64_t>(range.top(), first);
        const std::int64_t bottom = std::min<std::int64_t>(range.bottom(), last);
        if (top <= bottom) {
            const int y = rowTop(top);
            region += QRect(0, y, viewport()->width(), rowTop(bottom) + rowHeight() - y);
        }
    }
    return region;
}

void CombinationListView::paintEvent(QPaintEvent*) {
    if (model() == nullptr) {
        return;
    }
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State baseState = option.state;
    const QModelIndex current = currentIndex();
    for (std::int64_t row = firstVisibleRow(); row <= lastVisibleRow(); ++row) {
        const QModelIndex index = model()->index(static_cast<int>(row), 0, rootIndex());
        option.rect = visualRect(index);
        option.state = baseState;
        if (selectionModel()->isSelected(index)) {
            option.state |= QStyle::State_Selected;
        }
        if (index == current && hasFocus()) {
            option.state |= QStyle::State_HasFocus;
        }
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void CombinationListView::widenToVisibleLines() {
    if (model() == nullptr) {
        return;
    }
    for (std::int64_t row = firstVisibleRow(); row <= lastVisibleRow(); ++row) {
        const QString line =
            model()->index(static_cast<int>(row), 0, rootIndex()).data().toString();
        contentWidth_ =
            std::max(contentWidth_, fontMetrics().horizontalAdvance(line) + kTextMargin);
    }
    QScrollBar* bar = horizontalScrollBar();
    bar->setRange(0, std::max(0, contentWidth_ - viewport()->width()));
    bar->setPageStep(viewport()->width());
    bar->setSingleStep(fontMetrics().averageCharWidth() * 2);
}

void CombinationListView::updateGeometries() {
    const int page = pageRows();
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, rowCount() - page));
    bar->setPageStep(page);
    bar->setSingleStep(1);
    widenToVisibleLines();
    QAbstractItemView::updateGeometries();
}

void CombinationListView::scrollContentsBy(int, int dy) {
    if (dy != 0) {
        widenToVisibleLines();
    }
    viewport()->update();
}

void CombinationListView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries();
}

// The QListView versions of the overrides below would lay out or look up rows.

void CombinationListView::doItemsLayout() {
    QAbstractItemView::doItemsLayout();
}

void CombinationListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
}

void CombinationListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                      const QList<int>& roles) {
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

void CombinationListView::resizeEvent(QResizeEvent* event) {
    QAbstractItemView::resizeEvent(event);
}

QModelIndexList CombinationListView::selectedIndexes() const {
    return QAbstractItemView::selectedIndexes();
}

void CombinationListView::selectionChanged(const QItemSelection& selected,
                                           const QItemSelection& deselected) {
    QAbstractItemView::selectionChanged(selected, deselected);
}

// A screen reader follows the current line; in a one-column list its child is its row.
void CombinationListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (QAccessible::isActive() && current.isValid()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
    QAbstractItemView::currentChanged(current, previous);
}

QSize CombinationListView::viewportSizeHint() const {
    return QAbstractItemView::viewportSizeHint();
}

}  // namespace volnoris
