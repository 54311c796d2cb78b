#pragma once

// Stands in for the real beep, message boxes and pointer: lists every event in order
// and answers message boxes from a script (Ok when the script is empty).

#include <QList>
#include <QString>
#include <deque>

#include "common/core/userfeedback.h"

namespace volnoris::testing {

class RecordingFeedback : public UserFeedback {
public:
    struct Event {
        enum class Kind { Beep, Message, Pointer, End, SaveQuestion, OpenQuestion, Clipboard };
        Kind kind = Kind::Beep;
        MessageBox box;                   // for Message
        Pointer pointer{};                // for Pointer
        UserFeedback::SaveQuestion save;  // for SaveQuestion
        UserFeedback::OpenQuestion open;  // for OpenQuestion
        QString clipboard;                // for Clipboard
        friend bool operator==(const Event&, const Event&) = default;
    };

    static Event pointerEvent(Pointer pointer) {
        Event e;
        e.kind = Event::Kind::Pointer;
        e.pointer = pointer;
        return e;
    }

    void beep() override;
    Answer showMessage(const MessageBox& box) override;
    SaveAnswer askSaveFile(const SaveQuestion& question) override;
    QString askOpenFile(const OpenQuestion& question) override;
    void setClipboardText(const QString& text) override;
    void setPointer(Pointer pointer) override;
    void endProgram() override;

    // The answers the next message boxes give, first first.
    void scriptAnswers(std::initializer_list<Answer> answers);
    // The answers the next save dialogs give (cancelled when the script is empty).
    void scriptSaveAnswers(std::initializer_list<SaveAnswer> answers);
    // The files the next open dialogs give (cancelled when the script is empty).
    void scriptOpenAnswers(std::initializer_list<QString> paths);

    const QList<Event>& events() const { return events_; }
    void clear() { events_.clear(); }

    int beeps() const;
    QList<MessageBox> messages() const;
    // Beeps and boxes only, as a compact text: "beep", "box:<title>:<text>".
    QStringList transcript() const;
    Pointer pointer() const { return pointer_; }
    QString clipboardText() const override { return clipboard_; }
    bool ended() const { return ended_; }

private:
    Event& record(Event::Kind kind);

    QList<Event> events_;
    std::deque<Answer> answers_;
    std::deque<SaveAnswer> saveAnswers_;
    std::deque<QString> openAnswers_;
    QString clipboard_;
    Pointer pointer_ = Pointer::Default;
    bool ended_ = false;
};

}  // namespace volnoris::testing
