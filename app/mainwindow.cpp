#include "app/mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <algorithm>
#include <cmath>

#include "analysis/analysiswindow.h"
#include "app/artwork.h"
#include "app/setupactions.h"
#include "calculator/panel/calculatorpanel.h"
#include "combination/panel/combinationpanel.h"
#include "combination/panel/listactions.h"
#include "common/core/userfeedback.h"
#include "common/widgets/colours.h"
#include "common/widgets/layout.h"
#include "common/widgets/screenfit.h"
#include "rftools/panel/rftoolswindow.h"

namespace volnoris {
namespace {

const QColor kBackground(224, 224, 224);
// The designed client area, 14715 x 8190 twips.
const QSize kClientSize = twipsSize(14715, 8190);
// The system's inactive-border colour has no Qt role of its own; Midlight is the light
// grey that frames the panels visibly against button face and 3-D light.
constexpr QPalette::ColorRole kInactiveBorder = QPalette::Midlight;

// The client area below the menu bar; Line1 runs along its top, under the panels.
class ClientArea : public QWidget {
public:
    explicit ClientArea(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("ClientArea"));
        setColours(this, {{QPalette::Window, kBackground}});
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Line1 from (0, 0) to (14280, 0) twips, two pixels wide.
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, twipsToPixels(14280) + 1, 2),
                         palette().color(QPalette::WindowText));
    }
};

QWidget* makeBackdrop(const char* name, QSize size, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->resize(size);
    box->setBackgroundRole(kInactiveBorder);
    box->setAutoFillBackground(true);
    return box;
}

int twipsToNearestPixel(float twips) {
    return static_cast<int>(std::lround(twips / static_cast<float>(kTwipsPerPixel)));
}

}  // namespace

MainWindow::MainWindow(UserFeedback& feedback, QWidget* parent)
    : QMainWindow(parent), feedback_(feedback) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("Волнорис"));
    setAccessibleName(tr("Волнорис"));
    setWindowIcon(volnoris::windowIcon());
    // The client area keeps at least its designed size; where the window is smaller it
    // scrolls, so every control of a panel stays in reach.
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("ClientScroll"));
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setFocusPolicy(Qt::NoFocus);  // Tab goes round a panel's controls alone
    client_ = new ClientArea(scrollArea_);
    client_->setMinimumSize(kClientSize);
    scrollArea_->setWidget(client_);
    setCentralWidget(scrollArea_);
    // The keyboard focus brings its control into view, a list as much as the view holds.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && client_->isAncestorOf(now)) {
            const QRect place(now->mapTo(client_, QPoint(0, 0)), now->size());
            scrollArea_->ensureVisible(place.center().x(), place.center().y(),
                                       place.width() / 2 + 2, place.height() / 2 + 2);
        }
    });
    buildMenu();
    buildPictureBoxes();
    fitToScreen();
    // Load: the splash set the busy pointer before opening this window.
    feedback_.setPointer(UserFeedback::Pointer::Default);
}

