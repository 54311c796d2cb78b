/*
 * Paints one scene, a mast with a dipole, a horn and an arrow on a night sky, in fixed canvas
 * coordinates. paintScene calls the part painters back to front, and each sets its own pen and
 * brush, since these stay on the painter from one part to the next. The splash picture shows the
 * whole canvas with lightning; the icons show the square of iconFrame without it. Nothing is
 * cached, so each call paints anew.
 */
#include "app/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

namespace volnoris {
namespace {

// Everything is drawn on a 320 x 240 canvas and scaled for smaller sizes, so the icon
// and the picture stay one design.
constexpr double kCanvasWidth = 320.0;
constexpr double kCanvasHeight = 240.0;

void paintSky(QPainter& painter) {
    QLinearGradient sky(0.0, 0.0, 0.0, kCanvasHeight);
    sky.setColorAt(0.0, QColor(4, 8, 48));
    sky.setColorAt(1.0, QColor(16, 40, 112));
    painter.fillRect(QRectF(0.0, 0.0, kCanvasWidth, kCanvasHeight), sky);
}

// The same line is stroked twice: a wide translucent blue pass gives the glow, and the narrow
// bright pass must follow it to lie on top.
void paintBolt(QPainter& painter, const QPolygonF& bolt) {
    painter.setPen(
        QPen(QColor(120, 160, 255, 110), 7.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(bolt);
    painter.setPen(QPen(QColor(255, 250, 200), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(bolt);
}

void paintLightning(QPainter& painter) {
    paintBolt(painter, QPolygonF({{48, 0}, {36, 40}, {54, 44}, {30, 96}, {46, 100}, {22, 150}}));
    paintBolt(painter,
              QPolygonF({{262, 0}, {276, 30}, {260, 36}, {284, 78}, {270, 82}, {296, 128}}));
    paintBolt(painter, QPolygonF({{190, 0}, {182, 22}, {194, 26}, {184, 52}}));
}

void paintMast(QPainter& painter) {
    // A lattice mast carrying a dipole: the antenna the arrow leaves from.
    const QColor steel(200, 210, 230);
    painter.setPen(QPen(steel, 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(70, 226), QPointF(86, 96));
    painter.drawLine(QPointF(102, 226), QPointF(86, 96));
    painter.setPen(QPen(steel, 1.5));
    // half is the distance from the axis x = 86 to a leg at height y: 0 at the top, y = 96, and 16
    // at the foot, y = 226. Braces start at 120, 142, 164, 186 and 208; the last would end at 230,
    // below the foot, so it is drawn level.
    for (double y = 120; y < 226; y += 22) {
        const double half = (y - 96) * 16.0 / 130.0;
        painter.drawLine(QPointF(86 - half, y), QPointF(86 + half, y + 22 > 226 ? y : y + 22));
    }
    painter.setPen(QPen(steel, 4.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(60, 96), QPointF(112, 96));
    painter.setBrush(QColor(255, 80, 60));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(86, 92), 5, 5);
}

void paintHorn(QPainter& painter) {
    // A horn flaring to the right; the arrow enters at its throat and leaves at its mouth.
    QPainterPath horn;
    horn.moveTo(150, 104);
    horn.lineTo(228, 66);
    horn.lineTo(228, 158);
    horn.lineTo(150, 120);
    horn.closeSubpath();
    QLinearGradient metal(150, 0, 228, 0);
    metal.setColorAt(0.0, QColor(150, 160, 180));
    metal.setColorAt(1.0, QColor(230, 200, 120));
    painter.setBrush(metal);
    painter.setPen(QPen(QColor(250, 240, 200), 2.0));
    painter.drawPath(horn);
    // The dark mouth is centred on the flare's edge x = 228 and spans the same heights, 66 to 158.
    painter.setBrush(QColor(20, 30, 70));
    painter.drawEllipse(QRectF(220, 66, 16, 92));
}

void paintArrow(QPainter& painter) {
    const QColor red(255, 64, 48);
    painter.setPen(QPen(red, 6.0, Qt::SolidLine, Qt::FlatCap));
    // The shaft runs along y = 112, the horn's axis, and ends at 282, 4 units inside the head, so
    // no gap shows between them.
    painter.drawLine(QPointF(92, 112), QPointF(282, 112));
    painter.setPen(Qt::NoPen);
    painter.setBrush(red);
    painter.drawPolygon(QPolygonF({{306, 112}, {278, 96}, {278, 128}}));
    // Radio waves spreading from the arrow's head.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(160, 220, 255), 2.0));
    for (int ring = 0; ring < 3; ++ring) {
        const double radius = 14.0 + 8.0 * ring;
        // Qt counts arc angles in sixteenths of a degree from three o'clock, so this spans 40
        // degrees either side of the arrow's direction, with radii 14, 22 and 30.
        painter.drawArc(QRectF(300 - radius, 112 - radius, 2 * radius, 2 * radius), -40 * 16,
                        80 * 16);
    }
}

void paintScene(QPainter& painter, bool withLightning) {
    painter.setRenderHint(QPainter::Antialiasing);
    paintSky(painter);
    if (withLightning) {
        paintLightning(painter);
    }
    paintMast(painter);
    paintHorn(painter);
    paintArrow(painter);
}

}  // namespace

QPixmap splashPicture(qreal devicePixelRatio) {
    // The pixmap is sized in device pixels, 480 x 360 at a ratio of 1.5. The ratio has to be set
    // before the painter opens, so that painting still uses canvas units.
    QPixmap picture(QSizeF(kCanvasWidth, kCanvasHeight).toSize() * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&picture);
    paintScene(painter, true);
    return picture;
}

QRectF iconFrame() {
    // x runs from 56 to 312, which holds the dipole's left end at 60 and the arrow's tip at 306.
    // The sky ends at y = 240, so the lowest 16 units stay unpainted.
    return QRectF(56.0, 0.0, 256.0, 256.0);
}

void paintIconScene(QPainter& painter) {
    paintScene(painter, false);
}

QImage iconImage(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, and the scene does not cover the whole square.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRectF frame = iconFrame();
    const double scale = side / frame.width();
    // The translation applies to a point first, then the scale: at side 32 the scale is 0.125, and
    // the arrow's tip (306, 112) lands at (31.25, 14).
    painter.scale(scale, scale);
    painter.translate(-frame.topLeft());
    painter.setClipRect(frame);
    paintIconScene(painter);
    return image;
}

QIcon windowIcon() {
    QIcon icon;
    for (int side : {16, 32, 48}) {
        // Each size is painted from the shapes instead of being shrunk from a larger image.
        // QPixmap needs the application object to exist first.
        icon.addPixmap(QPixmap::fromImage(iconImage(side)));
    }
    return icon;
}

}  // namespace volnoris
