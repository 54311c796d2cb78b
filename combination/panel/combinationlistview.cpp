/*
 * Shows a one-column list by arithmetic alone. Rows share one height and the vertical scroll bar's
 * value is the first visible row, so placing, hit testing and painting need no stored layout, and
 * only visible rows are read from the model. updateGeometries keeps the scroll ranges in step with
 * the row count and the viewport. Selection is made by the mouse and key handlers through extendTo
 * and selectRows, with anchor_ as the fixed end of a Shift range; for events selectionCommand
 * tells the base class to change nothing.
 */
#include "combination/panel/combinationlistview.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <optional>

#include "combination/engine/floorsum.h"

namespace volnoris {
namespace {

constexpr int kTextMargin = 8;

}  // namespace

CombinationListView::CombinationListView(QWidget* parent) : QListView(parent) {
    setSelectionMode(ExtendedSelection);
    setSelectionBehavior(SelectRows);
    setEditTriggers(NoEditTriggers);
    setTextElideMode(Qt::ElideNone);
    // Lines are not elided, so a long one is read by scrolling sideways in pixels.
    setHorizontalScrollMode(ScrollPerPixel);
    // Scrolling by item makes the bar's value a row number, which firstVisibleRow relies on.
    setVerticalScrollMode(ScrollPerItem);
}

int CombinationListView::rowCount() const {
    return model() != nullptr ? model()->rowCount(rootIndex()) : 0;
}

// Holds for every row; the divisions by it need it to stay above 0.
int CombinationListView::rowHeight() const {
    return fontMetrics().height() + 2;
}

int CombinationListView::firstVisibleRow() const {
    return verticalScrollBar()->value();
}

// Counts whole rows only: 105 pixels with rows of 20 give 5. At least 1, so that paging still
// moves in a very low viewport.
int CombinationListView::pageRows() const {
    return std::max(1, viewport()->height() / rowHeight());
}

std::int64_t CombinationListView::lastVisibleRow() const {
    // Rounds up to take in a row cut off at the bottom: 105 pixels with rows of 20 give 6, so from
    // row 10 the last is 15. An empty list gives -1, and loops up to it do not run.
    const std::int64_t shown = (viewport()->height() + rowHeight() - 1) / rowHeight();
    return std::min<std::int64_t>(rowCount() - 1, firstVisibleRow() + shown - 1);
}

int CombinationListView::rowTop(std::int64_t row) const {
    const std::int64_t h = rowHeight();
    const std::int64_t top = (row - firstVisibleRow()) * h;
    // Row 500000000 at 20 pixels would lie at 10000000000, past int, so the product is taken in 64
    // bits and clamped. A row far off lands just outside the viewport on its own side, never
    // inside it.
    return static_cast<int>(std::clamp<std::int64_t>(top, -2 * h, viewport()->height() + h));
}

std::int64_t CombinationListView::rowAt(int y) const {
    // Floor division puts a point above the viewport in the row before: with rows of 20, y = -1
    // gives one row less, where plain division would give the first visible row. The result may
    // lie outside the list, so callers check or clamp it.
    return firstVisibleRow() + combination::floorDiv64(y, rowHeight());
}

QRect CombinationListView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    // At least as wide as the viewport, so a short line is highlighted across the whole width.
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
        // A row already shown in full does not move the list. With first 10 and a page of 5, row
        // 12 changes nothing and row 15 gives 11, which shows rows 11 to 15.
        case EnsureVisible:
            if (row < first) {
                wanted = row;
            } else if (row >= first + page) {
                wanted = row - page + 1;
            }
            break;
    }
    // Only the lower end is cut here; the bar holds the value to its own maximum.
    verticalScrollBar()->setValue(static_cast<int>(std::max<std::int64_t>(0, wanted)));
}

QModelIndex CombinationListView::indexAt(const QPoint& point) const {
    const std::int64_t row = rowAt(point.y());
    // A point below the last row belongs to no line, and clicks there get an invalid index.
    if (row < 0 || row >= rowCount() || point.y() >= viewport()->height()) {
        return {};
    }
    return model()->index(static_cast<int>(row), 0, rootIndex());
}

// Typed letters do nothing; the base version would search the model's rows for the text.
void CombinationListView::keyboardSearch(const QString&) {}

void CombinationListView::reset() {
    QListView::reset();
    // The width otherwise only grows, so this is where a new list drops the width of the old one.
    // The bars go back to 0 before updateGeometries, which measures the lines then visible.
    contentWidth_ = 0;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    updateGeometries();
    viewport()->update();
}

// Works out the row an action leads to and leaves setting it to the caller. Only the sideways
// actions have an effect here: they move the horizontal bar and keep the row.
QModelIndex CombinationListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const std::int64_t rows = rowCount();
    if (rows == 0) {
        return {};
    }
    const QModelIndex current = currentIndex();
    // With no current line, any action starts at the first row.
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
    // Moves past an end stop at it: a page of 5 down from row 97 of 100 gives 102 and ends at 99.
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

