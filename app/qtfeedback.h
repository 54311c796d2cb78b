#pragma once

// The real UserFeedback: system beep, QMessageBox, QFileDialog, the clipboard, the
// application override cursor and the immediate end of the event loop.

#include "common/core/userfeedback.h"

namespace volnoris {

class QtUserFeedback : public UserFeedback {
public:
    void beep() override;
    Answer showMessage(const MessageBox& box) override;
    SaveAnswer askSaveFile(const SaveQuestion& question) override;
    QString askOpenFile(const OpenQuestion& question) override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() const override;
    void setPointer(Pointer pointer) override;
    void endProgram() override;
};

}  // namespace volnoris
