#pragma once

// The main window Form1: the menu that shows, centres and hides the two tool panels,
// and the end of the program.

#include <QMainWindow>

class QAction;

namespace volnoris {

class AnalysisWindow;
class CalculatorPanel;
class CombinationPanel;
class UserFeedback;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(UserFeedback& feedback, QWidget* parent = nullptr);

    // Where a picture box of the given pixel size comes to rest, in client pixels:
    // half the window's outer size less half the box's, reckoned in twips.
    QPoint centredPosition(QSize boxSize) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void buildPictureBoxes();
    void centreOnScreen();
    void centre(QWidget* box) const;

    void calculatorClick();
    void spurSearcingClick();
    void command101Click();
    void exitClick();
    void analysisClick();

    UserFeedback& feedback_;
    QAction* calculator_ = nullptr;
    QAction* spurSearcing_ = nullptr;
    QAction* analysis_ = nullptr;
    CombinationPanel* picture6_ = nullptr;
    QWidget* picture5_ = nullptr;
    CalculatorPanel* picture2_ = nullptr;
    QWidget* picture3_ = nullptr;
    AnalysisWindow* analysisWindow_ = nullptr;
};

}  // namespace volnoris
