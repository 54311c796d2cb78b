// The windows on the screen they open on, at the size and scale that ctest gives this
// program: the splash and the main window start within the screen's available area,
// every control of a panel can be brought into view, and the mixer diagram is drawn at
// the screen's own resolution.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <memory>

#include "analysis/analysiswindow.h"
#include "app/mainwindow.h"
#include "app/splashwindow.h"
#include "combination/panel/mixerdiagram.h"
#include "tests/support/focuswalk.h"
#include "tests/support/recordingfeedback.h"
#include "tests/support/widgettestmain.h"

using volnoris::MainWindow;
using volnoris::SplashWindow;
using volnoris::testing::RecordingFeedback;

namespace {

// Within `available`, and centred in it along each side where it has room.
void verifyPlacedIn(const QRect& window, const QRect& available) {
    const QString where = QStringLiteral("window %1,%2 %3x%4 on %5,%6 %7x%8")
                              .arg(window.x())
                              .arg(window.y())
                              .arg(window.width())
                              .arg(window.height())
                              .arg(available.x())
                              .arg(available.y())
                              .arg(available.width())
                              .arg(available.height());
    QVERIFY2(window.left() >= available.left() && window.top() >= available.top(),
             qPrintable(where));
    if (window.width() <= available.width()) {
        QVERIFY2(window.right() <= available.right(), qPrintable(where));
        const int spare = available.width() - window.width();
        QVERIFY2(std::abs(2 * (window.left() - available.left()) - spare) <= 1, qPrintable(where));
    }
    if (window.height() <= available.height()) {
        QVERIFY2(window.bottom() <= available.bottom(), qPrintable(where));
        const int spare = available.height() - window.height();
        QVERIFY2(std::abs(2 * (window.top() - available.top()) - spare) <= 1, qPrintable(where));
    }
}

// The control lies wholly in the viewport, or fills the viewport where it is larger.
bool inView(const QWidget* control, const QWidget* viewport) {
    const QRect place(control->mapTo(viewport, QPoint(0, 0)), control->size());
    const QRect seen = place & viewport->rect();
    return seen.size() == place.size().boundedTo(viewport->size());
}

}  // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        feedback_ = std::make_unique<RecordingFeedback>();
        available_ = QGuiApplication::primaryScreen()->availableGeometry();
    }
    void cleanup() {
        form_.reset();
        feedback_.reset();
    }

    void splashStartsWithinTheScreen() {
        SplashWindow splash(*feedback_);
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        verifyPlacedIn(splash.frameGeometry(), available_);
        // The picture is drawn for the screen's resolution, not scaled up to it.
        auto* image = splash.findChild<QLabel*>(QStringLiteral("Image1"));
        QCOMPARE(image->pixmap().devicePixelRatio(),
                 QGuiApplication::primaryScreen()->devicePixelRatio());
        QCOMPARE(image->pixmap().deviceIndependentSize(), QSizeF(320, 240));
    }

    void mainWindowFitsTheScreen() {
        showMainWindow();
        verifyPlacedIn(form_->frameGeometry(), available_);
        QVERIFY(available_.contains(form_->frameGeometry()));
        const QRect menu(form_->menuBar()->mapToGlobal(QPoint(0, 0)), form_->menuBar()->size());
        QVERIFY(available_.contains(menu));
        // Where the screen has room, the client area has its designed size and no scroll bar.
        const QSize designedOuter = QSize(981, 546 + form_->menuBar()->height()) +
                                    (form_->frameGeometry().size() - form_->size());
        auto* scroll = qobject_cast<QScrollArea*>(form_->centralWidget());
        if (available_.width() >= designedOuter.width() &&
            available_.height() >= designedOuter.height()) {
            QCOMPARE(form_->centralWidget()->size(), QSize(981, 546));
            QVERIFY(!scroll->horizontalScrollBar()->isVisible());
            QVERIFY(!scroll->verticalScrollBar()->isVisible());
        } else {
            QTRY_VERIFY(scroll->horizontalScrollBar()->isVisible() ||
                        scroll->verticalScrollBar()->isVisible());
        }
    }

    void analysisWindowFitsTheScreen() {
        showMainWindow();
        form_->findChild<QAction*>(QStringLiteral("Analysis"))->trigger();
        auto* analysis = form_->findChild<volnoris::AnalysisWindow*>();
        QVERIFY(QTest::qWaitForWindowExposed(analysis));
        verifyPlacedIn(analysis->frameGeometry(), available_);
        QVERIFY(available_.contains(analysis->frameGeometry()));
    }

    // Tab from each panel's first control to its last: each control it stops in is in view.
    void everyControlComesIntoViewByTab_data() {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("controls");
        QTest::newRow("calculator")
            << QStringLiteral("Calculator") << QStringLiteral("Text10") << 37;
        QTest::newRow("combination search")
            << QStringLiteral("SpurSearcing") << QStringLiteral("Text104") << 14;
    }
    void everyControlComesIntoViewByTab() {
        QFETCH(QString, menuItem);
        QFETCH(QString, first);
        QFETCH(int, controls);
        showMainWindow();
        QApplication::setActiveWindow(form_.get());
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        form_->findChild<QAction*>(menuItem)->trigger();
        auto* scroll = qobject_cast<QScrollArea*>(form_->centralWidget());
        QWidget* start = form_->clientArea()->findChild<QWidget*>(first);
        QStringList notInView;
        start->setFocus();
        for (int step = 0; step < controls; ++step) {
            QWidget* focused = QApplication::focusWidget();
            if (!inView(focused, scroll->viewport())) {
                notInView.append(focused->objectName());
            }
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), start);
        QCOMPARE(notInView, QStringList());
    }

    // Painted at the screen's device pixel ratio, the diagram is the one drawn directly at
    // that resolution, not a smaller picture scaled up.
    void mixerDiagramIsDrawnAtTheScreensResolution() {
        showMainWindow();
        form_->findChild<QAction*>(QStringLiteral("SpurSearcing"))->trigger();
        QWidget* picture = form_->clientArea()->findChild<QWidget*>(QStringLiteral("Picture7"));
        const qreal ratio = picture->devicePixelRatioF();
        QCOMPARE(ratio, QGuiApplication::primaryScreen()->devicePixelRatio());
        const QSize designed = volnoris::kMixerDiagramSize;
        const QImage painted = picture->grab(QRect(QPoint(0, 0), designed)).toImage();
        QCOMPARE(painted.size(), designed * ratio);
        QCOMPARE(painted.convertToFormat(QImage::Format_RGB32), rendered(ratio));
        if (ratio > 1) {
            const QImage scaledUp = rendered(1).scaled(painted.size());
            QVERIFY(painted.convertToFormat(QImage::Format_RGB32) != scaledUp);
        }
    }

private:
    void showMainWindow() {
        form_ = std::make_unique<MainWindow>(*feedback_);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }

    static QImage rendered(qreal ratio) {
        QImage image(volnoris::kMixerDiagramSize * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        volnoris::paintMixerDiagram(painter);
        painter.end();
        return image;
    }

    std::unique_ptr<RecordingFeedback> feedback_;
    std::unique_ptr<MainWindow> form_;
    QRect available_;
};

VOLNORIS_WIDGET_TEST_MAIN(ScreenFitTest)
#include "test_screenfit.moc"
