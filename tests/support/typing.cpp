/*
 * Sends text to a widget one UTF-16 unit at a time; units from 128 up travel as event text under
 * Qt::Key_unknown.
 */
#include "tests/support/typing.h"

#include <QTest>
#include <QWidget>

namespace volnoris::testing {

void typeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(widget, static_cast<char>(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

}  // namespace volnoris::testing
