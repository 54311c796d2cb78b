/*
 * Paints a small fixed-size drawing: a box with a triangle in it, two arrows coming in, one going
 * out, a pulse line and three captions. paintMixerDiagram sets up the painter and calls the
 * helpers in turn, and the widget's paint event only forwards to it. The box and the arrows use
 * the pen that is already set, while the pulse and the captions each set their own, so those two
 * are drawn last.
 */
#include "combination/panel/mixerdiagram.h"

#include <QCoreApplication>
#include <QFont>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "common/widgets/fonts.h"

namespace volnoris {
namespace {

const QColor kBackground(236, 233, 216);
const QColor kNavy(0, 0, 128);
const QColor kDarkRed(128, 0, 0);

constexpr int kWidth = kMixerDiagramSize.width();
constexpr int kHeight = kMixerDiagramSize.height();
// The mixer box; the three arrows meet its edges.
const QRectF kMixer(112.5, 36.5, 42, 42);

// A line with a filled head at `to`.
void drawArrow(QPainter& painter, QPointF from, QPointF to) {
    painter.drawLine(from, to);
    // Dividing by the length gives a unit vector, so `from` and `to` must differ. For (4, 57.5) to
    // (112.5, 57.5), `along` is (1, 0), `back` is (104.5, 57.5) and the head's corners are (104.5,
    // 61) and (104.5, 54).
    const QPointF along = (to - from) / QLineF(from, to).length();
    const QPointF across(-along.y(), along.x());
    const QPointF back = to - along * 8.0;
    painter.setBrush(kNavy);
    painter.drawPolygon(QPolygonF({to, back + across * 3.5, back - across * 3.5}));
    // Without this, a closed shape drawn after an arrow would come out filled.
    painter.setBrush(Qt::NoBrush);
}

void drawMixer(QPainter& painter) {
    painter.drawRect(kMixer);
    // The inset leaves x 121.5 to 145.5 and y 44.5 to 70.5, so the triangle points right with its
    // tip at (145.5, 57.5).
    const QRectF inner = kMixer.adjusted(9, 8, -9, -8);
    painter.drawPolygon(QPolygonF(
        {inner.topLeft(), QPointF(inner.right(), inner.center().y()), inner.bottomLeft()}));
}

// The pass band of the output: a rectangular pulse on a short base line.
void drawPassBand(QPainter& painter) {
    painter.setPen(QPen(kDarkRed, 2));
    const double base = 44;
    const double top = 12;
    painter.drawPolyline(QPolygonF({QPointF(176, base), QPointF(204, base), QPointF(204, top),
                                    QPointF(238, top), QPointF(238, base), QPointF(266, base)}));
}

void drawCaptions(QPainter& painter) {
    // Sized in pixels like the rest of the drawing, so the captions keep their places.
    QFont font = designedFont(QStringLiteral("MS Sans Serif"), 8.25, {.bold = true});
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(kNavy);
    painter.drawText(QPointF(4, 49), QStringLiteral("F1, Fmin-Fmax"));
    painter.drawText(QPointF(140, 117), QStringLiteral("F2, Fmin-Fmax"));
    painter.drawText(QPointF(168, 72),
                     QCoreApplication::translate("volnoris::MixerDiagram", "Fвых, Fmin-Fmax"));
}

}  // namespace

void paintMixerDiagram(QPainter& painter) {
    // The caller gets its pen, brush, font and render hints back at restore().
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), kMixerDiagramSize), kBackground);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kNavy, 1.5));
    drawMixer(painter);
    const double middle = kMixer.center().y();
    drawArrow(painter, QPointF(4, middle), QPointF(kMixer.left(), middle));
    drawArrow(painter, QPointF(kMixer.center().x(), kHeight - 4.0),
              QPointF(kMixer.center().x(), kMixer.bottom()));
    drawArrow(painter, QPointF(kMixer.right(), middle), QPointF(kWidth - 4.0, middle));
    drawPassBand(painter);
    drawCaptions(painter);
    painter.restore();
}

MixerDiagram::MixerDiagram(QWidget* parent) : QWidget(parent) {}

void MixerDiagram::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    paintMixerDiagram(painter);
}

}  // namespace volnoris
