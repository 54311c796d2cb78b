#include "common/core/userfeedback.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace volnoris {
namespace {

// A name keeps a suffix of the question's, or any suffix under a filter of any name;
// otherwise it gets the chosen filter's suffix (the first filter's under one of any name).
// A device or a pipe is written by the name it has.
QString withSuffixOf(const UserFeedback::SaveQuestion& question, const QString& path, int filter) {
    const QFileInfo typed(path);
    if (typed.exists() && !typed.isFile() && !typed.isDir()) {
        return path;
    }
    const QString suffix = typed.suffix();
    if (!suffix.isEmpty() && question.suffixes.contains(suffix, Qt::CaseInsensitive)) {
        return path;
    }
    const QString chosen = question.suffixes.value(filter);
    if (chosen.isEmpty() && !suffix.isEmpty()) {
        return path;  // a filter of any name takes the name as it is
    }
    const QString added = chosen.isEmpty() ? question.suffixes.value(0) : chosen;
    return added.isEmpty() ? path : path + u'.' + added;
}

}  // namespace

UserFeedback::SaveAnswer UserFeedback::askFileToWrite(const SaveQuestion& question) {
    SaveQuestion next = question;
    for (;;) {
        SaveAnswer answer = askSaveFile(next);
        if (answer.path.isEmpty()) {
            return {};
        }
        answer.path = withSuffixOf(question, answer.path, answer.filter);
        const QFileInfo file(answer.path);
        if (!file.isFile()) {
            return answer;
        }
        const Answer replace =
            showMessage({QCoreApplication::translate("volnoris::UserFeedback",
                                                     "Файл «%1» уже существует. Заменить его?")
                             .arg(file.fileName()),
                         applicationTitle(), Icon::Question, Buttons::OkCancel});
        if (replace == Answer::Ok) {
            return answer;
        }
        next.suggestedName = answer.path;
    }
}

}  // namespace volnoris
