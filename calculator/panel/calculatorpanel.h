#pragma once

// The RF calculator panel, Picture2 (laid over the main window): the input and result
// fields, the 32 conversion buttons built from the conversion table, Clear, Move result
// to input, and the two help lines that follow the pointer over the buttons.

#include <QList>
#include <QString>
#include <QWidget>

class QButtonGroup;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace volnoris {

class UserFeedback;
struct ConversionRow;

class CalculatorPanel : public QWidget {
    Q_OBJECT
public:
    CalculatorPanel(UserFeedback& feedback, QWidget* parent = nullptr);

    // Gives the keyboard focus to the input field Text10.
    void focusInput();

    // The window-level text through which a conversion passes its number texts.
    const QString& resultText() const { return resultText_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFieldFrame(QFrame* frame);
    void buildHelpFrame(QFrame* frame);
    void buildConversionButtons();
    QFrame* addFrame(const QString& name, int left, int top, int width, int height);

    void press(int index);
    void highlight(int index);
    void clearFields();
    void moveResultToInput();
    void showHelp(const QString& line1, const QString& line2);

    UserFeedback& feedback_;
    QString resultText_;
    QLineEdit* input_ = nullptr;             // Text10
    QLineEdit* result_ = nullptr;            // Text11
    QPlainTextEdit* help1_ = nullptr;        // Text12
    QPlainTextEdit* help2_ = nullptr;        // Text13
    QList<QFrame*> hoverFrames_;             // Frame12, Frame13, Frame14
    QList<QPushButton*> conversionButtons_;  // in table order
    QButtonGroup* conversions_ = nullptr;
};

}  // namespace volnoris
