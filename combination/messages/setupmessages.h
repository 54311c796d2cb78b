#pragma once

// The words for a set-up file that cannot be read, shared by the window program and
// volnoris-spurs.

#include <QString>

#include "combination/setup/searchsetup.h"

namespace volnoris::combination {

// Why the file `name` gives no set-up: a sentence naming the key at fault, if any.
QString setupProblemText(const SetupProblem& problem, const QString& name);

// The warning for keys this version does not read, empty when there are none.
QString unknownKeysText(const SetupReading& reading, const QString& name);

}  // namespace volnoris::combination
