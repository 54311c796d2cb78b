#pragma once

// The designed font names ("Comic Sans MS", "Arial", "MS Sans Serif", "Courier New",
// "Symbol") are kept in the layout code and mapped once to installed faces.

#include <QFont>
#include <QString>

namespace volnoris {

// Maps the designed names to installed faces. Call once after QApplication exists.
void installFontSubstitutions();

struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// A font by designed name and point size (fractional sizes such as 14.25 kept).
QFont designedFont(const QString& family, double pointSize, FontStyle style = {});

}  // namespace volnoris
