/*
 * Shows a frameless start window and replaces it with the main window, on a timer tick or a left
 * click, whichever comes first. The constructor builds the frame, then the labels inside it, and
 * starts the timer. Mouse events of the frame and its children pass through eventFilter(), which
 * looks the widget up in clickAreas_ or deadAreas_. Both ways end in openMainWindow(), which acts
 * once and is the only place that lets the window close.
 */
#include "app/splashwindow.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <array>

#include "app/artwork.h"
#include "app/mainwindow.h"
#include "common/core/userfeedback.h"
#include "common/widgets/colours.h"
#include "common/widgets/fonts.h"
#include "common/widgets/layout.h"
#include "common/widgets/screenfit.h"
#include "version.h"

namespace volnoris {
namespace {

constexpr int kBorder = 1;  // the thin fixed border drawn around the client area
// In milliseconds, as QTimer::start() takes it.
constexpr int kTimerInterval = 6000;
const QColor kBackground(224, 224, 224);
const QColor kGrey(128, 128, 128);

// One label as data. The name becomes the object name, opaque decides whether the background is
// painted, and clickable decides which of the two area sets the label joins.
struct LabelRow {
    const char* name;
    QRect twips;  // left, top, width, height in twips, relative to Frame1
    QString text;
    QFont font;
    QColor colour;
    Qt::Alignment alignment;
    bool opaque;
    bool clickable;
};

// Front first: the earlier row lies in front of the later ones.
std::array<LabelRow, 7> labelRows() {
    // Two rows share this title: the dark blue copy at left 120 lies in front of the pale one at
    // left 240, both at top 3840, so the pale copy shows as a shadow to the right.
    const QString title = SplashWindow::tr("Волнорис");
    const QFont comic48 =
        designedFont(QStringLiteral("Comic Sans MS"), 48, {.bold = true, .underline = true});
    const QFont comic14 = designedFont(QStringLiteral("Comic Sans MS"), 14.25, {.bold = true});
    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
    return {{
        {"Label6",
         {120, 2880, 2775, 1095},
         QStringLiteral("Tools "),
         designedFont(QStringLiteral("Comic Sans MS"), 36,
                      {.bold = true, .italic = true, .underline = true}),
         kGrey,
         topLeft,
         false,
         false},
        {"Label3_1",
         {120, 3840, 7575, 1335},
         title,
         comic48,
         QColor(0, 0, 128),
         topLeft,
         false,
         false},
        {"Label5",
         {240, 1200, 2175, 495},
         SplashWindow::tr("А. В. Волков"),
         comic14,
         kGrey,
         topLeft,
         false,
         false},
        // Character 211 of the Symbol font is the copyright sign.
        {"Label4",
         {2280, 1200, 375, 375},
         QStringLiteral("\u00A9"),
         designedFont(QStringLiteral("Symbol"), 18, {.bold = true}),
         kGrey,
         topLeft,
         true,
         true},
        {"Label2",
         {120, 960, 2775, 255},
         QStringLiteral("Ver. " VOLNORIS_VERSION " (01-10-10)"),
         designedFont(QStringLiteral("Arial"), 12, {.bold = true, .italic = true}),
         kGrey,
         Qt::AlignHCenter | Qt::AlignTop,
         false,
         true},
        {"Label3_0",
         {240, 3840, 7455, 2775},
         title,
         comic48,
         QColor(192, 192, 255),
         topLeft,
         false,
         false},
        {"Label1",
         {120, 240, 2895, 855},
         QString(),
         comic14,
         QColor(128, 0, 0),
         topLeft,
         false,
         true},
    }};
}

// The parent owns the label and its geometry is relative to it. Stacking and the event filter are
// left to buildLabels().
QLabel* makeLabel(const LabelRow& row, QWidget* parent) {
    auto* label = new QLabel(row.text, parent);
    label->setObjectName(QString::fromLatin1(row.name));
    label->setAccessibleName(row.text);
    label->setGeometry(
        twipsRect(row.twips.x(), row.twips.y(), row.twips.width(), row.twips.height()));
    label->setFont(row.font);
    label->setAlignment(row.alignment);
    setTextColour(label, row.colour);
    // Set for each label but painted only where the row is opaque; elsewhere what lies behind
    // shows through.
    setColours(label, {{QPalette::Window, kBackground}});
    label->setAutoFillBackground(row.opaque);
    return label;
}

}  // namespace

SplashWindow::SplashWindow(UserFeedback& feedback, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), feedback_(feedback) {
    setObjectName(QStringLiteral("Start"));
    setWindowTitle(tr("Волнорис"));
    setAccessibleName(tr("Волнорис"));
    setWindowIcon(volnoris::windowIcon());
    // The border adds one pixel on each side, so 2 to the width and 2 to the height. The size must
    // be fixed before centreOnScreen(), which uses it.
    setFixedSize(twipsSize(8160, 5415) + QSize(2 * kBorder, 2 * kBorder));
    setColours(this, {{QPalette::Window, kBackground}});
    setAutoFillBackground(true);
    buildFrame();
    buildLabels();
    centreOnScreen();

    // Load: the busy pointer stays until Form1 has loaded.
    feedback_.setPointer(UserFeedback::Pointer::Busy);
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &SplashWindow::openMainWindow);
    timer_->start(kTimerInterval);
}

