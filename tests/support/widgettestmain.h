#pragma once

// The main() of every widget test: the application starts as the program does (style,
// palette, Qt's Russian texts, font substitutions) before the first widget exists.

#include <QApplication>
#include <QTest>

#include "common/widgets/startup.h"

#define VOLNORIS_WIDGET_TEST_MAIN(TestObject)   \
    int main(int argc, char* argv[]) {          \
        QApplication app(argc, argv);           \
        volnoris::prepareApplication(app);      \
        TestObject test;                        \
        QTEST_SET_MAIN_SOURCE_PATH              \
        return QTest::qExec(&test, argc, argv); \
    }