// No row can be hidden, since row positions are counted as if each one were shown.
bool CombinationListView::isIndexHidden(const QModelIndex&) const {
    return false;
}

void CombinationListView::setSelection(const QRect& rect,
                                       QItemSelectionModel::SelectionFlags command) {
    const std::int64_t rows = rowCount();
    const std::int64_t top = std::max<std::int64_t>(0, rowAt(rect.top()));
    const std::int64_t bottom = std::min(rows - 1, rowAt(rect.bottom()));
    QItemSelection selection;
    // A rectangle that touches no row leaves the selection empty, but the command still runs, so
    // ClearAndSelect then clears.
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
        // Each range is cut to the visible rows, so it adds one rectangle however many lines it
        // spans.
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
        // Starts each row from the common state; otherwise the selected and focus flags of one row
        // would carry over to the next.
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
        // Keeps the widest line seen since the last reset, so the horizontal range does not shrink
        // as longer lines scroll away.
        contentWidth_ =
            std::max(contentWidth_, fontMetrics().horizontalAdvance(line) + kTextMargin);
    }
    QScrollBar* bar = horizontalScrollBar();
    // A width of 900 in a viewport of 600 gives a range of 0 to 300.
    bar->setRange(0, std::max(0, contentWidth_ - viewport()->width()));
    bar->setPageStep(viewport()->width());
    bar->setSingleStep(fontMetrics().averageCharWidth() * 2);
}

void CombinationListView::updateGeometries() {
    const int page = pageRows();
    QScrollBar* bar = verticalScrollBar();
    // The highest value shows the last whole page: 100 rows with a page of 5 give 95, hence rows
    // 95 to 99.
    bar->setRange(0, std::max(0, rowCount() - page));
    bar->setPageStep(page);
    bar->setSingleStep(1);
    // Follows the vertical range, as a shorter range can move the first visible row and so change
    // which lines are measured.
    widenToVisibleLines();
    // Goes past QListView's version, which would set the bars from its own item layout.
    QAbstractItemView::updateGeometries();
}

void CombinationListView::scrollContentsBy(int, int dy) {
    // Only a vertical move brings in lines not yet measured.
    if (dy != 0) {
        widenToVisibleLines();
    }
    viewport()->update();
}

void CombinationListView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    // The vertical range depends on the row count, so added rows cannot be reached until it is set
    // again.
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
    // The base version calls updateGeometries, which fits the page and both ranges to the new
    // size.
    QAbstractItemView::resizeEvent(event);
}

// Qt asks for these only to drag them; a full list must never become a list of indexes.
QModelIndexList CombinationListView::selectedIndexes() const {
    // Gives the current line at most; selectedLines() is the way to the full selection.
    const QModelIndex current = currentIndex();
    if (current.isValid() && selectionModel()->isSelected(current)) {
        return {current};
    }
    return {};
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

std::vector<combination::IndexRange> CombinationListView::selectedLines() const {
    std::vector<combination::IndexRange> ranges;
    if (selectionModel() == nullptr) {
        return ranges;
    }
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (range.isValid()) {
            // Both ends belong to the range: rows 3 to 7 give a count of 5. The sum is taken in 64
            // bits, so it cannot overflow int.
            ranges.push_back(combination::IndexRange::ofCount(
                range.top(), std::int64_t{range.bottom()} - range.top() + 1));
        }
    }
    // Ranges added by Ctrl may overlap.
    return combination::normalizedRanges(std::move(ranges));
}

std::optional<QAbstractItemView::CursorAction> CombinationListView::cursorAction(int key) {
    using A = QAbstractItemView::CursorAction;
    switch (key) {
        case Qt::Key_Up:
            return A::MoveUp;
        case Qt::Key_Down:
            return A::MoveDown;
        case Qt::Key_PageUp:
            return A::MovePageUp;
        case Qt::Key_PageDown:
            return A::MovePageDown;
        case Qt::Key_Home:
            return A::MoveHome;
        case Qt::Key_End:
            return A::MoveEnd;
        default:
            return std::nullopt;
    }
}

// The view makes every selection from an event itself, in the handlers below. A current
// line set by the program (setCurrentIndex) is selected alone and anchors Shift.
QItemSelectionModel::SelectionFlags CombinationListView::selectionCommand(
    const QModelIndex& index, const QEvent* event) const {
    // No event means a call from the program. For an event the base class gets NoUpdate, so its
    // own handling does not disturb what extendTo selects.
    if (event == nullptr && index.isValid()) {
        anchor_ = index.row();
        return QItemSelectionModel::ClearAndSelect;
    }
    return QItemSelectionModel::NoUpdate;
}

