#include "common/widgets/fonts.h"

#include <array>

namespace volnoris {

std::span<const FaceMapping> faceMappings() {
    const QString paratype = QStringLiteral("fonts-paratype");
    const QString liberation = QStringLiteral("fonts-liberation");
    // Comic Neue has no Cyrillic, so Qt would mix faces letter by letter. PT Sans covers
    // Cyrillic in all four styles and is narrow enough for the designed button widths
    // (Comfortaa, the rounder choice, cuts the longer calculator captions).
    static const std::array<FaceMapping, 5> mappings = {{
        {QStringLiteral("Comic Sans MS"),
         {QStringLiteral("PT Sans"), QStringLiteral("Liberation Sans"),
          QStringLiteral("DejaVu Sans")},
         paratype},
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")}, liberation},
        {QStringLiteral("MS Sans Serif"), {QStringLiteral("Liberation Sans")}, liberation},
        {QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")}, liberation},
        // The copyright sign, character 211 of Symbol, is U+00A9 in any Unicode face.
        {QStringLiteral("Symbol"), {QStringLiteral("Liberation Serif")}, liberation},
    }};
    return mappings;
}

void installFontSubstitutions() {
    for (const FaceMapping& mapping : faceMappings()) {
        QFont::insertSubstitutions(mapping.designed, mapping.faces);
    }
}

QFont designedFont(const QString& family, double pointSize, FontStyle style) {
    QFont font(family);
    for (const FaceMapping& mapping : faceMappings()) {
        if (mapping.designed == family) {
            font.setFamilies(mapping.faces);
        }
    }
    font.setPointSizeF(pointSize);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    return font;
}

}  // namespace volnoris