// Defined here because the unique_ptr needs the complete MainWindow to delete it, and the header
// only declares that class. Destroying the splash destroys the main window too, so the splash
// object has to outlive its own closing.
SplashWindow::~SplashWindow() = default;

void SplashWindow::buildFrame() {
    frame_ = new QFrame(this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    frame_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // Shifted by the border, so that the twips count from inside the drawn line.
    frame_->setGeometry(twipsRect(120, 0, 7935, 5295).translated(kBorder, kBorder));
    frame_->setFont(designedFont(QStringLiteral("Arial"), 12, {.bold = true}));
    setColours(frame_,
               {{QPalette::Window, kBackground}, {QPalette::WindowText, QColor(128, 64, 0)}});
    frame_->installEventFilter(this);
    clickAreas_.insert(frame_);
}

void SplashWindow::buildLabels() {
    auto* image = new QLabel(frame_);
    image->setObjectName(QStringLiteral("Image1"));
    image->setAccessibleName(tr("Антенна и рупор"));
    // Asked for at the window's pixel ratio, so the picture suits a scaled screen.
    image->setPixmap(splashPicture(devicePixelRatioF()));
    image->setFrameStyle(QFrame::Box | QFrame::Plain);
    image->setLineWidth(1);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setGeometry(twipsRect(3000, 240, 4860, 3660));
    image->installEventFilter(this);
    deadAreas_.insert(image);

    // Raised back to front, so the first row ends in front.
    const auto rows = labelRows();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        QLabel* label = makeLabel(*row, frame_);
        label->raise();
        label->installEventFilter(this);
        (row->clickable ? clickAreas_ : deadAreas_).insert(label);
    }
}

void SplashWindow::centreOnScreen() {
    // Centred in the available area, and never above or left of it where it is larger.
    if (QScreen* screen = this->screen()) {
        move(centredWithin(screen->availableGeometry(), size()));
    }
}

// Qt sends the release to the widget that got the press, even when the pointer has left it.
// Dragging off to x = -3 therefore fails the rectangle test and cancels the click.
bool SplashWindow::endsLeftClick(const QWidget* widget, const QMouseEvent* event) {
    return event->button() == Qt::LeftButton &&
           widget->rect().contains(event->position().toPoint());
}

// Returning true ends the event at the watched widget. Without it a QLabel would ignore the press
// and Qt would offer it to the frame, making a dead label clickable. A double click counts as a
// press, because Qt sends it in place of the second one.
bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (!press && !release) {
        return QWidget::eventFilter(watched, event);
    }
    // Every element keeps its clicks: a dead label does not pass them to the frame.
    if (release && clickAreas_.contains(watched) &&
        endsLeftClick(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event))) {
        openMainWindow();
    }
    return clickAreas_.contains(watched) || deadAreas_.contains(watched);
}

void SplashWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

// Reached for the strip of the window outside the frame, as eventFilter() consumes the clicks on
// the frame and its children.
void SplashWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (endsLeftClick(this, event)) {
        openMainWindow();
    }
}

void SplashWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Shadow));
    // A one-pixel pen draws an outline one pixel larger than the rectangle given: width 10 needs 9
    // to cover columns 0 to 9. Unadjusted, the right and bottom lines would fall outside the
    // window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SplashWindow::closeEvent(QCloseEvent* event) {
    // Only the splash itself closes the splash; it has no close box and takes no keys.
    if (closing_) {
        event->accept();
    } else {
        // An ignored close event keeps the window open, for instance when the desktop asks for the
        // close.
        event->ignore();
    }
}

// The order matters. The pointer is stored before the signal, so a receiver can already use
// mainWindow(). The new window is shown before the splash closes, so Qt does not see its last
// window go and quit. closing_ must be true before close(), or closeEvent() would refuse it.
void SplashWindow::openMainWindow() {
    if (mainWindow_ != nullptr) {
        return;  // a click or tick that was queued behind the first one
    }
    feedback_.setPointer(UserFeedback::Pointer::Busy);
    mainWindow_ = std::make_unique<MainWindow>(feedback_);
    mainWindow_->show();
    emit mainWindowOpened(mainWindow_.get());
    timer_->stop();
    closing_ = true;
    close();
}

}  // namespace volnoris
