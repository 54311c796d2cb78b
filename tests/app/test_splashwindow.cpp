// The splash window: which element owns a click, the pointer, the timer and the single
// opening of the main window.

#include <QFrame>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/mainwindow.h"
#include "app/splashwindow.h"
#include "tests/support/paintedcolours.h"
#include "tests/support/recordingfeedback.h"
#include "tests/support/widgettestmain.h"

using volnoris::MainWindow;
using volnoris::SplashWindow;
using volnoris::UserFeedback;
using volnoris::testing::RecordingFeedback;
using Kind = RecordingFeedback::Event::Kind;

namespace {

// Drives the splash window by clicks, keys and timer signals, and checks whether the main window
// opens. Every test starts with a newly shown splash and its own recording feedback, whose event
// list this helper reduces to the pointer changes in order. A click goes to whatever widget lies
// frontmost at a point, so the stacking order decides whether it opens the main window. Once that
// has happened, the splash must be hidden, its timer stopped and any later click or tick without
// effect.
QList<UserFeedback::Pointer> pointerSequence(const RecordingFeedback& feedback) {
    QList<UserFeedback::Pointer> pointers;
    for (const auto& event : feedback.events()) {
        if (event.kind == Kind::Pointer) {
            pointers.append(event.pointer);
        }
    }
    return pointers;
}

// Clicks where the user would: at the frontmost widget under the point.
QWidget* clickAt(QWidget* window, QPoint point) {
    // Gives null where no child covers the point, such as the strips beside the frame; the window
    // itself takes the click then.
    QWidget* target = window->childAt(point);
    if (target == nullptr) {
        target = window;
    }
    // The point is converted to the target's own coordinates, which mouseClick expects. The target
    // is returned so that a test can check who received the click.
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, point));
    return target;
}

}  // namespace

class SplashWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and every data row, so an opened main window
    // never carries over to the next case.
    void init() {
        feedback_ = std::make_unique<RecordingFeedback>();
        splash_ = std::make_unique<SplashWindow>(*feedback_);
        splash_->show();
        QVERIFY(QTest::qWaitForWindowExposed(splash_.get()));
    }
    // The splash goes first because it was given a reference to the feedback.
    void cleanup() {
        splash_.reset();
        feedback_.reset();
    }

    void windowAndStacking() {
        QCOMPARE(splash_->objectName(), QStringLiteral("Start"));
        QVERIFY(splash_->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(splash_->findChild<QFrame*>(QStringLiteral("Frame1")) != nullptr);
        // The client area of 544 x 361 lies inside a one-pixel border.
        QCOMPARE(splash_->size(), QSize(546, 363));
        // Front first, as the children of Frame1 must stack.
        const QStringList frontFirst = {QStringLiteral("Label6"), QStringLiteral("Label3_1"),
                                        QStringLiteral("Label5"), QStringLiteral("Label4"),
                                        QStringLiteral("Label2"), QStringLiteral("Label3_0"),
                                        QStringLiteral("Label1"), QStringLiteral("Image1")};
        QStringList stacked;
        // Qt keeps child widgets from back to front, so putting each one at the head of the list
        // turns it into front first. Children not named above are passed over.
        for (QObject* child : splash_->findChild<QFrame*>(QStringLiteral("Frame1"))->children()) {
            if (frontFirst.contains(child->objectName())) {
                stacked.prepend(child->objectName());
            }
        }
        QCOMPARE(stacked, frontFirst);
    }

    // Points inside the frame are offset by its corner: (109, 71) in the window is (100, 70) in
    // Frame1.
    void clickAreas_data() {
        QTest::addColumn<QPoint>("point");  // in the splash window, border included
        QTest::addColumn<QString>("element");
        QTest::addColumn<bool>("opens");
        // Frame1 starts at (9, 1) of the window: one border pixel plus 120 twips.
        QTest::newRow("version line opens") << QPoint(109, 71) << QStringLiteral("Label2") << true;
        QTest::newRow("right part of the copyright sign opens")
            << QPoint(179, 91) << QStringLiteral("Label4") << true;
        QTest::newRow("empty Label1 at the top left opens")
            << QPoint(29, 31) << QStringLiteral("Label1") << true;
        QTest::newRow("free surface of the frame opens")
            << QPoint(109, 151) << QStringLiteral("Frame1") << true;
        // x = 3 is left of the frame, which starts at 9, so no child lies there.
        QTest::newRow("left strip of the window opens")
            << QPoint(3, 100) << QStringLiteral("Start") << true;
        QTest::newRow("bottom strip of the window opens")
            << QPoint(100, 360) << QStringLiteral("Start") << true;
        QTest::newRow("navy title does nothing")
            << QPoint(209, 301) << QStringLiteral("Label3_1") << false;
        QTest::newRow("light-blue shadow below the title does nothing")
            << QPoint(209, 351) << QStringLiteral("Label3_0") << false;
        QTest::newRow("Tools does nothing") << QPoint(59, 221) << QStringLiteral("Label6") << false;
        QTest::newRow("author's name does nothing")
            << QPoint(59, 91) << QStringLiteral("Label5") << false;
        // Same height as the row for the right part, but 15 pixels further left, where Label5
        // overlaps Label4 and stands in front of it.
        QTest::newRow("left part of the copyright sign lies under Label5")
            << QPoint(164, 91) << QStringLiteral("Label5") << false;
        QTest::newRow("picture does nothing")
            << QPoint(309, 101) << QStringLiteral("Image1") << false;
    }
    void clickAreas() {
        QFETCH(QPoint, point);
        QFETCH(QString, element);
        QFETCH(bool, opens);
        QWidget* target = clickAt(splash_.get(), point);
        // Checked before the outcome, so a label that has moved is reported as the wrong element
        // and not as a wrong reaction.
        QCOMPARE(target->objectName(), element);
        auto* timer = splash_->findChild<QTimer*>(QStringLiteral("Timer1"));
        if (!opens) {
            QVERIFY(splash_->mainWindow() == nullptr);
            QVERIFY(splash_->isVisible());
            // A click that opens nothing must leave the countdown running as well.
            QVERIFY(timer->isActive());
            return;
        }
        QVERIFY(splash_->mainWindow() != nullptr);
        QVERIFY(splash_->mainWindow()->isVisible());
        QVERIFY(!splash_->isVisible());
        QVERIFY(!timer->isActive());
    }

    void pointerIsBusyUntilTheMainWindowLoads() {
        using P = UserFeedback::Pointer;
        // Showing the splash has already set the busy pointer once.
        QCOMPARE(pointerSequence(*feedback_), QList<P>{P::Busy});
        clickAt(splash_.get(), QPoint(3, 100));
        // Opening sets busy again and then the default. The extra brackets keep the commas of the
        // list from being read as separate macro arguments.
        QCOMPARE(pointerSequence(*feedback_), (QList<P>{P::Busy, P::Busy, P::Default}));
        QCOMPARE(feedback_->pointer(), P::Default);
    }

    void timerOpensTheMainWindow() {
        auto* timer = splash_->findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 6000);
        // Sends the signal by hand in place of waiting six seconds. The timer has not really
        // expired, so it would still be active below if the splash did not stop it.
        QMetaObject::invokeMethod(timer, "timeout");
        QVERIFY(splash_->mainWindow() != nullptr);
        QVERIFY(splash_->mainWindow()->isVisible());
        QVERIFY(!splash_->isVisible());
        QVERIFY(!timer->isActive());
    }

    void clickAndTickOpenOnce() {
        auto* timer = splash_->findChild<QTimer*>(QStringLiteral("Timer1"));
        clickAt(splash_.get(), QPoint(109, 71));
        MainWindow* first = splash_->mainWindow();
        QVERIFY(first != nullptr);
        // The count covers every kind of recorded event, so any further pointer change or message
        // would show.
        const qsizetype eventsAfterClick = feedback_->events().size();
        // A tick and a click that were already queued reach the closed splash.
        QMetaObject::invokeMethod(timer, "timeout");
        // Sent directly to the hidden splash, at a point that opens the main window while the
        // splash is up.
        QTest::mouseClick(splash_.get(), Qt::LeftButton, {}, QPoint(3, 100));
        QCOMPARE(splash_->mainWindow(), first);
        QCOMPARE(feedback_->events().size(), eventsAfterClick);
    }

    void colouredTextsAsPainted_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("ink");
        QTest::addColumn<int>("skipTop");     // rows where the picture's border shows through
        QTest::addColumn<QString>("hidden");  // the other title element, so each shows alone
        // Shared by the four texts that are neither the title nor its shadow.
        const QColor grey(128, 128, 128);
        QTest::newRow("Tools Label6: grey") << u"Label6"_qs << grey << 0 << QString();
        QTest::newRow("title Label3_1: navy")
            << u"Label3_1"_qs << QColor(0, 0, 128) << 4 << u"Label3_0"_qs;
        QTest::newRow("title shadow Label3_0: light blue")
            << u"Label3_0"_qs << QColor(192, 192, 255) << 4 << u"Label3_1"_qs;
        QTest::newRow("author Label5: grey") << u"Label5"_qs << grey << 0 << QString();
        QTest::newRow("copyright sign Label4: grey") << u"Label4"_qs << grey << 0 << QString();
        QTest::newRow("version Label2: grey") << u"Label2"_qs << grey << 0 << QString();
    }
    void colouredTextsAsPainted() {
        QFETCH(QString, name);
        QFETCH(QColor, ink);
        QFETCH(int, skipTop);
        QFETCH(QString, hidden);
        // The title and its shadow overlap, so the other one is hidden to keep its colour out of
        // the picture.
        if (!hidden.isEmpty()) {
            splash_->findChild<QWidget*>(hidden)->hide();
        }
        const QImage painted = volnoris::testing::paintedImage(splash_->findChild<QWidget*>(name));
        // Moving the top edge down by skipTop cuts off that many rows; 0 keeps the whole image. An
        // empty result means the text matches the ink on the grey background.
        const QString mismatch = volnoris::testing::textPaintMismatch(
            painted.copy(painted.rect().adjusted(0, skipTop, 0, 0)), ink, QColor(224, 224, 224));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void backgroundsAsPainted() {
        using volnoris::testing::paintedColour;
        const QColor background(224, 224, 224);
        // A point on the left strip, outside the frame; the next one is on the frame's free
        // surface.
        QCOMPARE(paintedColour(splash_.get(), QPoint(3, 100)), background);
        QCOMPARE(paintedColour(splash_.get(), QPoint(109, 151)), background);  // Frame1
        // The copyright sign's own opaque background, beside its glyph.
        QCOMPARE(
            paintedColour(splash_->findChild<QWidget*>(QStringLiteral("Label4")), QPoint(22, 22)),
            background);
    }

    void keysAndCloseRequestsLeaveTheSplashUp() {
        QTest::keyClick(splash_.get(), Qt::Key_Return);
        QTest::keyClick(splash_.get(), Qt::Key_Escape);
        QTest::keyClick(splash_.get(), Qt::Key_Space);
        // close() returns false when the window refuses the request, and the splash must then
        // still be visible.
        QVERIFY(!splash_->close());
        QVERIFY(splash_->isVisible());
        QVERIFY(splash_->mainWindow() == nullptr);
    }

    void rightButtonDoesNotClick() {
        // The same point opens the main window with the left button, so the button alone makes the
        // difference.
        QTest::mouseClick(splash_.get(), Qt::RightButton, {}, QPoint(3, 100));
        QVERIFY(splash_->mainWindow() == nullptr);
    }

private:
    // Declared before the splash, so it is destroyed after it even if cleanup has not run.
    std::unique_ptr<RecordingFeedback> feedback_;
    std::unique_ptr<SplashWindow> splash_;
};

VOLNORIS_WIDGET_TEST_MAIN(SplashWindowTest)
#include "test_splashwindow.moc"
