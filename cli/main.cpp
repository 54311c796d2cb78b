#include <QLocale>
#include <QStringList>
#include <csignal>
#include <cstring>

#include <unistd.h>

#include <cerrno>

#include "cli/fdsink.h"
#include "cli/spurs.h"
#include "common/core/uilanguage.h"

int main(int argc, char* argv[]) {
    // A reader that stops early (head) gives EPIPE on the next write, which ends the
    // output quietly, rather than a signal.
    std::signal(SIGPIPE, SIG_IGN);
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    volnoris::cli::FileDescriptorSink out(STDOUT_FILENO);
    volnoris::cli::FileDescriptorSink messages(STDERR_FILENO);
    const int status =
        volnoris::cli::runSpurs(arguments, out, messages, volnoris::uiLanguageFromEnvironment());
    if (out.error() == EPIPE) {
        return volnoris::cli::kExitSuccess;
    }
    if (out.error() != 0) {
        const QString message = QStringLiteral("volnoris-spurs: вывод не записан: ") +
                                QString::fromLocal8Bit(std::strerror(out.error())) + u'\n';
        messages.write(message.toStdString());
        return volnoris::cli::kExitFailure;
    }
    return status;
}
