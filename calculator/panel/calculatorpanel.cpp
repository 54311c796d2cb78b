/*
 * Builds the calculator panel from frames placed in twips and runs every conversion button through
 * one path. A row's index in conversionTable() ties the parts together: it is the button's id in
 * conversions_, its place in conversionButtons_ and the key to its hover help. A click reaches
 * press(), which gives the input text and the kept resultText_ to convert() and writes the outcome
 * back to the fields. Mouse moves reach eventFilter(), which fills or clears the two help lines.
 * The frames must exist before the conversion buttons, because each row finds its frame by object
 * name.
 */
#include "calculator/panel/calculatorpanel.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "calculator/core/conversion.h"
#include "calculator/core/conversiontable.h"
#include "common/core/userfeedback.h"
#include "common/widgets/colours.h"
#include "common/widgets/focusorder.h"
#include "common/widgets/fonts.h"
#include "common/widgets/layout.h"
#include "common/widgets/numerickeyfilter.h"

namespace volnoris {
namespace {

const QColor kNavy(0, 0, 128);
const QColor kDarkRed(192, 0, 0);
const QColor kRed(255, 0, 0);
// The face of the button pressed last. The focus border is a separate mark and takes the palette's
// own Highlight colour.
const QColor kHighlight(192, 192, 255);

// The 32 conversion buttons share one size and their two columns.
constexpr int kButtonWidth = 3255;
constexpr int kButtonHeight = 285;
// Indexed by a row's gridColumn, so only 0 and 1 are valid. The left column ends at 120 + 3255 =
// 3375, which leaves 105 twips before the right one at 3480.
constexpr int kColumnLeft[] = {120, 3480};

QFont comicSans(double pointSize, bool bold = false) {
    return designedFont(QStringLiteral("Comic Sans MS"), pointSize, {.bold = bold});
}

void setBackground(QWidget* widget, const QColor& colour) {
    setColours(widget, {{QPalette::Window, colour}});
    // A child widget does not paint its Window colour by itself; without the automatic fill the
    // parent's background would show through.
    widget->setAutoFillBackground(true);
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& caption, QRect geometry,
                 const QFont& font, const QColor& textColour) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setAccessibleName(caption);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setWordWrap(true);
    setTextColour(label, textColour);
    return label;
}

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, QRect geometry,
                       const QFont& font) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    button->setGeometry(geometry);
    button->setFont(font);
    return button;
}

QLineEdit* addField(QWidget* parent, const QString& name, const QString& accessibleName,
                    QRect geometry) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setAccessibleName(accessibleName);
    field->setGeometry(geometry);
    field->setAlignment(Qt::AlignCenter);
    field->setFont(comicSans(11.25, true));
    return field;
}

QPlainTextEdit* addHelpLine(QWidget* parent, const QString& name, const QString& accessibleName,
                            QRect geometry) {
    auto* line = new QPlainTextEdit(parent);
    line->setObjectName(name);
    line->setAccessibleName(accessibleName);
    line->setGeometry(geometry);
    line->setFont(comicSans(9.75));
    line->setFrameShape(QFrame::NoFrame);
    line->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    line->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    line->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab and Backtab move on to the next control instead of typing a tab.
    line->setTabChangesFocus(true);
    // Qt has no scroll-bar colour role; the button face is the nearest system colour.
    setColours(line, {{QPalette::Base, line->palette().color(QPalette::Button)}});
    setTextColour(line, kNavy);
    return line;
}

// A style sheet, not the palette, so the colour shows under every style; once a style
// sheet sets the background it must draw the raised border as well. The border in the
// highlight colour marks the button with the keyboard focus, in place of the style's own
// focus frame, which would tint the face.
QString buttonStyle(const QColor& face, const QPalette& palette) {
    return QStringLiteral(
               "QPushButton { background-color: %1; padding: 0px; border: 1px solid;"
               " border-color: %2 %3 %3 %2; }"
               " QPushButton:pressed { border-color: %3 %2 %2 %3; }"
               " QPushButton:focus { border-color: %4; outline: none; }")
        .arg(face.name(), palette.color(QPalette::Light).name(),
             palette.color(QPalette::Shadow).name(), palette.color(QPalette::Highlight).name());
}

}  // namespace

