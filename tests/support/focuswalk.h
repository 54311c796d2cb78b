#pragma once

// Walks the keyboard focus as a user does, by Tab or Backtab from a start control, and
// names every control it stops in until the focus comes back to the start.

#include <QStringList>

class QWidget;

namespace volnoris::testing {

// The start control's window must be active. The list begins with the start control;
// it stops after 200 steps if the focus never comes back.
QStringList walkFocus(QWidget* start, bool backwards = false);

}  // namespace volnoris::testing
