#pragma once

// The mixer diagram shown in Picture7: F1 enters from the left, F2 from below, the
// output band leaves to the right under a sketch of its pass band.

#include <QImage>

namespace volnoris {

// 283 x 124 pixels, drawn once in code so no binary artwork is needed.
QImage mixerDiagram();

}  // namespace volnoris
