#pragma once

// The real UserFeedback: system beep, QMessageBox, the application override cursor and
// the immediate end of the event loop.

#include "userfeedback.h"

namespace volnoris {

class QtUserFeedback : public UserFeedback {
public:
    void beep() override;
    Answer showMessage(const MessageBox& box) override;
    void setPointer(Pointer pointer) override;
    void endProgram() override;
};

}  // namespace volnoris
