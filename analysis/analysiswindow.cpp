/*
 * Builds the analysis window and keeps its views, fields and mixer table in step with one shared
 * search. setSearch() stores a search and announces it, while the order, the threshold and the
 * check box raise signals of their own. Listeners then read the current values through getters
 * that parse the fields on each call. exportScope() joins these values with the summary's count
 * for the export. The mixer table is made on first request, so the getters that rely on it also
 * cover the time before it exists.
 */
#include "analysis/analysiswindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <algorithm>

#include "analysis/mixertablewindow.h"
#include "analysis/profileview.h"
#include "analysis/reportaction.h"
#include "analysis/spurchartview.h"
#include "analysis/spurmapview.h"
#include "analysis/summarymodel.h"
#include "analysis/summaryview.h"
#include "analysis/windowsview.h"
#include "combination/engine/spurcriterion.h"
#include "combination/setup/searchsetup.h"
#include "common/core/numbertext.h"
#include "common/core/userfeedback.h"
#include "common/widgets/screenfit.h"

namespace volnoris {
namespace {

constexpr int kTabFrame = 4;  // the tab pane's border and its room, each side
const QColor kQuietText(0x66, 0x66, 0x66);

}  // namespace

// The feedback object is held by reference and must outlive the window. The cache is made before
// the body runs, because the summary's model receives it there.
AnalysisWindow::AnalysisWindow(UserFeedback& feedback, QWidget* parent)
    : QWidget(parent, Qt::Window),
      feedback_(feedback),
      leftOutCache_(std::make_shared<combination::LeftOutCache>()) {
    setObjectName(QStringLiteral("AnalysisWindow"));
    setWindowTitle(tr("Анализ результатов"));
    setAccessibleName(windowTitle());
    resize(900, 600);
    // Greyed and placeholder texts stay readable: 4.5 : 1 and more on the window's faces.
    QPalette greys = palette();
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        greys.setColor(QPalette::Disabled, role, kQuietText);
    }
    // Without a colour group the colour goes to all groups, since a placeholder shows in enabled
    // fields too; the loop above touches the disabled group alone.
    greys.setColor(QPalette::PlaceholderText, kQuietText);
    setPalette(greys);

    auto* caption = new QLabel(tr("Макс. порядок:"), this);
    maxOrderField_ = new QLineEdit(this);
    maxOrderField_->setObjectName(QStringLiteral("MaxOrder"));
    maxOrderField_->setAccessibleName(tr("Макс. порядок"));
    maxOrderField_->setPlaceholderText(tr("все"));
    caption->setBuddy(maxOrderField_);
    // textChanged also fires for setText(), so a text restored through setMaxOrderText() reaches
    // the views just like typing, provided it differs from the old one.
    connect(maxOrderField_, &QLineEdit::textChanged, this, &AnalysisWindow::maxOrderChanged);

    auto* thresholdCaption = new QLabel(tr("Порог, дБн:"), this);
    thresholdField_ = new QLineEdit(this);
    thresholdField_->setObjectName(QStringLiteral("Threshold"));
    thresholdField_->setAccessibleName(tr("Порог, дБн"));
    thresholdField_->setPlaceholderText(tr("все"));
    thresholdCaption->setBuddy(thresholdField_);
    connect(thresholdField_, &QLineEdit::textChanged, this, &AnalysisWindow::levelsChanged);
    // The export scope holds the level model and the threshold, so it is out of date as soon as
    // either changes.
    connect(this, &AnalysisWindow::levelsChanged, this, &AnalysisWindow::exportScopeChanged);
    auto* tableButton = new QPushButton(tr("Таблица смесителя…"), this);
    tableButton->setObjectName(QStringLiteral("MixerTable"));
    tableButton->setAccessibleName(tr("Таблица смесителя"));
    connect(tableButton, &QPushButton::clicked, this, &AnalysisWindow::showMixerTable);

