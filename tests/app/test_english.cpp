// The program under an English locale: the splash, the main window's menus and the
// program's own questions read in English, with Qt's own texts in English too.

#include <QAbstractButton>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/mainwindow.h"
#include "app/qtfeedback.h"
#include "app/splashwindow.h"
#include "tests/support/cyrillictexts.h"
#include "tests/support/recordingfeedback.h"
#include "tests/support/widgettestmain.h"

using volnoris::MainWindow;
using volnoris::SplashWindow;
using volnoris::UserFeedback;
using volnoris::test::cyrillicTexts;
using volnoris::testing::RecordingFeedback;

class EnglishTest : public QObject {
    Q_OBJECT

private slots:
    void splashInEnglish() {
        RecordingFeedback feedback;
        SplashWindow splash(feedback);
        splash.show();
        QCOMPARE(cyrillicTexts(splash), QStringList());
        QCOMPARE(splash.windowTitle(), QStringLiteral("Volnoris"));
    }

    void menusInEnglish() {
        RecordingFeedback feedback;
        MainWindow window(feedback);
        window.show();
        QCOMPARE(cyrillicTexts(*window.menuBar()), QStringList());
        QCOMPARE(window.windowTitle(), QStringLiteral("Volnoris"));
        QCOMPARE(window.menuBar()->actions().front()->text(), QStringLiteral("Tools"));
    }

    // The whole program as a user opens it: both panels, the RF tools, the analysis window
    // and the mixer table, each a child of the main window.
    void everyWindowInEnglish() {
        RecordingFeedback feedback;
        MainWindow window(feedback);
        window.show();
        for (const char* item :
             {"Calculator", "SpurSearcing", "Analysis", "RfTools", "MixerTable"}) {
            window.findChild<QAction*>(QLatin1String(item))->trigger();
        }
        window.findChild<QAbstractButton*>(QStringLiteral("Command102"))->click();
        QTRY_COMPARE(window.findChild<QLabel*>(QStringLiteral("Label108"))->text(),
                     QStringLiteral("21"));
        QCOMPARE(cyrillicTexts(window), QStringList());
        for (QWidget* top : QApplication::topLevelWidgets()) {
            QVERIFY2(cyrillicTexts(*top).isEmpty(), qPrintable(cyrillicTexts(*top).join(u'\n')));
        }
    }

    void exitQuestionInEnglish() {
        RecordingFeedback feedback;
        feedback.scriptAnswers({UserFeedback::Answer::Cancel});
        MainWindow window(feedback);
        window.show();
        window.findChild<QAction*>(QStringLiteral("Exit"))->trigger();
        QCOMPARE(feedback.messages().size(), 1);
        QCOMPARE(feedback.messages().front().text, QStringLiteral(" Quit the program? "));
    }

    // Qt's own buttons keep Qt's English; ours ("ОК" in Russian) read "OK".
    void messageBoxButtonsInEnglish() {
        volnoris::QtUserFeedback feedback;
        QStringList buttons;
        QTimer::singleShot(0, [&buttons] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
            }
            box->reject();
        });
        feedback.showMessage({QStringLiteral("text"), QString(), UserFeedback::Icon::Question,
                              UserFeedback::Buttons::OkCancel});
        buttons.sort();
        QCOMPARE(buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("OK")}));
    }
};

VOLNORIS_WIDGET_TEST_MAIN_IN(EnglishTest, volnoris::UiLanguage::English)
#include "test_english.moc"
