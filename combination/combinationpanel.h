#pragma once

// The combination search panel, Picture6 (laid over the main window).

#include <QWidget>

namespace volnoris {

class UserFeedback;

class CombinationPanel : public QWidget {
    Q_OBJECT
public:
    CombinationPanel(UserFeedback& feedback, QWidget* parent = nullptr);

signals:
    // Command101 "Закрыть окно" was clicked; the main window hides the panel.
    void closeRequested();

private:
    UserFeedback& feedback_;
};

}  // namespace volnoris