    allProducts_ = new QCheckBox(tr("Все продукты"), this);
    allProducts_->setObjectName(QStringLiteral("AllProducts"));
    allProducts_->setAccessibleName(tr("Все продукты"));
    allProducts_->setToolTip(
        tr("Также гармоники одного входа и продукты 2-го порядка, кроме полезного"));
    connect(allProducts_, &QCheckBox::toggled, this, &AnalysisWindow::allProductsChanged);
    // Levels and search both feed allProductsChanged, so a listener to that one signal also hears
    // of a new model, threshold or search, even when the box itself was not touched.
    connect(this, &AnalysisWindow::levelsChanged, this, &AnalysisWindow::allProductsChanged);
    connect(this, &AnalysisWindow::searchChanged, this, &AnalysisWindow::allProductsChanged);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("AnalysisTabs"));
    tabs_->setAccessibleName(tr("Виды анализа"));

    orderLines_ = new QLabel(this);
    orderLines_->setObjectName(QStringLiteral("MaxOrderLines"));

    copyCommand_ = new QPushButton(tr("Копировать как команду"), this);
    copyCommand_->setObjectName(QStringLiteral("CopyCommand"));
    copyCommand_->setAccessibleName(copyCommand_->text());
    // There is no search yet; setSearch() enables this button and the report button together.
    copyCommand_->setEnabled(false);
    connect(copyCommand_, &QPushButton::clicked, this, &AnalysisWindow::copyCommand);

    report_ = new ReportAction(feedback_, *this);
    reportButton_ = new QPushButton(tr("Отчёт PDF…"), this);
    reportButton_->setObjectName(QStringLiteral("ReportPdf"));
    reportButton_->setAccessibleName(tr("Отчёт PDF"));
    reportButton_->setEnabled(false);
    connect(reportButton_, &QPushButton::clicked, report_, &ReportAction::start);

    auto* layout = new QGridLayout(this);
    layout->addWidget(caption, 0, 0);
    layout->addWidget(maxOrderField_, 0, 1);
    layout->addWidget(orderLines_, 0, 2);
    layout->addWidget(copyCommand_, 0, 3);
    layout->addWidget(reportButton_, 0, 4);
    // The count label's column takes the spare width, which keeps the two buttons at the right
    // edge.
    layout->setColumnStretch(2, 1);
    layout->addWidget(tabs_, 1, 0, 1, 5);
    // Below the views it changes: beside the tabs there is no room on a small screen.
    layout->addWidget(allProducts_, 2, 0, 1, 5);
    // The level criteria beside the tabs: the threshold and the table it works with.
    auto* levels = new QWidget(tabs_);
    auto* levelsRow = new QHBoxLayout(levels);
    levelsRow->setContentsMargins(0, 0, 0, 0);
    // Adding the caption, the field and the button to this row moves them from the window to the
    // corner widget as their parent.
    levelsRow->addWidget(thresholdCaption);
    levelsRow->addWidget(thresholdField_);
    levelsRow->addWidget(tableButton);
    // The limit is twice the width of a sample level: if "-000.0" measures 40 pixels, the field
    // grows to 80 at most and leaves the rest to the tab bar.
    thresholdField_->setMaximumWidth(
        thresholdField_->fontMetrics().horizontalAdvance(QStringLiteral("-000.0")) * 2);
    tabs_->setCornerWidget(levels, Qt::TopRightCorner);

    // The views receive *this while the constructor still runs, so the fields that maxOrder(),
    // threshold() and allProducts() read must exist by now.
    summary_ = new SummaryView(*this, feedback_);
    summary_->model()->setLeftOutCache(leftOutCache_);
    tabs_->addTab(summary_, tr("Сводка по парам"));
    auto* map = new SpurMapView(*this, feedback_);
    auto* chart = new SpurChartView(*this, feedback_);
    tabs_->addTab(map, tr("Карта F1 × F2"));
    tabs_->addTab(chart, tr("Fвых(F1)"));
    windows_ = new WindowsView(*this, feedback_);
    tabs_->addTab(windows_, tr("Окна без помех"));
    // A new result of the windows view repaints the map's plot. The map is also the connection's
    // context, so the lambda cannot run after the map is gone.
    connect(windows_, &WindowsView::resultChanged, map, [map] { map->plot()->update(); });
    connect(summary_, &SummaryView::lineRequested, this, &AnalysisWindow::lineRequested);
    // The casts give the list a single element type. The profile belongs to the windows view, but
    // its line requests leave by the same signal as those of the map and the chart.
    for (RasterView* view : {static_cast<RasterView*>(map), static_cast<RasterView*>(chart),
                             static_cast<RasterView*>(windows_->profile())}) {
        connect(view, &RasterView::lineRequested, this, &AnalysisWindow::lineRequested);
    }
    // The label's text doubles as its accessible name, so both change together. The export is told
    // here because its scope includes the line count.
    connect(summary_, &SummaryView::orderLinesChanged, this, [this](const QString& text) {
        orderLines_->setText(text);
        orderLines_->setAccessibleName(text);
        emit exportScopeChanged();
    });
}

ExportScope AnalysisWindow::exportScope() {
    // The lines up to the order are the summary's count: the export may be the first to ask.
    if (maxOrder()) {
        summary_->count();
    }
    // The scope takes the count as it stands now, so count() has to come first. The last three
    // members start empty and are filled below as far as the data allows.
    ExportScope scope{maxOrder(), summary_->linesUpToMaxOrder(), summary_->chosenPairs(), {}, {},
                      {}};
    const std::optional<combination::LevelModel> model = levels();
    scope.levels = model;
    // All three are needed: the search and the model are dereferenced next, and without a
    // threshold there is nothing to select by. Otherwise the threshold and its ranges both stay
    // unset, while the levels are passed on even without a search.
    if (search_ && model && threshold()) {
        const combination::PairLevels pairLevels(*search_, *model);
        scope.threshold = threshold();
        // The criterion carries the order limit along with the threshold, so the ranges depend on
        // both fields.
        scope.atThreshold =
            combination::admittedRanges(*search_, pairLevels, {maxOrder(), threshold()});
    }
    return scope;
}

// The counterpart of showEvent(), which sets the summary and the windows view to work again.
void AnalysisWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
}

