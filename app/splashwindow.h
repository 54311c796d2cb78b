#pragma once

// The splash window Start: title, version, author and picture for six seconds or until
// a click on one of its click areas, then the main window Form1 takes over.

#include <QSet>
#include <QWidget>
#include <memory>

class QFrame;
class QTimer;

namespace volnoris {

class MainWindow;
class UserFeedback;

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(UserFeedback& feedback, QWidget* parent = nullptr);
    ~SplashWindow() override;

    // Form1 once the splash has opened it, null before.
    MainWindow* mainWindow() const { return mainWindow_.get(); }

signals:
    // Form1 is open and shown.
    void mainWindowOpened(volnoris::MainWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildFrame();
    void buildLabels();
    void centreOnScreen();
    // Busy pointer, show Form1, close the splash: the tick and every click area.
    void openMainWindow();
    // True when the release ends a left click inside the widget that got the press.
    static bool endsLeftClick(const QWidget* widget, const QMouseEvent* event);

    UserFeedback& feedback_;
    QFrame* frame_ = nullptr;
    QTimer* timer_ = nullptr;
    QSet<const QObject*> clickAreas_;
    QSet<const QObject*> deadAreas_;
    std::unique_ptr<MainWindow> mainWindow_;
    bool closing_ = false;
};

}  // namespace volnoris
