#include <QApplication>

#include "qtfeedback.h"
#include "splashwindow.h"
#include "startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    volnoris::prepareApplication(app);

    volnoris::QtUserFeedback feedback;
    volnoris::SplashWindow start(feedback);
    start.show();
    return QApplication::exec();
}
