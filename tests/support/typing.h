#pragma once

// Types any text, Cyrillic included, as key presses (QTest::keyClicks takes ASCII only).

#include <QString>

class QWidget;

namespace volnoris::testing {

void typeText(QWidget* widget, const QString& text);

}  // namespace volnoris::testing
