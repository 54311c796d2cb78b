#pragma once

// List101's view: rows of one height, and the vertical scroll bar counts rows, not
// pixels. It lays out nothing per row, so memory and speed do not depend on the number
// of lines, and positions never overflow however many rows the model holds.
//
// It derives from QListView only so that screen readers see a list of named lines (Qt
// gives item-view accessibility to QListView and QTableView by class); every part of
// QListView that would lay out or store rows is replaced here.

#include <QListView>
#include <cstdint>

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

    int rowHeight() const;
    int firstVisibleRow() const;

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

private:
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

    int contentWidth_ = 0;
};

}  // namespace volnoris
