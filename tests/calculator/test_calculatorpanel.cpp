// The panel itself: names, fields, the highlight as painted, Clear, Move, the hover help.

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include "calculator/core/conversiontable.h"
#include "tests/calculator/panelfixture.h"
#include "tests/support/focuswalk.h"
#include "tests/support/paintedcolours.h"
#include "tests/support/widgettestmain.h"

using namespace volnoris;
using volnoris::testing::PanelFixture;

// The tests act on a new panel from init() through synthetic keys, clicks and pointer moves, then
// read back field texts, recorded feedback or painted pixels. Colours are mostly sampled from a
// rendered image rather than from the palette, so a style that ignores the palette would be
// noticed.
class CalculatorPanelTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // QtTest pairs a slot with its "_data" slot by name alone and runs it once for each row, so
    // the two must be renamed together.
    void controlsCarryTheirNames_data();
    void controlsCarryTheirNames();
    void buttonsStandInTheirFrameGrid();
    void resultFieldIsDisabledAndRed();
    void colouredTextsAsPainted_data();
    void colouredTextsAsPainted();
    void backgroundsAsPainted();
    void inputFieldFiltersKeystrokes();
    void exactlyThePressedButtonIsHighlighted();
    void clearEmptiesBothFieldsOnly();
    void moveCopiesTheWholeResult();
    void hoverHelpFollowsThePointer();
    void typedHelpTextStaysUntilTheNextHover();
    void hideAndShowKeepEverything();
    void focusInputFocusesTheInputField();
    void tabReachesEveryControlInReadingOrder();

private:
    std::unique_ptr<PanelFixture> fixture_;
};

namespace {

// The colour painted a few pixels inside the left edge, clear of the centred caption.
QColor paintedBackground(QWidget* button) {
    // grab() renders the widget itself, so other windows lying over it on the screen do not affect
    // the sample.
    const QImage image = button->grab().toImage();
    return image.pixelColor(5, image.height() / 2);
}

// Moves the pointer as the window system would, so the event reaches whatever lies there.
void movePointer(QWidget* over, QPoint at) {
    // The point is given in the coordinates of the widget and has to be mapped to those of the
    // window that receives the event.
    QWidget* window = over->window();
    QTest::mouseMove(window->windowHandle(), over->mapTo(window, at));
}

// Suits buttons and fields. The centre of a frame may be covered by a child, which would get the
// pointer instead, so for frames the tests pass a bare point themselves.
void movePointer(QWidget* over) {
    movePointer(over, over->rect().center());
}

}  // namespace

void CalculatorPanelTest::init() {
    fixture_ = std::make_unique<PanelFixture>();
}

void CalculatorPanelTest::cleanup() {
    fixture_.reset();
}

void CalculatorPanelTest::controlsCarryTheirNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("accessibleName");
    const auto add = [](const char* name, const char* className, const QString& accessible) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(className)
                            << accessible;
    };
    add("Label41", "QLabel", u"= Калькулятор РЧ величин ="_qs);
    add("Label2", "QLabel", u"Ввод данных"_qs);
    add("Label4", "QLabel", u"Результат"_qs);
    add("Label36", "QLabel",
        u"· Преобразования, отмеченные звездочкой (*), производятся для стандартного "
        u"сопротивления 50 Ом"_qs);
    add("Label40", "QLabel", u"· u = micro = мк = 10E-6; ·  m = milli = м = 10E-3"_qs);
    add("Text10", "QLineEdit", u"Ввод данных"_qs);
    add("Text11", "QLineEdit", u"Результат"_qs);
    add("Text12", "QPlainTextEdit", u"Подсказка 1"_qs);
    add("Text13", "QPlainTextEdit", u"Подсказка 2"_qs);
    add("Command6", "QPushButton", u"Очистить"_qs);
    add("Command7", "QPushButton", u"Переместить результат в данные"_qs);
    // Frames are expected to have no accessible name.
    for (const char* frame : {"Frame11", "Frame12", "Frame13", "Frame14"}) {
        add(frame, "QFrame", QString());
    }
}

void CalculatorPanelTest::controlsCarryTheirNames() {
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, accessibleName);
    // Looked up as a plain QWidget, so that a control of the wrong class is still found and fails
    // on the class name below, while a missing one ends the program in control().
    QWidget* control = fixture_->control(name);
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
    QCOMPARE(control->accessibleName(), accessibleName);
    // A label must show the very text it reports as its accessible name; for other classes the
    // cast gives null and the check is passed over.
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), accessibleName);
    }
}

