#pragma once

// The main() of every widget test: the application starts as the program does (style,
// palette, Qt's Russian texts, font substitutions) before the first widget exists.

#include <QApplication>
#include <QTest>

#include "common/widgets/startup.h"

// Russian whatever the machine's locale, as the program starts under LANG=C.
#define VOLNORIS_WIDGET_TEST_MAIN(TestObject) \
    VOLNORIS_WIDGET_TEST_MAIN_IN(TestObject, volnoris::UiLanguage::Russian)

#define VOLNORIS_WIDGET_TEST_MAIN_IN(TestObject, language) \
    int main(int argc, char* argv[]) {                     \
        QApplication app(argc, argv);                      \
        volnoris::prepareApplication(app, language);       \
        TestObject test;                                   \
        QTEST_SET_MAIN_SOURCE_PATH                         \
        return QTest::qExec(&test, argc, argv);            \
    }
