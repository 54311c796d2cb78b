#pragma once

// The RF calculator panel, Picture2 (laid over the main window).

#include <QWidget>

namespace volnoris {

class UserFeedback;

class CalculatorPanel : public QWidget {
    Q_OBJECT
public:
    CalculatorPanel(UserFeedback& feedback, QWidget* parent = nullptr);

    // Gives the keyboard focus to the input field Text10.
    void focusInput();

private:
    UserFeedback& feedback_;
};

}  // namespace volnoris
