#pragma once

// Stands in for the real beep, message boxes and pointer: lists every event in order
// and answers message boxes from a script (Ok when the script is empty).

#include <QList>
#include <QString>
#include <deque>

#include "userfeedback.h"

namespace volnoris::testing {

class RecordingFeedback : public UserFeedback {
public:
    struct Event {
        enum class Kind { Beep, Message, Pointer, End };
        Kind kind = Kind::Beep;
        MessageBox box;     // for Message
        Pointer pointer{};  // for Pointer
        friend bool operator==(const Event&, const Event&) = default;
    };

    void beep() override;
    Answer showMessage(const MessageBox& box) override;
    void setPointer(Pointer pointer) override;
    void endProgram() override;

    // The answers the next message boxes give, first first.
    void scriptAnswers(std::initializer_list<Answer> answers);

    const QList<Event>& events() const { return events_; }
    void clear() { events_.clear(); }

    int beeps() const;
    QList<MessageBox> messages() const;
    // Beeps and boxes only, as a compact text: "beep", "box:<title>:<text>".
    QStringList transcript() const;
    Pointer pointer() const { return pointer_; }
    bool ended() const { return ended_; }

private:
    QList<Event> events_;
    std::deque<Answer> answers_;
    Pointer pointer_ = Pointer::Default;
    bool ended_ = false;
};

}  // namespace volnoris::testing
