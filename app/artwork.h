#pragma once

// The program's own pictures, drawn in code so that no image file has to be shipped:
// an antenna whose arrow runs through a horn-shaped figure and out again.

#include <QIcon>
#include <QPixmap>

namespace volnoris {

// The 320 x 240 picture of the splash window, over a dark blue sky with lightning, drawn
// at the given device pixel ratio so that it is sharp on the screen it is shown on.
QPixmap splashPicture(qreal devicePixelRatio = 1.0);

// The 32 x 32 window icon of both windows.
QIcon windowIcon();

}  // namespace volnoris
