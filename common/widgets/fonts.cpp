#include "fonts.h"

#include <QStringList>

namespace volnoris {

void installFontSubstitutions() {
    // Comic Neue has no Cyrillic, so Qt would mix faces letter by letter. PT Sans covers
    // Cyrillic in all four styles and is narrow enough for the designed button widths
    // (Comfortaa, the rounder choice, cuts the longer calculator captions).
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("PT Sans"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    // The copyright sign, character 211 of Symbol, is U+00A9 in any Unicode face.
    QFont::insertSubstitution(QStringLiteral("Symbol"), QStringLiteral("Liberation Serif"));
}

QFont designedFont(const QString& family, double pointSize, FontStyle style) {
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    return font;
}

}  // namespace volnoris