void CombinationListView::selectAll() {
    if (model() != nullptr && selectionModel() != nullptr && rowCount() > 0) {
        // One range from first to last row, so the cost does not grow with the length of the list.
        // The anchor stays where it was.
        selectRows(0, rowCount() - 1, QItemSelectionModel::ClearAndSelect);
    }
}

// The ends may come in either order, as a Shift range can run upwards from the anchor; both must
// be rows of the model.
void CombinationListView::selectRows(std::int64_t from, std::int64_t to,
                                     QItemSelectionModel::SelectionFlags command) {
    const auto top = static_cast<int>(std::min(from, to));
    const auto bottom = static_cast<int>(std::max(from, to));
    const QItemSelection rows(model()->index(top, 0, rootIndex()),
                              model()->index(bottom, 0, rootIndex()));
    selectionModel()->select(rows, command);
}

void CombinationListView::extendTo(std::int64_t row, Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    // Shift keeps the anchor, so the range turns around it: with anchor 5, Shift on 9 selects 5 to
    // 9 and then Shift on 3 selects 3 to 5. Ctrl together with Shift adds the range to what is
    // selected.
    if (shift) {
        selectRows(anchor_, row,
                   control ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
        return;
    }
    // Without Shift the row becomes the new anchor, even when Ctrl has just switched it off.
    anchor_ = row;
    if (control) {
        selectRows(row, row, QItemSelectionModel::Toggle);
    } else {
        selectRows(row, row, QItemSelectionModel::ClearAndSelect);
    }
}

void CombinationListView::mousePressEvent(QMouseEvent* event) {
    // The base sets the current line, the focus and the pressed and clicked signals.
    QAbstractItemView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || selectionModel() == nullptr) {
        return;
    }
    if (event->button() == Qt::LeftButton) {
        extendTo(index.row(), event->modifiers());
    } else if (!selectionModel()->isSelected(index)) {
        // Another button (the context menu's) on an unselected line takes it alone.
        anchor_ = index.row();
        selectRows(index.row(), index.row(), QItemSelectionModel::ClearAndSelect);
    }
}

// Dragging with the button held selects from the anchor to the line under the pointer.
void CombinationListView::mouseMoveEvent(QMouseEvent* event) {
    QAbstractItemView::mouseMoveEvent(event);
    // A drag with Ctrl held is left out: selecting from the anchor would clear the lines gathered
    // by Ctrl clicks.
    if (!event->buttons().testFlag(Qt::LeftButton) || rowCount() == 0 ||
        event->modifiers().testFlag(Qt::ControlModifier)) {
        return;
    }
    // The pointer may leave the viewport during a drag; the row is then held to the ends of the
    // list.
    const std::int64_t row =
        std::clamp<std::int64_t>(rowAt(event->position().toPoint().y()), 0, rowCount() - 1);
    // NoUpdate moves the current line alone; the range is selected by the next call.
    selectionModel()->setCurrentIndex(model()->index(static_cast<int>(row), 0, rootIndex()),
                                      QItemSelectionModel::NoUpdate);
    selectRows(anchor_, row, QItemSelectionModel::ClearAndSelect);
}

void CombinationListView::keyPressEvent(QKeyEvent* event) {
    // Tested before the check for rows, so the signal goes out for an empty list too, and its
    // receiver has to allow for no selection.
    if (event->matches(QKeySequence::Copy)) {
        emit copyRequested();
        return;
    }
    if (model() == nullptr || selectionModel() == nullptr || rowCount() == 0) {
        QAbstractItemView::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (const auto action = cursorAction(event->key())) {
        const QModelIndex to = moveCursor(*action, modifiers);
        // The current line moves first without touching the selection; extendTo then selects
        // according to the modifiers.
        selectionModel()->setCurrentIndex(to, QItemSelectionModel::NoUpdate);
        // Ctrl alone moves the current line and leaves the selection and its anchor.
        if (modifiers.testFlag(Qt::ShiftModifier)) {
            extendTo(to.row(), modifiers);
        } else if (!modifiers.testFlag(Qt::ControlModifier)) {
            extendTo(to.row(), Qt::NoModifier);
        }
        // Runs after Ctrl moves too, so the current line stays in view even when the selection
        // does not change.
        scrollTo(to);
        return;
    }
    // Space treats the current line as a click would: alone it selects just that line, with Ctrl
    // it toggles it, with Shift it extends from the anchor. After Ctrl with the arrows this picks
    // separate lines by keyboard.
    if (event->key() == Qt::Key_Space && currentIndex().isValid()) {
        extendTo(currentIndex().row(), modifiers & (Qt::ControlModifier | Qt::ShiftModifier));
        return;
    }
    QAbstractItemView::keyPressEvent(event);
}

}  // namespace volnoris