CalculatorPanel::CalculatorPanel(UserFeedback& feedback, QWidget* parent)
    : QWidget(parent), feedback_(feedback) {
    setObjectName(QStringLiteral("Picture2"));
    resize(twipsSize(14055, 5655));
    setBackground(this, palette().color(QPalette::Light));

    auto* title = addLabel(this, QStringLiteral("Label41"), tr("= Калькулятор РЧ величин ="),
                           twipsRect(4440, 0, 3495, 375), comicSans(11.25, true), kNavy);
    title->setAlignment(Qt::AlignCenter);
    setBackground(title, palette().color(QPalette::Light));

    QFrame* fieldFrame = addFrame(QStringLiteral("Frame11"), 120, 360, 6855, 1335);
    buildFieldFrame(fieldFrame);
    // The order matters: index 1 is taken below as the help frame. The object names must match the
    // frame names in the conversion table. Frame11 is left out, so a move over it does not clear
    // the help.
    hoverFrames_ = {addFrame(QStringLiteral("Frame12"), 120, 1680, 6855, 3855),
                    addFrame(QStringLiteral("Frame13"), 7080, 360, 6855, 2535),
                    addFrame(QStringLiteral("Frame14"), 7080, 3120, 6855, 2415)};
    buildHelpFrame(hoverFrames_[1]);
    // Runs after the addFrame() calls, as it looks the frames up among the panel's children.
    buildConversionButtons();
    // Frame by frame in their numbers' order: the left column, then the right one.
    chainFocus({fieldFrame, hoverFrames_[0], hoverFrames_[1], hoverFrames_[2]});
    for (QFrame* frame : hoverFrames_) {
        // Without tracking, a widget gets mouse moves only while a mouse button is held, and the
        // help would not clear on a plain hover.
        frame->setMouseTracking(true);
        frame->installEventFilter(this);
    }
}

// The position is relative to the panel, while the widgets put into the frame later are placed
// relative to the frame.
QFrame* CalculatorPanel::addFrame(const QString& name, int left, int top, int width, int height) {
    auto* frame = new QFrame(this);
    frame->setObjectName(name);
    frame->setGeometry(twipsRect(left, top, width, height));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    setBackground(frame, palette().color(QPalette::Button));
    return frame;
}

void CalculatorPanel::buildFieldFrame(QFrame* frame) {
    const QFont caption = comicSans(12);
    addLabel(frame, QStringLiteral("Label2"), tr("Ввод данных"), twipsRect(120, 120, 3255, 375),
             caption, kDarkRed)
        ->setAlignment(Qt::AlignCenter);
    addLabel(frame, QStringLiteral("Label4"), tr("Результат"), twipsRect(3480, 120, 3255, 375),
             caption, kDarkRed)
        ->setAlignment(Qt::AlignCenter);

    input_ = addField(frame, QStringLiteral("Text10"), tr("Ввод данных"),
                      twipsRect(120, 480, 3255, 375));
    auto* filter = new NumericKeyFilter(feedback_, this);
    filter->installOn(input_);

    result_ =
        addField(frame, QStringLiteral("Text11"), tr("Результат"), twipsRect(3480, 480, 3255, 375));
    // Disabled, so the user can neither type here nor focus it; the text changes only through
    // press(), clearFields() and moveResultToInput().
    result_->setEnabled(false);
    setTextColour(result_, kRed);

    const QFont buttonFont = comicSans(9, true);
    auto* clear = addButton(frame, QStringLiteral("Command6"), tr("Очистить"),
                            twipsRect(120, 930, 3255, 285), buttonFont);
    connect(clear, &QPushButton::clicked, this, &CalculatorPanel::clearFields);
    auto* move = addButton(frame, QStringLiteral("Command7"), tr("Переместить результат в данные"),
                           twipsRect(3480, 930, 3255, 285), buttonFont);
    connect(move, &QPushButton::clicked, this, &CalculatorPanel::moveResultToInput);
}

void CalculatorPanel::buildHelpFrame(QFrame* frame) {
    const QFont note = comicSans(9.75);
    addLabel(frame, QStringLiteral("Label36"),
             tr("· Преобразования, отмеченные звездочкой (*), производятся для "
                "стандартного сопротивления 50 Ом"),
             twipsRect(120, 240, 6135, 495), note, kNavy);
    addLabel(frame, QStringLiteral("Label40"),
             tr("· u = micro = мк = 10E-6; ·  m = milli = м = 10E-3"),
             twipsRect(120, 840, 6135, 375), note, kNavy);
    help1_ = addHelpLine(frame, QStringLiteral("Text12"), tr("Подсказка 1"),
                         twipsRect(120, 1200, 6615, 615));
    help2_ = addHelpLine(frame, QStringLiteral("Text13"), tr("Подсказка 2"),
                         twipsRect(120, 1800, 6615, 615));
}

