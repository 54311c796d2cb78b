// The main window: its menu, the showing, hiding and centring of the four picture boxes,
// the focus, the exit question and the end of the program.

#include <QAbstractButton>
#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <memory>

#include "app/mainwindow.h"
#include "tests/support/focuswalk.h"
#include "tests/support/paintedcolours.h"
#include "tests/support/recordingfeedback.h"
#include "tests/support/widgettestmain.h"

using volnoris::MainWindow;
using volnoris::UserFeedback;
using volnoris::testing::RecordingFeedback;
using Kind = RecordingFeedback::Event::Kind;

// Drives a real main window through its menu actions and checks what is then shown, checked,
// focused, painted or asked. A recording object stands in for the user dialogs, so questions get
// scripted answers and the end of the program becomes an event to compare. The window and its
// recorder are built afresh around each test, so no state passes from one to the next. Tests reach
// their targets by object name through action() and box(), then compare the widgets' state with
// the recorded events. The functions ending in _data supply the rows for the test of the same
// name.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again for each data row. The recorder must
    // exist first because the window takes it by reference. If the window is not exposed in time,
    // the test that follows is not run.
    void init() {
        feedback_ = std::make_unique<RecordingFeedback>();
        form_ = std::make_unique<MainWindow>(*feedback_);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    void cleanup() {
        // The window goes before the recorder, which it was given by reference and may still use
        // while it lives.
        form_.reset();
        feedback_.reset();
    }

    // Looks at what init() alone produced, so nothing may be triggered before the count. One
    // pointer event in total means that building and showing the window neither asks a question
    // nor ends the program.
    void loadSetsTheDefaultPointerOnly() {
        QCOMPARE(feedback_->events().size(), 1);
        QCOMPARE(feedback_->events().front().kind, Kind::Pointer);
        QCOMPARE(feedback_->pointer(), UserFeedback::Pointer::Default);
        QCOMPARE(form_->windowTitle(), QStringLiteral("Волнорис"));
        // The central widget is the scroll area and the client area is the page inside it. Equal
        // sizes mean that nothing needs scrolling at the start.
        QCOMPARE(form_->centralWidget()->size(), QSize(981, 546));
        QCOMPARE(form_->clientArea()->size(), QSize(981, 546));
        for (const char* name : {"Picture2", "Picture3", "Picture5", "Picture6"}) {
            // isHidden() reads the widget's own hidden state, whereas isVisible() would also be
            // false for a box inside a hidden parent.
            QVERIFY2(box(name)->isHidden(), name);
        }
    }

    void menuStructure() {
        const QList<QAction*> top = form_->menuBar()->actions();
        QCOMPARE(top.size(), 2);
        QCOMPARE(top[0]->text(), QStringLiteral("Инструменты"));
        QCOMPARE(top[0]->menu()->objectName(), QStringLiteral("Instr"));
        QCOMPARE(top[1]->objectName(), QStringLiteral("Exit"));
        QCOMPARE(top[1]->text(), QStringLiteral("Выход"));
        // An entry without a submenu acts as soon as it is chosen, which the exit tests rely on.
        QVERIFY(top[1]->menu() == nullptr);

        const QList<QAction*> items = top[0]->menu()->actions();
        // The separator counts as an action, so seven items and one separator make 8.
        QCOMPARE(items.size(), 8);
        QCOMPARE(items[0]->objectName(), QStringLiteral("Calculator"));
        QCOMPARE(items[0]->text(), QStringLiteral("Калькулятор"));
        QCOMPARE(items[1]->objectName(), QStringLiteral("SpurSearcing"));
        QCOMPARE(items[1]->text(), QStringLiteral("Комбинационные"));
        // The analysis window's item comes after the two panels and opens a window.
        QCOMPARE(items[2]->objectName(), QStringLiteral("Analysis"));
        QCOMPARE(items[2]->text(), QStringLiteral("Анализ результатов"));
        QVERIFY(!items[2]->isCheckable());
        // The RF tools' window comes last, a tool with a check mark.
        QCOMPARE(items[3]->objectName(), QStringLiteral("RfTools"));
        QCOMPARE(items[3]->text(), QStringLiteral("ВЧ-тракт"));
        // The mixer's table of the analysis window, a window of its own.
        QCOMPARE(items[4]->objectName(), QStringLiteral("MixerTable"));
        QCOMPARE(items[4]->text(), QStringLiteral("Таблица смесителя"));
        QVERIFY(!items[4]->isCheckable());
        // Then the set-ups of the search, apart.
        QVERIFY(items[5]->isSeparator());
        QCOMPARE(items[6]->objectName(), QStringLiteral("OpenSetup"));
        QCOMPARE(items[6]->text(), QStringLiteral("Открыть параметры поиска…"));
        QCOMPARE(items[7]->objectName(), QStringLiteral("SaveSetup"));
        QCOMPARE(items[7]->text(), QStringLiteral("Сохранить параметры поиска…"));
        // An ampersand in a caption would mark an access key. Its absence is why the keyboard test
        // has to enter through Alt alone.
        for (QAction* action : {top[0], top[1], items[0], items[1], items[3]}) {
            QVERIFY(action->shortcut().isEmpty());
            QVERIFY2(!action->text().contains(u'&'), qPrintable(action->text()));
        }
        // These three are toggles and start unchecked, matching the panels and the window they
        // show, which start hidden.
        for (QAction* item : {items[0], items[1], items[3]}) {
            QVERIFY(item->isCheckable());
            QVERIFY(!item->isChecked());
        }

        // A screen reader reads the same captions from the menu bar.
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form_->menuBar());
        QVERIFY(bar != nullptr);
        QStringList names;
        for (int i = 0; i < bar->childCount(); ++i) {
            names.append(bar->child(i)->text(QAccessible::Name));
        }
        QCOMPARE(names, (QStringList{QStringLiteral("Инструменты"), QStringLiteral("Выход")}));
    }

    // One item governs two boxes, the panel and its backdrop, so both must change together with
    // the mark on every trigger.
    void calculatorTogglesWithItsCheckMark() {
        QAction* item = action("Calculator");
        item->trigger();
        QVERIFY(!box("Picture2")->isHidden());
        QVERIFY(!box("Picture3")->isHidden());
        QVERIFY(item->isChecked());
        item->trigger();
        QVERIFY(box("Picture2")->isHidden());
        QVERIFY(box("Picture3")->isHidden());
        QVERIFY(!item->isChecked());
    }

    // «Таблица смесителя» opens the analysis window's table, the one its levels come from.
    void mixerTableOpensTheAnalysisWindowsTable() {
        action("MixerTable")->trigger();
        // The table is a window of its own but still belongs to the main window's object tree, so
        // findChild() on the form reaches it. It is looked up only after the trigger, so the test
        // does not require it to exist earlier.
        auto* window = form_->findChild<QWidget*>(QStringLiteral("MixerTableWindow"));
        QVERIFY(window != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("Таблица смесителя"));
        QVERIFY(window->close());
    }

    // A window of its own: the item shows and hides it, and its close box clears the mark.
    void rfToolsWindowTogglesWithItsCheckMark() {
        QAction* item = action("RfTools");
        // Looked up before the first trigger, so this window has to exist, hidden, as soon as the
        // main window is built.
        auto* window = form_->findChild<QWidget*>(QStringLiteral("RfToolsWindow"));
        QVERIFY(window != nullptr);
        QVERIFY(window->isWindow());
        QVERIFY(!window->isVisible());
        item->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(item->isChecked());
        QCOMPARE(window->windowTitle(), QStringLiteral("ВЧ-тракт"));
        item->trigger();
        QVERIFY(!window->isVisible());
        QVERIFY(!item->isChecked());
        // Shown a third time so that the close below acts on a visible window. The mark must then
        // be cleared by the closing itself, as no trigger follows.
        item->trigger();
        QVERIFY(item->isChecked());
        QVERIFY(window->close());
        QVERIFY(!item->isChecked());
        QVERIFY(!action("Calculator")->isChecked());
        QVERIFY(box("Picture2")->isHidden());
    }

    // The mark and the visibility can differ here. The sequence is: trigger gives shown and
    // checked, Command101 gives hidden and checked, trigger gives shown and checked, trigger gives
    // hidden and unchecked. A checkable action flips its own mark when triggered, so in the third
    // step the mark has to end up set again although it was already set before.
    void combinationHasAThirdStateAfterCommand101() {
        QAction* item = action("SpurSearcing");
        // Both boxes must agree. Since shown() and hidden() are each false when only one box is
        // visible, a half-finished change fails either check.
        auto shown = [this] {
            return !box("Picture6")->isHidden() && !box("Picture5")->isHidden();
        };
        auto hidden = [this] { return box("Picture6")->isHidden() && box("Picture5")->isHidden(); };

        item->trigger();
        QVERIFY(shown());
        QVERIFY(item->isChecked());

        auto* close = box("Picture6")->findChild<QAbstractButton*>(QStringLiteral("Command101"));
        QVERIFY(close != nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(hidden());
        QVERIFY(item->isChecked());

        item->trigger();  // hidden but checked: shows again and stays checked
        QVERIFY(shown());
        QVERIFY(item->isChecked());

        item->trigger();
        QVERIFY(hidden());
        QVERIFY(!item->isChecked());
        QVERIFY(!action("Calculator")->isChecked());
    }

    void pictureBoxesStackFrontToBack() {
        action("Calculator")->trigger();
        action("SpurSearcing")->trigger();
        QStringList backToFront;
        // Qt keeps sibling widgets in stacking order, the last child in front, so walking the list
        // gives back to front. The name filter drops the client area's other children.
        for (QObject* child : form_->clientArea()->children()) {
            if (child->objectName().startsWith(QStringLiteral("Picture"))) {
                backToFront.append(child->objectName());
            }
        }
        QCOMPARE(backToFront,
                 (QStringList{QStringLiteral("Picture3"), QStringLiteral("Picture2"),
                              QStringLiteral("Picture5"), QStringLiteral("Picture6")}));
        // What the user sees at a point is the frontmost box there.
        const QRect backdrop5 = box("Picture5")->geometry();
        // All four probes lie on one horizontal line through the middle of Picture5. Two pixels
        // left of its edge Picture2 shows, two pixels inside the edge Picture5 itself, and at its
        // centre Picture6, which lies over it.
        const int y = backdrop5.center().y();
        QCOMPARE(frontBoxAt({box("Picture3")->x() + 2, y}), QStringLiteral("Picture3"));
        QCOMPARE(frontBoxAt({backdrop5.left() - 2, y}), QStringLiteral("Picture2"));
        QCOMPARE(frontBoxAt({backdrop5.left() + 2, y}), QStringLiteral("Picture5"));
        QCOMPARE(frontBoxAt(backdrop5.center()), QStringLiteral("Picture6"));
    }

    // The surfaces as painted where each box shows: the backdrops in the inactive-border
    // colour, the search panel in button face, the window's own grey.
    void surfacesAsPainted() {
        action("Calculator")->trigger();
        action("SpurSearcing")->trigger();
        // A palette colour may be held as HSV or the like; a painted pixel is plain RGB.
        const auto system = [](QPalette::ColorRole role) {
            return QColor(QApplication::palette().color(role).rgb());
        };
        const QRect backdrop5 = box("Picture5")->geometry();
        const int y = backdrop5.center().y();
        // Points are in client area coordinates, the same as the boxes' geometry, so positions
        // taken from geometry() need no mapping.
        const auto paintedAt = [this](QPoint point) {
            return volnoris::testing::paintedColour(form_->clientArea(), point);
        };
        QCOMPARE(paintedAt({box("Picture3")->x() + 2, y}), system(QPalette::Midlight));
        QCOMPARE(paintedAt({backdrop5.left() + 2, y}), system(QPalette::Midlight));
        QCOMPARE(paintedAt(box("Picture6")->geometry().topLeft() + QPoint(2, 2)),
                 system(QPalette::Button));
        // This point lies outside the boxes and below the line along the top edge, so the window's
        // own background shows there.
        QCOMPARE(paintedAt({4, 8}), QColor(224, 224, 224));
    }

    void panelsCentreOnTheOuterSize_data() {
        QTest::addColumn<QSize>("clientSize");
        QTest::newRow("start size") << QSize(981, 546);
        QTest::newRow("larger window") << QSize(1400, 900);
        // Only this row makes the boxes larger than the view, which exercises both the clamping to
        // 0 and the scroll bars.
        QTest::newRow("window smaller than the panels: placed at 0, the client area scrolls")
            << QSize(600, 300);
    }
    void panelsCentreOnTheOuterSize() {
        QFETCH(QSize, clientSize);
        // The window's size includes the menu bar but not the frame. Adding the bar's height
        // leaves the central widget with exactly the wanted size.
        form_->resize(clientSize.width(), clientSize.height() + form_->menuBar()->height());
        // A resize may take effect later, so this waits for it. The boxes are placed when they are
        // shown, and triggering earlier would centre them on the old size.
        QTRY_COMPARE(form_->centralWidget()->size(), clientSize);
        action("Calculator")->trigger();
        action("SpurSearcing")->trigger();
        // Twice the centred position plus the size is the outer size, to half a pixel of
        // rounding each way; the outer size counts title bar, frame and menu bar. A box
        // that does not fit starts at 0 rather than above or left of the client area.
        const QSize outer = form_->frameGeometry().size();
        for (const char* name : {"Picture2", "Picture3", "Picture5", "Picture6"}) {
            const QRect placed = box(name)->geometry();
            // centredPosition() returns the position before clamping, so it may be negative. The
            // two checks below compare it with the frame, and the third compares the box's real
            // place with its clamped value.
            const QPoint centred = form_->centredPosition(placed.size());
            // For example, an outer width of 1001 and a box 500 wide have their exact centre at
            // 250.5. Placing the box at 250 gives 2 * 250 + 500 - 1001 = -1, which is within the
            // tolerance.
            QVERIFY2(std::abs(2 * centred.x() + placed.width() - outer.width()) <= 1, name);
            QVERIFY2(std::abs(2 * centred.y() + placed.height() - outer.height()) <= 1, name);
            QCOMPARE(placed.topLeft(), QPoint(std::max(0, centred.x()), std::max(0, centred.y())));
            // Holds for the small window too, because the client area grows past the view to
            // contain the boxes instead of cutting them off.
            QVERIFY2(form_->clientArea()->rect().contains(placed), name);
        }
        const bool fits = clientSize == QSize(981, 546) || clientSize == QSize(1400, 900);
        auto* scroll = qobject_cast<QScrollArea*>(form_->centralWidget());
        // Both bars appear or neither does. The wait allows for the layout, which settles only
        // after the boxes are shown.
        QTRY_COMPARE(scroll->horizontalScrollBar()->isVisible(), !fits);
        QTRY_COMPARE(scroll->verticalScrollBar()->isVisible(), !fits);
    }

    void resizingMovesNothingUntilShownAgain() {
        action("Calculator")->trigger();
        const QPoint before = box("Picture2")->pos();
        const QSize larger = form_->size() + QSize(200, 100);
        form_->resize(larger);
        QTRY_COMPARE(form_->size(), larger);
        // A box keeps its place while it is on show, so a resize alone must not move it.
        QCOMPARE(box("Picture2")->pos(), before);
        // The first trigger hides the box and the second shows it again, and only the showing
        // computes a new position.
        action("Calculator")->trigger();
        action("Calculator")->trigger();
        // Centring halves the growth of the window: 200 wider and 100 taller moves the box by 100
        // and 50. This needs a first position that was not clamped to 0, and the even growth keeps
        // the rounding the same.
        QCOMPARE(box("Picture2")->pos(), before + QPoint(100, 50));
    }

    void calculatorTakesTheFocus_data() {
        QTest::addColumn<bool>("combinationShown");
        QTest::newRow("calculator alone") << false;
        QTest::newRow("under the visible combination panel") << true;
    }
    void calculatorTakesTheFocus() {
        QFETCH(bool, combinationShown);
        // QApplication::focusWidget() reports a widget only while a window of the program is
        // active, so activation has to come before the triggers.
        QApplication::setActiveWindow(form_.get());
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        if (combinationShown) {
            action("SpurSearcing")->trigger();
        }
        action("Calculator")->trigger();
        QVERIFY(QApplication::focusWidget() != nullptr);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text10"));
        // Showing the calculator must leave the other panel as the row set it, neither hiding it
        // nor bringing it up.
        QCOMPARE(!box("Picture6")->isHidden(), combinationShown);
    }

    // Alt reaches the menu bar (the menus have no access keys), the arrows and Return the
    // items, the analysis window's included.
    void menuIsReachedFromTheKeyboard() {
        QApplication::setActiveWindow(form_.get());
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        // keyClick() sends press and release. The bar becomes active when Alt is released with no
        // other key pressed in between.
        QTest::keyClick(form_.get(), Qt::Key_Alt);
        QMenuBar* bar = form_->menuBar();
        QVERIFY(bar->activeAction() != nullptr);
        QCOMPARE(bar->activeAction()->objectName(), QStringLiteral("Instr"));
        QTest::keyClick(bar, Qt::Key_Down);
        auto* instr = form_->findChild<QMenu*>(QStringLiteral("Instr"));
        QTRY_VERIFY(instr->isVisible());
        QStringList reached;
        for (int i = 0; i < 3; ++i) {
            // Whether a menu opens with its first item already active depends on how it was opened
            // and on the style. Down is sent only if nothing is active, so the walk starts at the
            // first item either way.
            if (instr->activeAction() == nullptr) {
                QTest::keyClick(instr, Qt::Key_Down);
            }
            reached.append(instr->activeAction()->objectName());
            QTest::keyClick(instr, Qt::Key_Down);
        }
        QCOMPARE(reached, (QStringList{QStringLiteral("Calculator"), QStringLiteral("SpurSearcing"),
                                       QStringLiteral("Analysis")}));
        // The loop sends Down after recording each name, so it ends one item beyond Analysis. Up
        // goes back to it before Return chooses it.
        QTest::keyClick(instr, Qt::Key_Up);
        QCOMPARE(instr->activeAction()->objectName(), QStringLiteral("Analysis"));
        QTest::keyClick(instr, Qt::Key_Return);
        auto* analysis = form_->findChild<QWidget*>(QStringLiteral("AnalysisWindow"));
        QTRY_VERIFY(analysis->isVisible());
    }

    // In the window, Tab goes round the controls of the panels on show, each once, and
    // never into a hidden panel.
    void tabGoesRoundTheShownPanels_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("controls");
        // The last number is how many controls one round must visit: 37 in the calculator and 14
        // in the search, hence 37 + 14 = 51 with both on show. Adding or removing a control that
        // Tab reaches means changing its panel's row and the combined one.
        QTest::newRow("calculator")
            << QStringList{QStringLiteral("Calculator")} << QStringLiteral("Text10") << 37;
        QTest::newRow("combination search")
            << QStringList{QStringLiteral("SpurSearcing")} << QStringLiteral("Text104") << 14;
        QTest::newRow("both") << QStringList{QStringLiteral("Calculator"),
                                             QStringLiteral("SpurSearcing")}
                              << QStringLiteral("Text10") << 51;
    }
    void tabGoesRoundTheShownPanels() {
        QFETCH(QStringList, items);
        QFETCH(QString, start);
        QFETCH(int, controls);
        QApplication::setActiveWindow(form_.get());
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        for (const QString& item : items) {
            form_->findChild<QAction*>(item)->trigger();
        }
        const QStringList visited =
            volnoris::testing::walkFocus(form_->clientArea()->findChild<QWidget*>(start));
        QCOMPARE(visited.size(), controls);
        // A set drops repeats, so an equal size proves that no name came up twice.
        QCOMPARE(QSet<QString>(visited.begin(), visited.end()).size(), controls);
        for (const QString& name : visited) {
            // isVisible() is also false when a parent is hidden, so this catches a control that is
            // itself unhidden but sits in a hidden panel.
            QVERIFY2(form_->clientArea()->findChild<QWidget*>(name)->isVisible(), qPrintable(name));
        }
    }

    // Across the window, the analysis window included: every control a person can reach
    // has a name to hear, and nothing reads as its object name; the menu items read as
    // their captions.
    void everyControlHasANameForPeople() {
        // Yields an empty string when a widget has no accessible interface, so such a widget fails
        // the check for a name instead of crashing the test.
        const auto nameRead = [](QObject* object) {
            QAccessibleInterface* access = QAccessible::queryAccessibleInterface(object);
            return access != nullptr ? access->text(QAccessible::Name) : QString();
        };
        // The search is recursive and passes through windows owned by the main window, including
        // those that are still hidden.
        for (QWidget* widget : form_->findChildren<QWidget*>()) {
            const QString name = nameRead(widget);
            // Qt's own parts (qt_...) are read through the control that owns them.
            const bool ownPart = widget->objectName().startsWith(QStringLiteral("qt_"));
            // TabFocus is one bit of the policy, so the mask also catches StrongFocus and
            // WheelFocus, which contain it. Windows are left out because they are not stops in a
            // Tab round.
            if ((widget->focusPolicy() & Qt::TabFocus) != 0 && !widget->isWindow() && !ownPart) {
                QVERIFY2(!name.trimmed().isEmpty(), qPrintable(widget->objectName()));
            }
            // Without this condition a widget with neither an object name nor an accessible name
            // would compare empty with empty and fail.
            if (!widget->objectName().isEmpty()) {
                QVERIFY2(name != widget->objectName(), qPrintable(widget->objectName()));
            }
        }
        auto* instr = form_->findChild<QMenu*>(QStringLiteral("Instr"));
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(instr);
        QStringList items;
        for (int i = 0; i < menu->childCount(); ++i) {
            items.append(menu->child(i)->text(QAccessible::Name));
        }
        // The separator is a child as well and reads as an empty string, hence the QString() in
        // sixth place.
        QCOMPARE(items,
                 (QStringList{QStringLiteral("Калькулятор"), QStringLiteral("Комбинационные"),
                              QStringLiteral("Анализ результатов"), QStringLiteral("ВЧ-тракт"),
                              QStringLiteral("Таблица смесителя"), QString(),
                              QStringLiteral("Открыть параметры поиска…"),
                              QStringLiteral("Сохранить параметры поиска…")}));
    }

    void line1RunsAlongTheTopUnderThePanels() {
        // Taken before any box is shown, so only the client area's own painting is in the image.
        // Image pixels match widget coordinates at a device pixel ratio of 1.
        const QImage client = form_->clientArea()->grab().toImage();
        const QColor line = form_->clientArea()->palette().color(QPalette::WindowText);
        QCOMPARE(client.pixelColor(0, 0), line);
        // The line covers x from 0 to 952 and the rows 0 and 1. The four samples take its first
        // pixel, its far lower corner, the pixel just past its end and the row just below it.
        QCOMPARE(client.pixelColor(952, 1), line);
        QCOMPARE(client.pixelColor(953, 0), QColor(224, 224, 224));
        QCOMPARE(client.pixelColor(10, 2), QColor(224, 224, 224));
    }

    void exitAsksAndCancelLeavesEverything() {
        action("Calculator")->trigger();
        // Drops the pointer event from start-up, so that only what the exit action causes is
        // compared.
        feedback_->clear();
        // The answer has to be ready before the trigger, since the question is asked and answered
        // inside that call.
        feedback_->scriptAnswers({UserFeedback::Answer::Cancel});
        action("Exit")->trigger();
        const UserFeedback::MessageBox question{
            QStringLiteral(" Конец работы с программой? "),
            QStringLiteral(" = Vevozid AV uvizedivor и Волнорис =   "),
            UserFeedback::Icon::Question, UserFeedback::Buttons::OkCancel};
        // Comparing the whole list also proves that the question came once. The blanks around both
        // strings are part of the expected text.
        QCOMPARE(feedback_->messages(), QList<UserFeedback::MessageBox>{question});
        QVERIFY(!feedback_->ended());
        QVERIFY(!box("Picture2")->isHidden());
        QVERIFY(action("Calculator")->isChecked());
        QVERIFY(form_->isVisible());
    }

    void exitOkEndsTheProgram() {
        feedback_->clear();
        feedback_->scriptAnswers({UserFeedback::Answer::Ok});
        action("Exit")->trigger();
        // Exactly two events in this order: the question, then the end. Anything recorded between
        // or after them changes the count.
        QCOMPARE(feedback_->events().size(), 2);
        QCOMPARE(feedback_->events()[0].kind, Kind::Message);
        QCOMPARE(feedback_->events()[1].kind, Kind::End);
    }

    // Closing the window itself takes a different path from the Exit item: it ends the program
    // with no message, so no answer is scripted.
    void closingEndsWithoutAQuestion() {
        feedback_->clear();
        QVERIFY(form_->close());
        QVERIFY(feedback_->messages().isEmpty());
        QVERIFY(feedback_->ended());
    }

