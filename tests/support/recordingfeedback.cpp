#include "recordingfeedback.h"

#include <QStringList>

namespace volnoris::testing {

void RecordingFeedback::beep() {
    events_.append({Event::Kind::Beep, {}, {}});
}

UserFeedback::Answer RecordingFeedback::showMessage(const MessageBox& box) {
    events_.append({Event::Kind::Message, box, {}});
    if (answers_.empty()) {
        return Answer::Ok;
    }
    const Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void RecordingFeedback::setPointer(Pointer pointer) {
    pointer_ = pointer;
    events_.append({Event::Kind::Pointer, {}, pointer});
}

void RecordingFeedback::endProgram() {
    ended_ = true;
    events_.append({Event::Kind::End, {}, {}});
}

void RecordingFeedback::scriptAnswers(std::initializer_list<Answer> answers) {
    answers_.insert(answers_.end(), answers.begin(), answers.end());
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
