#pragma once

// Where a top-level window goes on its screen: centred within the available area, and
// never above or left of it, so its title and menu bar stay reachable on any screen.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>

namespace volnoris {

// The top-left corner for a window of outer size `outer`.
inline QPoint centredWithin(const QRect& available, QSize outer) {
    return {available.x() + std::max(0, (available.width() - outer.width()) / 2),
            available.y() + std::max(0, (available.height() - outer.height()) / 2)};
}

}  // namespace volnoris
