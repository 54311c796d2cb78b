#pragma once

// The main window Form1: the menu that shows, centres and hides the two tool panels,
// and the end of the program.

#include <QMainWindow>

class QAction;
class QScrollArea;

namespace volnoris {

class AnalysisWindow;
class RfToolsWindow;
class CalculatorPanel;
class CombinationPanel;
class SetupActions;
class UserFeedback;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(UserFeedback& feedback, QWidget* parent = nullptr);

    // Where a picture box of the given pixel size comes to rest, in client pixels:
    // half the window's outer size less half the box's, reckoned in twips. A box that
    // does not fit is placed at 0 instead of a negative position, and the client area
    // scrolls to it.
    QPoint centredPosition(QSize boxSize) const;

    // Opening and saving set-ups of the search, from the menu or a file given at start.
    SetupActions* setupActions() const { return setupActions_; }

    // The client area below the menu bar that holds the picture boxes; it scrolls in the
    // central widget when the window is smaller than it.
    QWidget* clientArea() const { return client_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMenu();
    void buildPictureBoxes();
    // The designed size where the screen has room, centred in its available area.
    void fitToScreen();
    void centre(QWidget* box) const;
    // The client area grows to hold every shown picture box, so each can be scrolled to.
    void fitClientArea();

    void calculatorClick();
    void searchClick();
    void showSearchPanel();
    void closeSearchPanel();
    void exitClick();
    void analysisClick();
    void rfToolsClick();

    UserFeedback& feedback_;
    QScrollArea* scrollArea_ = nullptr;
    QWidget* client_ = nullptr;
    bool fittedToScreen_ = false;
    QAction* calculatorAction_ = nullptr;
    QAction* searchAction_ = nullptr;
    QAction* analysisAction_ = nullptr;
    QAction* rfToolsAction_ = nullptr;
    CombinationPanel* searchPanel_ = nullptr;
    QWidget* searchBackdrop_ = nullptr;
    CalculatorPanel* calculatorPanel_ = nullptr;
    QWidget* calculatorBackdrop_ = nullptr;
    AnalysisWindow* analysisWindow_ = nullptr;
    RfToolsWindow* rfToolsWindow_ = nullptr;
    SetupActions* setupActions_ = nullptr;
    QAction* openSetupAction_ = nullptr;
    QAction* saveSetupAction_ = nullptr;
};

}  // namespace volnoris
