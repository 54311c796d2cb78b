#include <QApplication>

#include "fonts.h"
#include "qtfeedback.h"
#include "splashwindow.h"
#include "startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    volnoris::applyStyle(app);
    volnoris::installQtTranslation(app);
    volnoris::installFontSubstitutions();

    volnoris::QtUserFeedback feedback;
    volnoris::SplashWindow start(feedback);
    start.show();
    return QApplication::exec();
}
