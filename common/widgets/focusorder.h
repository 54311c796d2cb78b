#pragma once

// The keyboard focus follows the panels as a person reads them: block by block in the
// order given, and inside a block (a frame) row by row, each row left to right.

#include <QList>

class QWidget;

namespace volnoris {

// The controls that take Tab focus inside `block` (or `block` itself when it takes it),
// in reading order: children by top, then left; a nested frame's controls in its place.
QList<QWidget*> focusableInReadingOrder(QWidget* block);

// Chains the Tab order through the controls of `blocks`, in the order given.
void chainFocus(const QList<QWidget*>& blocks);

}  // namespace volnoris
