#pragma once

// List101's view: rows of one height, and the vertical scroll bar counts rows, not
// pixels. It lays out nothing per row, so memory and speed do not depend on the number
// of lines, and positions never overflow however many rows the model holds.
//
// It derives from QListView only so that screen readers see a list of named lines (Qt
// gives item-view accessibility to QListView and QTableView by class); every part of
// QListView that would lay out or store rows is replaced here.
//
// Selection is extended (click, Shift+click, Ctrl+click, drag, Shift and Ctrl with the
// arrow and page keys, Ctrl+A) and held as ranges of rows: selecting every one of
// 2147483647 rows costs one range. The view makes every selection itself from row
// numbers, since Qt's own would work from pixel rectangles that cannot span such a list,
// and nothing here expands a selection into one index per row.

#include <QListView>
#include <cstdint>
#include <optional>
#include <vector>

#include "combination/engine/linewriter.h"

namespace volnoris {

class CombinationListView : public QListView {
    Q_OBJECT
public:
    explicit CombinationListView(QWidget* parent = nullptr);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    // Type-ahead would format every line looking for a match; the list has none.
    void keyboardSearch(const QString& search) override;
    void reset() override;
    void doItemsLayout() override;
    // One range, where QListView's would look at every row for a hidden one.
    void selectAll() override;

    int rowHeight() const;
    int firstVisibleRow() const;

    // The selected rows as sorted, disjoint ranges of lines.
    std::vector<combination::IndexRange> selectedLines() const;

signals:
    // Ctrl+C in the list.
    void copyRequested();

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void resizeEvent(QResizeEvent* event) override;
    QModelIndexList selectedIndexes() const override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QSize viewportSizeHint() const override;
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex& index, const QEvent* event = nullptr) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The move a navigation key makes, if it is one.
    static std::optional<CursorAction> cursorAction(int key);
    int rowCount() const;
    // Whole rows that fit into the viewport, at least one.
    int pageRows() const;
    // The rows drawn now, partly visible ones included; empty when last < first.
    std::int64_t lastVisibleRow() const;
    // Top of `row` relative to the viewport, clamped so far-away rows stay in int range.
    int rowTop(std::int64_t row) const;
    std::int64_t rowAt(int y) const;
    // Widens the horizontal range to the widest line drawn since the last reset.
    void widenToVisibleLines();
    // Selects rows [min(from, to), max(from, to)] by `command`.
    void selectRows(std::int64_t from, std::int64_t to,
                    QItemSelectionModel::SelectionFlags command);
    // What the keyboard and the mouse do to the selection with these modifiers, from the
    // anchor (the row last clicked or moved to without Shift) to `row`.
    void extendTo(std::int64_t row, Qt::KeyboardModifiers modifiers);

    int contentWidth_ = 0;
    mutable std::int64_t anchor_ = 0;  // set by selectionCommand() too
};

}  // namespace volnoris
