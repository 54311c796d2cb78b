#pragma once

// Colours as the user sees them: read from what a widget's window paints, never from the
// palette, so a colour set in a role the widget does not draw with shows as wrong.

#include <QColor>
#include <QImage>
#include <QString>

class QWidget;

namespace volnoris::testing {

// The widget's rectangle, within its container's contents, cut from a grab of its whole
// window: a transparent widget shows what lies behind it, and a sibling in front covers it.
QImage paintedImage(const QWidget* widget);

// The colour painted at `at` (widget coordinates).
QColor paintedColour(const QWidget* widget, QPoint at);

// Empty when the image shows text in `ink` on `background`: some pixels are the ink
// itself and every other one lies between the two, channel by channel (the smoothed
// edges of the glyphs). Otherwise says what was painted instead.
QString textPaintMismatch(const QImage& image, const QColor& ink, const QColor& background);

// The contrast ratio (1 to 21, as the accessibility guidelines define it) between the
// colour most of the image shows, its background, and the painted pixel least like it,
// the text's ink. 1 for an image of one colour.
double paintedContrast(const QImage& image);

}  // namespace volnoris::testing
