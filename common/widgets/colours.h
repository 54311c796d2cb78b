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

}  // namespace volnoris