void MainWindow::buildMenu() {
    QMenu* instr = menuBar()->addMenu(tr("Инструменты"));
    instr->setObjectName(QStringLiteral("Instr"));
    instr->setAccessibleName(instr->title());
    instr->menuAction()->setObjectName(QStringLiteral("Instr"));
    calculatorAction_ = instr->addAction(tr("Калькулятор"));
    calculatorAction_->setObjectName(QStringLiteral("Calculator"));
    calculatorAction_->setCheckable(true);
    searchAction_ = instr->addAction(tr("Комбинационные"));
    searchAction_->setObjectName(QStringLiteral("SpurSearcing"));
    searchAction_->setCheckable(true);
    analysisAction_ = instr->addAction(tr("Анализ результатов"));
    analysisAction_->setObjectName(QStringLiteral("Analysis"));
    rfToolsAction_ = instr->addAction(tr("ВЧ-тракт"));
    rfToolsAction_->setObjectName(QStringLiteral("RfTools"));
    rfToolsAction_->setCheckable(true);
    QAction* mixerTable = instr->addAction(tr("Таблица смесителя"));
    mixerTable->setObjectName(QStringLiteral("MixerTable"));
    connect(mixerTable, &QAction::triggered, this, [this] { analysisWindow_->showMixerTable(); });
    instr->addSeparator();
    openSetupAction_ = instr->addAction(tr("Открыть параметры поиска…"));
    openSetupAction_->setObjectName(QStringLiteral("OpenSetup"));
    saveSetupAction_ = instr->addAction(tr("Сохранить параметры поиска…"));
    saveSetupAction_->setObjectName(QStringLiteral("SaveSetup"));
    QAction* exit = menuBar()->addAction(tr("Выход"));
    exit->setObjectName(QStringLiteral("Exit"));
    connect(calculatorAction_, &QAction::triggered, this, &MainWindow::calculatorClick);
    connect(searchAction_, &QAction::triggered, this, &MainWindow::searchClick);
    connect(exit, &QAction::triggered, this, &MainWindow::exitClick);
    connect(analysisAction_, &QAction::triggered, this, &MainWindow::analysisClick);
    connect(rfToolsAction_, &QAction::triggered, this, &MainWindow::rfToolsClick);
}

void MainWindow::buildPictureBoxes() {
    // Created back to front, so Picture6 ends in front and Picture3 at the back.
    QWidget* client = client_;
    calculatorBackdrop_ = makeBackdrop("Picture3", twipsSize(14295, 6015), client);
    calculatorPanel_ = new CalculatorPanel(feedback_, client);
    searchBackdrop_ = makeBackdrop("Picture5", twipsSize(13455, 6495), client);
    searchPanel_ = new CombinationPanel(feedback_, client);
    for (QWidget* box : {calculatorBackdrop_, static_cast<QWidget*>(calculatorPanel_),
                         searchBackdrop_, static_cast<QWidget*>(searchPanel_)}) {
        box->raise();
        box->hide();
    }
    connect(searchPanel_, &CombinationPanel::closeRequested, this, &MainWindow::closeSearchPanel);

    // The analysis window follows the panel's last search and points back into its list.
    analysisWindow_ = new AnalysisWindow(feedback_, this);
    analysisWindow_->setWindowIcon(volnoris::windowIcon());
    connect(searchPanel_, &CombinationPanel::searchFinished, analysisWindow_, [this] {
        analysisWindow_->setSearchTexts(searchPanel_->searchedTexts());
        analysisWindow_->setSearch(searchPanel_->search());
    });
    connect(analysisWindow_, &AnalysisWindow::lineRequested, searchPanel_,
            &CombinationPanel::selectLine);
    connect(searchPanel_, &CombinationPanel::analysisRequested, this, &MainWindow::analysisClick);
    // The RF tools' window: its check mark follows it, closed by its own box too.
    rfToolsWindow_ = new RfToolsWindow(feedback_, this);
    rfToolsWindow_->setWindowIcon(volnoris::windowIcon());
    connect(rfToolsWindow_, &RfToolsWindow::shownChanged, rfToolsAction_, &QAction::setChecked);
    searchPanel_->listActions()->setScopeSource([this] { return analysisWindow_->exportScope(); });
    connect(analysisWindow_, &AnalysisWindow::exportScopeChanged, searchPanel_->listActions(),
            &ListActions::scopeChanged);

    setupActions_ = new SetupActions(feedback_, *searchPanel_, *analysisWindow_, this);
    connect(openSetupAction_, &QAction::triggered, setupActions_, &SetupActions::open);
    connect(saveSetupAction_, &QAction::triggered, setupActions_, &SetupActions::save);
    connect(setupActions_, &SetupActions::opened, this, &MainWindow::showSearchPanel);
}