// Qt also sends this event when a minimised window is restored, so the count and the follow-up can
// run many times, whereas the fitting below runs once and later respects the size the user chose.
void AnalysisWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    summary_->count();
    windows_->follow();
    // The first time it opens: no larger than the screen, and centred on it.
    QScreen* screen = this->screen();
    // With no screen the flag stays false, so the next show tries again.
    if (fittedToScreen_ || screen == nullptr) {
        return;
    }
    fittedToScreen_ = true;
    const QRect available = screen->availableGeometry();
    // The size of the title bar and borders: a 900 × 600 window in a 902 × 632 frame gives 2 × 32.
    // It is taken off the screen's room before resizing and added again for centring.
    const QSize frameExtra = frameGeometry().size() - size();
    // Wide enough for every column of the summary, which its tab page holds inside the
    // window's margins and the tab frame.
    const QMargins margins = layout()->contentsMargins();
    const int around = margins.left() + margins.right() + 2 * kTabFrame;
    // The window only widens here: with 9-pixel margins, around is 9 + 9 + 8 = 26, so a summary
    // needing 980 asks for 1006, while one needing 700 leaves a width of 900 alone.
    const int wanted = std::max(width(), summary_->fittingWidth() + around);
    resize(QSize(wanted, height()).boundedTo(available.size() - frameExtra));
    // size() is read again, as the resize may have been held to the screen or to the layout's
    // minimum.
    move(centredWithin(available, size() + frameExtra));
}

// Shares ownership of the search; null is allowed and disables both buttons. The signal comes
// last, so listeners find the new search, band and button states already in place.
void AnalysisWindow::setSearch(std::shared_ptr<const combination::CombinationSearch> search) {
    search_ = std::move(search);
    // While a search runs the last one's band still holds.
    if (search_) {
        const combination::SearchParameters& p = search_->parameters();
        bandWanted_ = combination::defaultWanted(p.freq1Min, p.freq1Max, p.freq2Min, p.freq2Max,
                                                 p.foutMin, p.foutMax);
        // A table made later gets the band from mixerTable() instead.
        if (mixerTable_ != nullptr) {
            mixerTable_->setBandWanted(bandWanted_);
        }
    }
    copyCommand_->setEnabled(search_ != nullptr);
    reportButton_->setEnabled(search_ != nullptr);
    emit searchChanged();
}

QString AnalysisWindow::maxOrderText() const {
    return maxOrderField_->text();
}

void AnalysisWindow::setMaxOrderText(const QString& text) {
    maxOrderField_->setText(text);
}

void AnalysisWindow::copyCommand() {
    // The slot is public and can be called without the button, so its disabled state is not enough
    // to rule out a null search.
    if (search_) {
        feedback_.setClipboardText(combination::spursCommand(search_->parameters(), maxOrder()));
    }
}

void AnalysisWindow::showMixerTable() {
    MixerTableWindow* table = mixerTable();
    table->show();
    table->raise();
    table->activateWindow();
}

// Makes the table once and returns the same one afterwards. The band is set before the connection
// is made, so this first setting raises no levelsChanged.
MixerTableWindow* AnalysisWindow::mixerTable() {
    if (mixerTable_ == nullptr) {
        mixerTable_ = new MixerTableWindow(feedback_, this);
        mixerTable_->setBandWanted(bandWanted_);
        connect(mixerTable_, &MixerTableWindow::modelChanged, this, &AnalysisWindow::levelsChanged);
    }
    return mixerTable_;
}

bool AnalysisWindow::allProducts() const {
    return allProducts_->isChecked();
}

void AnalysisWindow::setAllProducts(bool on) {
    allProducts_->setChecked(on);
}

// Unlike levels(), this gives a model in every case: the table's fields once the table exists,
// otherwise a default model with the band's wanted product.
combination::LevelModel AnalysisWindow::productRoles() const {
    if (mixerTable_ != nullptr) {
        return mixerTable_->fieldsModel();
    }
    combination::LevelModel roles;
    roles.wanted = bandWanted_;
    return roles;
}

std::optional<combination::LevelModel> AnalysisWindow::levels() const {
    return mixerTable_ != nullptr ? mixerTable_->model() : std::nullopt;
}

QString AnalysisWindow::thresholdText() const {
    return thresholdField_->text();
}

void AnalysisWindow::setThresholdText(const QString& text) {
    thresholdField_->setText(text);
}

std::optional<combination::SearchSetup::Levels> AnalysisWindow::setupLevels() const {
    return mixerTable_ != nullptr ? mixerTable_->setupLevels() : std::nullopt;
}

// Parsed anew on each call and, unlike the order, not trimmed here.
std::optional<double> AnalysisWindow::threshold() const {
    return StrictNumber(thresholdField_->text());
}

// Text that does not convert to a 32-bit integer counts as no limit, just like an empty field, so
// a half-typed entry shows every order.
std::optional<int> AnalysisWindow::maxOrder() const {
    const QString text = maxOrderField_->text().trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<std::int32_t> order = ToInt32(ValueOfText(text));
    if (!order) {
        return std::nullopt;
    }
    return *order;
}

}  // namespace volnoris
