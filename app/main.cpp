#include <QApplication>

#include "qtfeedback.h"
#include "splashwindow.h"
#include "startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The desktop finds the menu entry and icon of the windows by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(VOLNORIS_APP_ID));
    volnoris::prepareApplication(app);

    volnoris::QtUserFeedback feedback;
    volnoris::SplashWindow start(feedback);
    start.show();
    return QApplication::exec();
}
