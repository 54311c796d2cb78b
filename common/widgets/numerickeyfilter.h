#pragma once

// Applies the numeric keystroke decision to a field: install it on each numeric
// QLineEdit with installOn(). Keys without a character and Tab/Shift+Tab pass untouched.

#include <QObject>

class QLineEdit;

namespace volnoris {

class UserFeedback;

// What a comma does in every number field: a beep, then the "use the point" box.
void refuseComma(UserFeedback& feedback);

class NumericKeyFilter : public QObject {
    Q_OBJECT
public:
    NumericKeyFilter(UserFeedback& feedback, QObject* parent = nullptr);

    void installOn(QLineEdit* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    UserFeedback& feedback_;
};

}  // namespace volnoris
