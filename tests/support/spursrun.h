#pragma once

// One run of volnoris-spurs in the test's own process: its exit status, what it wrote and
// what it told on standard error.

#include <QString>
#include <QStringList>

#include "cli/spurs.h"
#include "tests/support/stringsink.h"

namespace volnoris::testing {

struct SpursRun {
    int status = -1;
    QString out;
    QString messages;
};

inline SpursRun runSpursOnce(const QStringList& arguments,
                             UiLanguage language = UiLanguage::Russian) {
    StringSink out;
    StringSink messages;
    SpursRun run;
    run.status = cli::runSpurs(arguments, out, messages, language);
    run.out = out.text();
    run.messages = messages.text();
    return run;
}

}  // namespace volnoris::testing
