#pragma once

// The designed font names ("Comic Sans MS", "Arial", "MS Sans Serif", "Courier New",
// "Symbol") are kept in the layout code and mapped here, in one table, to faces that
// Debian packages install. Every machine then shows the same faces, whatever else it has.

#include <QFont>
#include <QString>
#include <QStringList>
#include <span>

namespace volnoris {

struct FaceMapping {
    QString designed;   // the name the layout code uses
    QStringList faces;  // installed faces, the intended one first, then fallbacks
    QString package;    // the Debian package that installs the intended face
    QString intended() const { return faces.front(); }
};

// Every designed name the program uses, with the faces it stands for.
std::span<const FaceMapping> faceMappings();

// Maps the designed names to the installed faces for fonts made by name elsewhere.
// Call once after QApplication exists.
void installFontSubstitutions();

struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// A font by designed name and point size (fractional sizes such as 14.25 kept). It asks
// for the mapped faces directly, so a machine that has the designed face itself still
// shows the faces the layout was made for.
QFont designedFont(const QString& family, double pointSize, FontStyle style = {});

}  // namespace volnoris
