#pragma once

// Colours of a widget's palette, set in every state group (disabled included), so a
// disabled field keeps its designed text colour.

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <initializer_list>
#include <utility>

namespace volnoris {

using RoleColour = std::pair<QPalette::ColorRole, QColor>;

inline void setColours(QWidget* widget, std::initializer_list<RoleColour> colours) {
    QPalette palette = widget->palette();
    for (const auto& [role, colour] : colours) {
        palette.setColor(role, colour);
    }
    widget->setPalette(palette);
}

// A widget draws its text in the role that goes with its background role, which it
// inherits: WindowText on a window, ButtonText on a button-face panel, Text in a field.
// Setting all three keeps the designed colour on any surface.
inline void setTextColour(QWidget* widget, const QColor& colour) {
    setColours(
        widget,
        {{QPalette::WindowText, colour}, {QPalette::ButtonText, colour}, {QPalette::Text, colour}});
}

}  // namespace volnoris