void MainWindow::fitToScreen() {
    QScreen* screen = this->screen();
    if (screen == nullptr) {
        return;
    }
    const QRect available = screen->availableGeometry();
    const QRect frame = frameGeometry();
    const QSize frameExtra = frame.size() - size();
    const QSize designed(kClientSize.width(),
                         kClientSize.height() + menuBar()->sizeHint().height());
    resize(designed.boundedTo(available.size() - frameExtra));
    // Centred, but never above or left of the available area: the menu bar stays on it.
    move(centredWithin(available, size() + frameExtra));
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The frame's size is known once the window exists: fit again with it, once.
    if (!fittedToScreen_) {
        fittedToScreen_ = true;
        fitToScreen();
    }
}

QPoint MainWindow::centredPosition(QSize boxSize) const {
    const QRect outer = frameGeometry();
    const float top = (static_cast<float>(outer.height() * kTwipsPerPixel) -
                       static_cast<float>(boxSize.height() * kTwipsPerPixel)) /
                      2.0f;
    const float left = (static_cast<float>(outer.width() * kTwipsPerPixel) -
                        static_cast<float>(boxSize.width() * kTwipsPerPixel)) /
                       2.0f;
    return {twipsToNearestPixel(left), twipsToNearestPixel(top)};
}

void MainWindow::centre(QWidget* box) const {
    const QPoint centred = centredPosition(box->size());
    box->move(std::max(0, centred.x()), std::max(0, centred.y()));
}

void MainWindow::fitClientArea() {
    QRect needed(QPoint(0, 0), kClientSize);
    for (QWidget* box : {calculatorBackdrop_, static_cast<QWidget*>(calculatorPanel_),
                         searchBackdrop_, static_cast<QWidget*>(searchPanel_)}) {
        if (!box->isHidden()) {
            needed |= box->geometry();
        }
    }
    client_->setMinimumSize(needed.size());
}

void MainWindow::calculatorClick() {
    // The action has already flipped its own check mark; the panel decides it.
    if (!calculatorPanel_->isHidden()) {
        calculatorPanel_->hide();
        calculatorBackdrop_->hide();
        calculatorAction_->setChecked(false);
        fitClientArea();
        return;
    }
    centre(calculatorPanel_);
    centre(calculatorBackdrop_);
    calculatorPanel_->show();
    calculatorBackdrop_->show();
    calculatorAction_->setChecked(true);
    fitClientArea();
    calculatorPanel_->focusInput();
}

void MainWindow::showSearchPanel() {
    if (!searchPanel_->isHidden()) {
        return;
    }
    searchBackdrop_->show();
    centre(searchBackdrop_);
    searchPanel_->show();
    centre(searchPanel_);
    searchAction_->setChecked(true);
    fitClientArea();
}

void MainWindow::searchClick() {
    if (searchPanel_->isHidden()) {
        showSearchPanel();
        return;
    }
    searchBackdrop_->hide();
    searchPanel_->hide();
    searchAction_->setChecked(false);
    fitClientArea();
}

void MainWindow::closeSearchPanel() {
    // The search action's check mark stays: the panel is hidden but still checked.
    searchPanel_->hide();
    searchBackdrop_->hide();
    fitClientArea();
}

void MainWindow::exitClick() {
    const UserFeedback::Answer answer = feedback_.showMessage(
        {tr(" Конец работы с программой? "), tr(" = Vevozid AV uvizedivor и Волнорис =   "),
         UserFeedback::Icon::Question, UserFeedback::Buttons::OkCancel});
    if (answer == UserFeedback::Answer::Ok) {
        feedback_.endProgram();
    }
}

void MainWindow::analysisClick() {
    analysisWindow_->show();
    analysisWindow_->raise();
    analysisWindow_->activateWindow();
}

void MainWindow::rfToolsClick() {
    // The action has already flipped its own check mark; the window decides it.
    if (rfToolsWindow_->isVisible()) {
        rfToolsWindow_->hide();
        return;
    }
    rfToolsWindow_->show();
    rfToolsWindow_->raise();
    rfToolsWindow_->activateWindow();
    rfToolsAction_->setChecked(true);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    feedback_.endProgram();
}

}  // namespace volnoris