// Rows 240 + 360 (r - 1) twips down, columns at 120 and 3480, 3255 x 285 twips each.
void CalculatorPanelTest::buttonsStandInTheirFrameGrid() {
    // The pixel values follow from 15 twips to a pixel: columns at 120 / 15 = 8 and 3480 / 15 =
    // 232, size 3255 / 15 = 217 by 285 / 15 = 19. Command28 in row 10 stands at 240 + 360 * 9 =
    // 3480 twips, which is 232 pixels down.
    PanelFixture& f = *fixture_;
    QCOMPARE(f.panel().objectName(), QStringLiteral("Picture2"));
    QCOMPARE(f.panel().size(), QSize(937, 377));
    const auto at = [&f](const char* name) {
        auto* button = f.control<QPushButton>(QString::fromLatin1(name));
        // geometry() is relative to the parent, so a position means something only together with
        // the name of the frame.
        return std::pair(button->parentWidget()->objectName(), button->geometry());
    };
    QCOMPARE(at("Command8"), std::pair(u"Frame12"_qs, QRect(8, 16, 217, 19)));
    QCOMPARE(at("Command9"), std::pair(u"Frame12"_qs, QRect(232, 16, 217, 19)));
    QCOMPARE(at("Command28"), std::pair(u"Frame12"_qs, QRect(232, 232, 217, 19)));
    QCOMPARE(at("Command29"), std::pair(u"Frame14"_qs, QRect(8, 16, 217, 19)));
    QCOMPARE(at("Command40"), std::pair(u"Frame14"_qs, QRect(232, 136, 217, 19)));
    // The 32 conversion buttons plus Command6 and Command7.
    QCOMPARE(f.panel().findChildren<QPushButton*>().size(), 34);
    // Asked of the panel directly, because the fixture's control() ends the whole program when a
    // name is not found.
    QCOMPARE(f.panel().findChild<QWidget*>(QStringLiteral("Command14")), nullptr);
    for (const ConversionRow& row : conversionTable()) {
        auto* button = f.control<QPushButton>(row.name.toString());
        QCOMPARE(button->text(), row.caption.toString());
        QCOMPARE(button->accessibleName(), row.caption.toString());
    }
}

void CalculatorPanelTest::resultFieldIsDisabledAndRed() {
    QLineEdit* result = fixture_->result();
    QVERIFY(!result->isEnabled());
    // A disabled field is painted with the Disabled colour group, so red set for the active group
    // alone would not show.
    QCOMPARE(result->palette().color(QPalette::Disabled, QPalette::Text), QColor(255, 0, 0));
    QCOMPARE(result->alignment(), Qt::AlignCenter);
}

void CalculatorPanelTest::colouredTextsAsPainted_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<int>("inset");  // keeps a field's own border out of the sample
    const QColor navy(0, 0, 128);
    const QColor darkRed(192, 0, 0);
    // Surface colours are taken from the running application's palette, so the rows hold under any
    // system theme; only the ink colours are fixed numbers.
    const QPalette system = QApplication::palette();
    const QColor light = system.color(QPalette::Light);
    const QColor face = system.color(QPalette::Button);
    QTest::newRow("title Label41: navy on 3-D light") << u"Label41"_qs << navy << light << 0;
    // The fields' borders cover the captions' last row.
    QTest::newRow("Label2: dark red on the frame") << u"Label2"_qs << darkRed << face << 1;
    QTest::newRow("Label4: dark red on the frame") << u"Label4"_qs << darkRed << face << 1;
    QTest::newRow("note Label36: navy") << u"Label36"_qs << navy << face << 0;
    QTest::newRow("note Label40: navy") << u"Label40"_qs << navy << face << 0;
    // The scroll-bar colour of the help lines is the button face.
    QTest::newRow("help line Text12: navy") << u"Text12"_qs << navy << face << 0;
    QTest::newRow("help line Text13: navy") << u"Text13"_qs << navy << face << 0;
    // The field is disabled, so its background comes from the Disabled group too.
    QTest::newRow("disabled result Text11: red")
        << u"Text11"_qs << QColor(255, 0, 0) << system.color(QPalette::Disabled, QPalette::Base)
        << 4;
}