// Makes one button per table row. The frames own the buttons as their parents; the group only maps
// clicks and ids.
void CalculatorPanel::buildConversionButtons() {
    conversions_ = new QButtonGroup(this);
    const QFont font = comicSans(11.25, true);
    const QString rest = buttonStyle(palette().color(QPalette::Button), palette());
    const auto rows = conversionTable();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ConversionRow& row = rows[i];
        auto* frame = findChild<QFrame*>(row.frame.toString());
        // Rows count from 1 and stand 360 twips apart: row 1 is at 240, row 4 at 240 + 360 * 3 =
        // 1320. A button 285 high leaves a gap of 75. In Frame12, 3855 high, row 10 still fits,
        // ending at 3480 + 285 = 3765.
        const int top = 240 + 360 * (row.gridRow - 1);
        auto* button = addButton(
            frame, row.name.toString(), row.caption.toString(),
            twipsRect(kColumnLeft[row.gridColumn], top, kButtonWidth, kButtonHeight), font);
        button->setStyleSheet(rest);
        // A button without help gets no filter, so moving onto it leaves the last help text
        // standing.
        if (!row.hover.line1.isEmpty()) {
            button->setMouseTracking(true);
            button->installEventFilter(this);
        }
        // The id is given explicitly because the group would otherwise assign negative ids, which
        // could not index the table.
        conversions_->addButton(button, static_cast<int>(i));
        // Appended in table order, so that highlight() can compare a position in this list with
        // the id of the pressed button.
        conversionButtons_.append(button);
    }
    connect(conversions_, &QButtonGroup::idClicked, this, &CalculatorPanel::press);
}

void CalculatorPanel::focusInput() {
    input_->setFocus();
}

// The index is the id given in buildConversionButtons(), hence a valid row of the table. The
// button is highlighted whether or not the conversion succeeds.
void CalculatorPanel::press(int index) {
    highlight(index);
    const ConversionRow& row = conversionTable()[static_cast<std::size_t>(index)];
    const ConversionOutcome outcome = convert(row, input_->text(), resultText_);
    // Kept on failure too: when a row's intermediate was rendered but a later step failed, the new
    // intermediate text is already in the outcome. A row with Stored::Nothing hands the old text
    // back unchanged.
    resultText_ = outcome.resultText;
    if (outcome.failed) {
        feedback_.beep();
    }
    // A failed conversion carries no result, so the previous one stays in Text11 while the input
    // field receives the prompt.
    if (outcome.result) {
        result_->setText(*outcome.result);
    }
    // A button without echo leaves the field, its caret and its undo as they were.
    if (input_->text() != outcome.input) {
        input_->setText(outcome.input);
    }
}

// Restyles every button, since the one highlighted before is not remembered. The style is built
// from the current palette on each call, so a changed palette shows at the next press.
void CalculatorPanel::highlight(int index) {
    const QString rest = buttonStyle(palette().color(QPalette::Button), palette());
    const QString pressed = buttonStyle(kHighlight, palette());
    for (qsizetype i = 0; i < conversionButtons_.size(); ++i) {
        conversionButtons_[i]->setStyleSheet(i == index ? pressed : rest);
    }
}

// Empties the two visible fields only; resultText_ and the highlighted button stay as they are.
void CalculatorPanel::clearFields() {
    input_->clear();
    result_->clear();
}

void CalculatorPanel::moveResultToInput() {
    // Copies the whole text, including any unit suffix that press() showed after the number. The
    // copy must come before the clearing; an empty result empties the input as well.
    input_->setText(result_->text());
    result_->clear();
}

void CalculatorPanel::showHelp(const QString& line1, const QString& line2) {
    help1_->setPlainText(line1);
    help2_->setPlainText(line2);
}

// Only observes: each path ends in the base class's answer, so the watched widget still handles
// the move itself.
bool CalculatorPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseMove) {
        return QWidget::eventFilter(watched, event);
    }
    // The cast alone would not do, as labels are QFrames too; the list narrows it to the three
    // hover frames. For a button the cast gives null, which is not in the list, so control goes on
    // to the button branch.
    if (auto* frame = qobject_cast<QFrame*>(watched); hoverFrames_.contains(frame)) {
        // A move over a child reaches the frame too when the child lets it pass.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Only bare frame clears the help. Over a label, a help line or a button childAt() is not
        // null, and the text stays readable.
        if (frame->childAt(at) == nullptr) {
            showHelp(QString(), QString());
        }
    } else if (auto* button = qobject_cast<QPushButton*>(watched)) {
        const int index = conversions_->id(button);
        // The group answers -1 for a button that is not one of its own, which must not be used as
        // a table index.
        if (index >= 0) {
            const HoverHelp& help = conversionTable()[static_cast<std::size_t>(index)].hover;
            showHelp(help.line1.toString(), help.line2.toString());
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace volnoris
