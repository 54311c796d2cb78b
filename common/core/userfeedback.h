#pragma once

// Everything the user perceives besides the texts of the controls: the beep, modal
// message boxes, the file chooser, the clipboard, the application-wide pointer and the end
// of the program. The program installs a Qt implementation; tests install a recorder.

#include <QString>
#include <QStringList>

namespace volnoris {

class UserFeedback {
public:
    enum class Icon { None, Question, Warning };
    // CopySaveCancel: «Копировать», «Сохранить…», «Отмена»; SaveCancel: the last two.
    enum class Buttons { Ok, OkCancel, CopySaveCancel, SaveCancel };
    enum class Answer { Ok, Cancel, Copy, Save };
    enum class Pointer { Default, Busy };

    struct MessageBox {
        QString text;
        QString title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        friend bool operator==(const MessageBox&, const MessageBox&) = default;
    };

    // The question of a modal "save as" dialog.
    struct SaveQuestion {
        QString title;
        QString suggestedName;  // a file name, or a path
        QStringList filters;    // "Таблица CSV (*.csv)", ...; the first is preselected
        // Per filter, the suffix its files have ("csv"); empty for one of any name.
        QStringList suffixes;
        friend bool operator==(const SaveQuestion&, const SaveQuestion&) = default;
    };
    // The question of a modal "open" dialog.
    struct OpenQuestion {
        QString title;
        QStringList filters;  // "Параметры поиска (*.volnoris)", ...; the first is preselected
        friend bool operator==(const OpenQuestion&, const OpenQuestion&) = default;
    };
    struct SaveAnswer {
        QString path;    // empty when the user cancelled
        int filter = 0;  // index into the question's filters
    };

    virtual ~UserFeedback() = default;

    virtual void beep() = 0;
    // Modal; returns when the user has closed the box. Escape or the close box count
    // as Cancel where there is a Cancel button, as Ok otherwise. The first button is
    // the default.
    virtual Answer showMessage(const MessageBox& box) = 0;
    // Modal; the name the user chose, as typed (the dialog asks nothing about replacing:
    // the suffix is not on yet). Features call askFileToWrite().
    virtual SaveAnswer askSaveFile(const SaveQuestion& question) = 0;
    // Modal; the existing file the user chose to read, empty when the user cancelled.
    virtual QString askOpenFile(const OpenQuestion& question) = 0;
    virtual void setClipboardText(const QString& text) = 0;
    // The clipboard's text, empty when it holds none.
    virtual QString clipboardText() const = 0;
    // Sets (not stacks) the application-wide pointer shape.
    virtual void setPointer(Pointer pointer) = 0;
    // Ends the program at once: nothing is saved, no further handler of ours runs.
    virtual void endProgram() = 0;

    // The file to write: the chosen name with its suffix (a name without one of the
    // question's suffixes gets the chosen filter's), and, when that file is there, the
    // user's yes to replacing it; a no goes back to the dialog. Empty when cancelled.
    SaveAnswer askFileToWrite(const SaveQuestion& question);
};

// The title of every box that names none of its own.
inline QString applicationTitle() {
    return QStringLiteral("Volnoris");
}

}  // namespace volnoris