// Each coloured text as painted, with a result and help texts on show.
void CalculatorPanelTest::colouredTextsAsPainted() {
    QFETCH(QString, name);
    QFETCH(QColor, ink);
    QFETCH(QColor, background);
    QFETCH(int, inset);
    PanelFixture& f = *fixture_;
    // 1 W becomes 30 dBm, which gives the result field a text to paint.
    f.enter(QStringLiteral("1"));
    f.press(QStringLiteral("Command10"));
    // The stop on Command9 makes the step onto Command8 a move between two widgets, wherever the
    // pointer was left by an earlier row.
    movePointer(f.control(QStringLiteral("Command9")));
    movePointer(f.control(QStringLiteral("Command8")));
    // Makes sure there is help text to sample before its colours are judged.
    QVERIFY(!f.help2().isEmpty());
    QWidget* control = f.control(name);
    const QImage painted = volnoris::testing::paintedImage(control);
    // Cuts the inset from all four sides: with 4, the sample is 8 pixels narrower and 8 lower than
    // the field.
    const QImage sample = painted.copy(painted.rect().adjusted(inset, inset, -inset, -inset));
    // An empty string means the colours match; otherwise it holds the failure message.
    const QString mismatch = volnoris::testing::textPaintMismatch(sample, ink, background);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void CalculatorPanelTest::backgroundsAsPainted() {
    PanelFixture& f = *fixture_;
    const QPalette system = QApplication::palette();
    using volnoris::testing::paintedColour;
    // Picture2 between its frames, and the bare surface of each frame.
    QCOMPARE(paintedColour(&f.panel(), QPoint(2, 100)), system.color(QPalette::Light));
    // The point (4, 4) is clear of the buttons in Frame12 and Frame14, where the first one begins
    // at (8, 16).
    for (const char* frame : {"Frame11", "Frame12", "Frame13", "Frame14"}) {
        QCOMPARE(paintedColour(f.control(QString::fromLatin1(frame)), QPoint(4, 4)),
                 system.color(QPalette::Button));
    }
    QCOMPARE(paintedColour(f.control(QStringLiteral("Text12")), QPoint(2, 2)),
             system.color(QPalette::Button));
}

void CalculatorPanelTest::inputFieldFiltersKeystrokes() {
    PanelFixture& f = *fixture_;
    // The "a" is dropped with a beep, the comma with a beep and then a message box, and "15" is
    // left. The transcript checks the order of these as well as their number.
    volnoris::testing::typeText(f.input(), QStringLiteral("1a,5"));
    QCOMPARE(f.input()->text(), QStringLiteral("15"));
    QCOMPARE(f.feedback().transcript(),
             QStringList({u"beep"_qs, u"beep"_qs, u"box:Error:Используйте точку '.' "_qs}));
}

void CalculatorPanelTest::exactlyThePressedButtonIsHighlighted() {
    PanelFixture& f = *fixture_;
    const QColor rest = f.panel().palette().color(QPalette::Button);
    const QColor highlight(192, 192, 255);
    // A failing QCOMPARE returns from the lambda only: the test is marked as failed, but the lines
    // after the call still run. The same holds for the other checking lambdas here.
    const auto expectHighlighted = [&f, &rest, &highlight](const QString& pressed) {
        for (const ConversionRow& row : conversionTable()) {
            const QString name = row.name.toString();
            QCOMPARE(paintedBackground(f.control(name)), name == pressed ? highlight : rest);
        }
    };
    // No button has an empty name, so this expects all of them at rest.
    expectHighlighted(QString());

    f.enter(QStringLiteral("1"));
    f.press(QStringLiteral("Command10"));
    expectHighlighted(QStringLiteral("Command10"));

    // A failing press highlights too.
    f.enter(QString());
    f.press(QStringLiteral("Command8"));
    expectHighlighted(QStringLiteral("Command8"));
    QCOMPARE(f.feedback().beeps(), 1);

    // Clear and Move are not conversions: the highlight stays with the last conversion button
    // pressed.
    f.press(QStringLiteral("Command6"));
    f.press(QStringLiteral("Command7"));
    expectHighlighted(QStringLiteral("Command8"));
}

void CalculatorPanelTest::clearEmptiesBothFieldsOnly() {
    PanelFixture& f = *fixture_;
    // Fills the help lines first, so that the last check can tell that Clear leaves them alone.
    movePointer(f.control(QStringLiteral("Command10")));
    f.enter(QStringLiteral("1"));
    f.press(QStringLiteral("Command10"));
    f.press(QStringLiteral("Command6"));
    QCOMPARE(f.input()->text(), QString());
    QCOMPARE(f.result()->text(), QString());
    // The panel keeps the last result as a bare number apart from the field, and clearing the
    // field does not reset it. The value is 10 log10(1 W / 1 mW) = 30.
    QCOMPARE(f.panel().resultText(), QStringLiteral("30"));
    QVERIFY(!f.help1().isEmpty());
}

void CalculatorPanelTest::moveCopiesTheWholeResult() {
    PanelFixture& f = *fixture_;
    f.enter(QStringLiteral("1"));
    f.press(QStringLiteral("Command10"));
    f.press(QStringLiteral("Command7"));
    QCOMPARE(f.input()->text(), QStringLiteral("30 дБм"));
    QCOMPARE(f.result()->text(), QString());
    // Move has emptied the result field, so a second press copies that empty text and wipes the
    // input; it is not a no-op.
    f.press(QStringLiteral("Command7"));
    QCOMPARE(f.input()->text(), QString());
    QCOMPARE(f.result()->text(), QString());
}

void CalculatorPanelTest::hoverHelpFollowsThePointer() {
    PanelFixture& f = *fixture_;
    const QString powerRatio = u" · P = Отношение мощностей (Power Ratio) P2/P1 в разах"_qs;
    const QString decibel = u" · дБ (dB) = децибел (decibel), 10 Log10(P2/P1)"_qs;
    const auto expectHelp = [&f](const QString& line1, const QString& line2) {
        QCOMPARE(f.help1(), line1);
        QCOMPARE(f.help2(), line2);
    };
    const QPoint bareFrame(4, 4);

    // The help stays after the pointer leaves the button, which is why the moves below can be
    // checked against the text written here.
    movePointer(f.control(QStringLiteral("Command8")));
    expectHelp(powerRatio, decibel);
    // Nothing but the hover buttons and the bare surface of three frames writes them.
    movePointer(f.control(QStringLiteral("Command17")));
    movePointer(f.control(QStringLiteral("Command34")));
    movePointer(f.control(QStringLiteral("Frame11")), bareFrame);
    movePointer(f.control(QStringLiteral("Label36")));
    movePointer(f.control(QStringLiteral("Text12")));
    movePointer(&f.panel(), QPoint(2, 100));
    movePointer(f.control(QStringLiteral("Command6")));
    expectHelp(powerRatio, decibel);

    // Command8 fills the lines anew in each round, so that their emptying by the frame can be
    // seen. Frame11 is left out because, as shown above, it does not touch them.
    for (const char* frame : {"Frame12", "Frame13", "Frame14"}) {
        movePointer(f.control(QStringLiteral("Command8")));
        movePointer(f.control(QString::fromLatin1(frame)), bareFrame);
        expectHelp(QString(), QString());
    }

    movePointer(f.control(QStringLiteral("Command25")));
    // A button with a single line of help still writes the second field, with just the bullet, so
    // nothing of the previous help is left there.
    expectHelp(u" · дБмкВ (dBuV) = децибел относительно одного микровольта"_qs, u" · "_qs);
    movePointer(f.control(QStringLiteral("Command38")));
    expectHelp(
        u" · дБд (dBd) - дипольный децибел - характеризует усиление простой "
        u"реализуемой антенны - диполя. : dBd = dBi - 2.14"_qs,
        u" · К - коэффициент усиления антенны в разах"_qs);
}

void CalculatorPanelTest::typedHelpTextStaysUntilTheNextHover() {
    PanelFixture& f = *fixture_;
    auto* help1 = f.control<QPlainTextEdit>(QStringLiteral("Text12"));
    help1->setFocus();
    volnoris::testing::typeText(help1, u"notes"_qs);
    // Neither a conversion nor Clear may touch the typed notes; the hover further down replaces
    // them whole rather than adding to them.
    f.enter(QStringLiteral("1"));
    f.press(QStringLiteral("Command10"));
    f.press(QStringLiteral("Command6"));
    QCOMPARE(f.help1(), u"notes"_qs);
    movePointer(f.control(QStringLiteral("Command10")));
    QCOMPARE(f.help1(), u" · дБм (dBm) = децибел относительно одного милливаттa"_qs);
}

void CalculatorPanelTest::hideAndShowKeepEverything() {
    PanelFixture& f = *fixture_;
    // 0.5 W is 10 log10(500) = 26.9897 dBm. The fields show the values with units, while
    // resultText() gives the number without one.
    f.enter(QStringLiteral("0.5"));
    f.press(QStringLiteral("Command10"));
    movePointer(f.control(QStringLiteral("Command9")));
    f.panel().hide();
    f.panel().show();
    QCOMPARE(f.input()->text(), QStringLiteral("0.5 Вт"));
    QCOMPARE(f.result()->text(), QStringLiteral("26.9897000433602 дБм"));
    QCOMPARE(f.panel().resultText(), QStringLiteral("26.9897000433602"));
    QCOMPARE(f.help2(), u" · дБ (dB) = децибел (decibel), 10 Log10(P2/P1)"_qs);
    QCOMPARE(paintedBackground(f.control(QStringLiteral("Command10"))), QColor(192, 192, 255));
}

void CalculatorPanelTest::focusInputFocusesTheInputField() {
    PanelFixture& f = *fixture_;
    // Focus is put elsewhere first; otherwise the input might already have it and the test would
    // pass without focusInput() doing anything.
    f.control(QStringLiteral("Text12"))->setFocus();
    f.panel().activateWindow();
    // hasFocus() is true only inside the active window, so activation has to be complete before
    // focus is checked.
    QVERIFY(QTest::qWaitForWindowActive(&f.panel()));
    f.panel().focusInput();
    QVERIFY(f.input()->hasFocus());
}

// Frame by frame (11, 12, 13, 14), each row by row; the help lines pass Tab on and take
// no tab character, and the disabled result field is skipped.
void CalculatorPanelTest::tabReachesEveryControlInReadingOrder() {
    PanelFixture& f = *fixture_;
    f.panel().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.panel()));
    // Takes the order from grid positions and not from the order of the table, so rows may be
    // listed there in any sequence.
    const auto buttonsOf = [](QStringView frame) {
        std::vector<ConversionRow> rows;
        for (const ConversionRow& row : conversionTable()) {
            if (row.frame == frame) {
                rows.push_back(row);
            }
        }
        std::sort(rows.begin(), rows.end(), [](const ConversionRow& a, const ConversionRow& b) {
            // Pairs compare by row first and by column only within the same row: row 1 column 2
            // comes before row 2 column 1.
            return std::pair(a.gridRow, a.gridColumn) < std::pair(b.gridRow, b.gridColumn);
        });
        QStringList names;
        for (const ConversionRow& row : rows) {
            names.append(row.name.toString());
        }
        return names;
    };
    const QStringList expected = QStringList{u"Text10"_qs, u"Command6"_qs, u"Command7"_qs} +
                                 buttonsOf(u"Frame12") + QStringList{u"Text12"_qs, u"Text13"_qs} +
                                 buttonsOf(u"Frame14");
    // 3 controls, 32 conversion buttons and 2 help lines. The count would catch a misspelt frame
    // name, for which buttonsOf() returns an empty list and so shortens the expectation.
    QCOMPARE(expected.size(), 37);
    QCOMPARE(volnoris::testing::walkFocus(f.input()), expected);

    // The walk back also starts at Text10 and then wraps to the end: Text10, the last button of
    // Frame14, and so on down to Command7 and Command6. So only the part after the first entry is
    // reversed.
    QStringList backwards = expected.mid(1);
    std::reverse(backwards.begin(), backwards.end());
    backwards.prepend(u"Text10"_qs);
    QCOMPARE(volnoris::testing::walkFocus(f.input(), true), backwards);
    // Had a help line taken Tab as input, it would now hold a tab character.
    QCOMPARE(f.help1(), QString());
    QCOMPARE(f.help2(), QString());

    // The button with the focus shows it by its border and keeps its face.
    QWidget* button = f.control(QStringLiteral("Command13"));
    // The outermost pixel column at mid-height lies on the border, whereas paintedBackground()
    // samples 5 pixels further in.
    const QPoint border(0, button->height() / 2);
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    // Checked before the focus is set, so that the colour found afterwards can only come from the
    // focus.
    QVERIFY(volnoris::testing::paintedColour(button, border) != highlight);
    button->setFocus(Qt::TabFocusReason);
    QCOMPARE(volnoris::testing::paintedColour(button, border), highlight);
    // The focus mark must not be mistaken for the highlight of the pressed button, which colours
    // the face.
    QCOMPARE(paintedBackground(button), QApplication::palette().color(QPalette::Button));
}

VOLNORIS_WIDGET_TEST_MAIN(CalculatorPanelTest)
#include "test_calculatorpanel.moc"