private:
    // childAt() returns the innermost widget at the point, perhaps a button deep inside a panel.
    // The loop climbs until the parent is the client area, which gives the box itself. Where no
    // child lies at the point the result is an empty string.
    QString frontBoxAt(QPoint point) const {
        QWidget* client = form_->clientArea();
        QWidget* hit = client->childAt(point);
        while (hit != nullptr && hit->parentWidget() != client) {
            hit = hit->parentWidget();
        }
        return hit != nullptr ? hit->objectName() : QString();
    }
    // Looks among the client area's direct children only, so a nested widget of the same name is
    // not taken. A wrong name stops the whole run through qFatal(), because QVERIFY returns
    // without a value and cannot be used in a function that returns a pointer. Callers therefore
    // need no null check.
    QWidget* box(const char* name) const {
        auto* found = form_->clientArea()->findChild<QWidget*>(QString::fromLatin1(name),
                                                               Qt::FindDirectChildrenOnly);
        if (found == nullptr) {
            qFatal("no picture box %s", name);
        }
        return found;
    }
    // Searches the whole tree under the window, so it finds entries of the menu bar and of the
    // submenus alike. A missing name stops the run as in box().
    QAction* action(const char* name) const {
        auto* found = form_->findChild<QAction*>(QString::fromLatin1(name));
        if (found == nullptr) {
            qFatal("no action %s", name);
        }
        return found;
    }

    // Members are destroyed in reverse order, so with this one declared first the window still
    // goes before its recorder if cleanup() has not run.
    std::unique_ptr<RecordingFeedback> feedback_;
    std::unique_ptr<MainWindow> form_;
};

VOLNORIS_WIDGET_TEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
