/*
 * Keeps a list of events and a queue of prepared answers for each kind of question. A question
 * first appends its event, then takes the front answer of its queue, or a default when the queue
 * is empty, so answers must be scripted before the question comes. Counts and texts are worked out
 * from the event list on demand, while the clipboard, pointer and ended state are held apart from
 * it and outlast clear().
 */
#include "tests/support/recordingfeedback.h"

#include <QStringList>

namespace volnoris::testing {

// The returned reference lets the caller fill in the field for its kind; use it before the list
// changes again.
RecordingFeedback::Event& RecordingFeedback::record(Event::Kind kind) {
    events_.append(Event{});
    events_.back().kind = kind;
    return events_.back();
}

void RecordingFeedback::beep() {
    record(Event::Kind::Beep);
}

UserFeedback::Answer RecordingFeedback::showMessage(const MessageBox& box) {
    record(Event::Kind::Message).box = box;
    if (answers_.empty()) {
        return Answer::Ok;
    }
    const Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

UserFeedback::SaveAnswer RecordingFeedback::askSaveFile(const SaveQuestion& question) {
    record(Event::Kind::SaveQuestion).save = question;
    if (saveAnswers_.empty()) {
        return {};
    }
    const SaveAnswer answer = saveAnswers_.front();
    saveAnswers_.pop_front();
    return answer;
}

QString RecordingFeedback::askOpenFile(const OpenQuestion& question) {
    record(Event::Kind::OpenQuestion).open = question;
    if (openAnswers_.empty()) {
        return {};
    }
    const QString path = openAnswers_.front();
    openAnswers_.pop_front();
    return path;
}

void RecordingFeedback::setClipboardText(const QString& text) {
    clipboard_ = text;
    record(Event::Kind::Clipboard).clipboard = text;
}

void RecordingFeedback::setPointer(Pointer pointer) {
    pointer_ = pointer;
    record(Event::Kind::Pointer).pointer = pointer;
}

// Nothing stops here: the flag is set and control returns to the caller.
void RecordingFeedback::endProgram() {
    ended_ = true;
    record(Event::Kind::End);
}

// Adds behind the answers still waiting, so a second call extends the script rather than replacing
// it.
void RecordingFeedback::scriptAnswers(std::initializer_list<Answer> answers) {
    answers_.insert(answers_.end(), answers.begin(), answers.end());
}

void RecordingFeedback::scriptSaveAnswers(std::initializer_list<SaveAnswer> answers) {
    saveAnswers_.insert(saveAnswers_.end(), answers.begin(), answers.end());
}

void RecordingFeedback::scriptOpenAnswers(std::initializer_list<QString> paths) {
    openAnswers_.insert(openAnswers_.end(), paths.begin(), paths.end());
}

int RecordingFeedback::beeps() const {
    int count = 0;
    for (const Event& e : events_) {
        count += e.kind == Event::Kind::Beep ? 1 : 0;
    }
    return count;
}

QList<UserFeedback::MessageBox> RecordingFeedback::messages() const {
    QList<MessageBox> boxes;
    for (const Event& e : events_) {
        if (e.kind == Event::Kind::Message) {
            boxes.append(e.box);
        }
    }
    return boxes;
}

// A box titled A with text B gives "box:A:B"; pointer, clipboard, file dialog and end events leave
// no line.
QStringList RecordingFeedback::transcript() const {
    QStringList lines;
    for (const Event& e : events_) {
        if (e.kind == Event::Kind::Beep) {
            lines.append(QStringLiteral("beep"));
        } else if (e.kind == Event::Kind::Message) {
            lines.append(QStringLiteral("box:") + e.box.title + u':' + e.box.text);
        }
    }
    return lines;
}

}  // namespace volnoris::testing
