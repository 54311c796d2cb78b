#pragma once

// The panel's start texts and parameters with one change, so that a test case reads as what
// it changes.

#include <QMetaType>
#include <functional>

#include "combination/engine/searchparameters.h"

Q_DECLARE_METATYPE(volnoris::combination::SearchTexts)
Q_DECLARE_METATYPE(volnoris::combination::SearchParameters)

namespace volnoris::testing {

inline combination::SearchTexts startTextsWith(
    const std::function<void(combination::SearchTexts&)>& change) {
    combination::SearchTexts t = combination::startTexts();
    change(t);
    return t;
}

inline combination::SearchParameters startParametersWith(
    const std::function<void(combination::SearchParameters&)>& change) {
    combination::SearchParameters p = combination::startParameters();
    change(p);
    return p;
}

}  // namespace volnoris::testing
