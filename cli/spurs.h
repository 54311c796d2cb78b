#pragma once

// volnoris-spurs without its process: the arguments in, bytes to the output and message
// sinks, the exit status back. main() adds the file descriptors and the closed pipe.

#include <QStringList>

#include "cli/spursoptions.h"
#include "combination/engine/linewriter.h"

namespace volnoris::cli {

enum ExitStatus : int {
    kExitSuccess = 0,
    kExitFailure = 1,  // the output could not be written, or the search could not complete
    kExitUsage = 2,    // an option, a value or a field the search cannot read
};

int runSpurs(const QStringList& arguments, combination::ByteSink& out,
             combination::ByteSink& messages, UiLanguage language);

}  // namespace volnoris::cli
