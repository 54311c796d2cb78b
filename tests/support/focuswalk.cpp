/*
 * Presses real keys and notes which widget holds the focus after each one, so the list reflects
 * the tab chain as Qt runs it.
 */
#include "tests/support/focuswalk.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace volnoris::testing {

QStringList walkFocus(QWidget* start, bool backwards) {
    start->setFocus(Qt::OtherFocusReason);
    QStringList visited;
    QWidget* current = QApplication::focusWidget();
    for (int step = 0; step < 200 && current != nullptr; ++step) {
        // Noted before the key press, so the start is listed once, not again on return.
        visited.append(current->objectName());
        if (backwards) {
            QTest::keyClick(current, Qt::Key_Backtab, Qt::ShiftModifier);
        } else {
            QTest::keyClick(current, Qt::Key_Tab);
        }
        current = QApplication::focusWidget();
        if (current == start) {
            break;
        }
    }
    return visited;
}

}  // namespace volnoris::testing
