#pragma once

// The help of the «ВЧ-тракт» window: the constants and the formulas of every tab.

#include <QString>

namespace volnoris::rf {

QString helpText();

}  // namespace volnoris::rf
