#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "app/mainwindow.h"
#include "app/qtfeedback.h"
#include "app/setupactions.h"
#include "app/splashwindow.h"
#include "common/widgets/startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    volnoris::prepareApplication(app, volnoris::uiLanguageFromEnvironment());
    // Qt has taken its own options; what is left is ours.
    const volnoris::StartArguments arguments =
        volnoris::readStartArguments(QApplication::arguments().mid(1));
    if (!arguments.valid) {
        std::fputs(volnoris::startUsage().toUtf8().constData(), stderr);
        return 2;
    }
    // The desktop finds the menu entry and icon of the windows by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(VOLNORIS_APP_ID));

    volnoris::QtUserFeedback feedback;
    volnoris::SplashWindow start(feedback);
    if (!arguments.setupFile.isEmpty()) {
        // Once the main window shows, the file fills the search panel's fields.
        QObject::connect(&start, &volnoris::SplashWindow::mainWindowOpened,
                         [path = arguments.setupFile](volnoris::MainWindow* window) {
                             QTimer::singleShot(0, window, [window, path] {
                                 window->setupActions()->openFile(path);
                             });
                         });
    }
    start.show();
    return QApplication::exec();
}
