#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>

#include "app/artwork.h"

// Paints the program's icon into the files of the desktop's icon theme, through the same
// painting as the window icon: DIRECTORY/scalable/NAME.svg and DIRECTORY/SxS/NAME.png.
int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        qCritical("usage: volnoris_paint_icons DIRECTORY NAME");
        return 2;
    }
    const QDir directory(arguments[1]);
    const QString name = arguments[2];

    directory.mkpath(QStringLiteral("scalable"));
    QSvgGenerator svg;
    svg.setFileName(directory.filePath(QStringLiteral("scalable/%1.svg").arg(name)));
    svg.setSize(QSize(256, 256));
    // The viewBox is the icon's square of the canvas; the root element clips to it.
    svg.setViewBox(volnoris::iconFrame());
    svg.setTitle(QStringLiteral("Волнорис"));
    svg.setDescription(QStringLiteral("Антенна, стрелка через рупор и радиоволны"));
    QPainter painter;
    if (!painter.begin(&svg)) {
        return 1;
    }
    volnoris::paintIconScene(painter);
    painter.end();

    for (const int side : {16, 32, 48, 64, 128, 256}) {
        const QString size = QStringLiteral("%1x%1").arg(side);
        directory.mkpath(size);
        if (!volnoris::iconImage(side).save(
                directory.filePath(QStringLiteral("%1/%2.png").arg(size, name)))) {
            return 1;
        }
    }
    return 0;
}
