/*
 * Grabs a widget's window as an image and judges the colours in it. The single-colour reader makes
 * its own grab; the contrast measure and the text check scan an image handed to them. The first
 * takes the commonest colour as background, while the second is told both colours and stops at the
 * first pixel that does not fit.
 */
#include "tests/support/paintedcolours.h"

#include <QHash>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace volnoris::testing {
namespace {

// Smoothed glyph edges are rounded per channel.
constexpr int kTolerance = 2;

// The bounds may come in either order, as ink can be darker or lighter than its background: 240
// and 0 accept up to 242.
bool between(int value, int a, int b) {
    return value >= std::min(a, b) - kTolerance && value <= std::max(a, b) + kTolerance;
}

bool isBlend(const QColor& pixel, const QColor& ink, const QColor& background) {
    return between(pixel.red(), ink.red(), background.red()) &&
           between(pixel.green(), ink.green(), background.green()) &&
           between(pixel.blue(), ink.blue(), background.blue());
}

QString rgb(const QColor& colour) {
    return QStringLiteral("RGB(%1, %2, %3)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue());
}

}  // namespace

QImage paintedImage(const QWidget* widget) {
    QWidget* window = widget->window();
    QRect place = widget->rect();
    if (!widget->isWindow()) {
        // A frame draws its border under its children; what shows of a child is the part
        // within the frame's contents.
        const QWidget* parent = widget->parentWidget();
        // Moves the parent's contents rectangle into the widget's coordinates: a child at (0, 0)
        // in a frame with a one-pixel border loses its first row and column.
        place &= parent->contentsRect().translated(-widget->pos());
    }
    return window->grab(place.translated(widget->mapTo(window, QPoint(0, 0)))).toImage();
}

QColor paintedColour(const QWidget* widget, QPoint at) {
    const QImage image = paintedImage(widget);
    const qreal ratio = image.devicePixelRatio();
    // The grab holds device pixels, so at a ratio of 2 the point (3, 4) reads pixel (6, 8).
    return QColor(image.pixel(QPointF(at * ratio).toPoint()));
}

double paintedContrast(const QImage& image) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            v /= 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced to opaque so that pixels differing only in alpha count as one
            // colour.
            ++counts[image.pixel(x, y) | 0xff000000u];
        }
    }
    // Without pixels there is no first key to start from below.
    if (counts.isEmpty()) {
        return 1.0;
    }
    QRgb background = counts.begin().key();
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        if (it.value() > counts[background]) {
            background = it.key();
        }
    }
    const double base = luminance(QColor(background));
    double ratio = 1.0;
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        const double other = luminance(QColor(it.key()));
        // Lighter over darker keeps the ratio at 1 or more: white and black give 1.05 / 0.05 = 21.
        ratio = std::max(ratio, (std::max(base, other) + 0.05) / (std::min(base, other) + 0.05));
    }
    return ratio;
}

QString textPaintMismatch(const QImage& image, const QColor& ink, const QColor& background) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.rgb() == ink.rgb()) {
                ++inked;
            } else if (!isBlend(pixel, ink, background)) {
                return QStringLiteral("%1 at (%2, %3), where text in %4 on %5 was expected")
                    .arg(rgb(pixel))
                    .arg(x)
                    .arg(y)
                    .arg(rgb(ink), rgb(background));
            }
        }
    }
    // An image of plain background passes every blend test, so missing text shows only in this
    // count.
    if (inked == 0) {
        return QStringLiteral("no pixel in %1 on %2").arg(rgb(ink), rgb(background));
    }
    return {};
}

}  // namespace volnoris::testing
