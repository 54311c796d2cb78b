#pragma once

// The program's own pictures, drawn in code so that no image file has to be shipped:
// an antenna whose arrow runs through a horn-shaped figure and out again.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace volnoris {

// The 320 x 240 picture of the splash window, over a dark blue sky with lightning, drawn
// at the given device pixel ratio so that it is sharp on the screen it is shown on.
QPixmap splashPicture(qreal devicePixelRatio = 1.0);

// The window icon of both windows, at 16, 32 and 48 pixels.
QIcon windowIcon();

// The icon's square of the drawing canvas: mast, horn and arrow.
QRectF iconFrame();
// Paints the icon's scene in canvas coordinates; the caller maps iconFrame() onto its
// device. The installed SVG and PNG icons are painted through here too.
void paintIconScene(QPainter& painter);
// The icon at side x side pixels on a transparent ground.
QImage iconImage(int side);

}  // namespace volnoris
