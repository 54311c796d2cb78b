/*
 * Shows the summary of harmonic pairs as a table with a status line and keeps both in step with
 * the analysis window. The window's signals pass the search, highest order, levels and product
 * roles to the SummaryModel, which counts pairs and answers through countChanged; showCount() then
 * rebuilds the texts from the current state. The number of lines at a threshold takes another
 * path: countAtThreshold() hands it to a LatestWork and stores the answer in linesAtThreshold_.
 * Activating a row ends in lineRequested, or in a beep or a message when the list cannot show that
 * pair's line.
 */
#include "analysis/summaryview.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "analysis/analysiswindow.h"
#include "analysis/latestwork.h"
#include "analysis/summarymodel.h"
#include "combination/engine/spurcriterion.h"
#include "combination/panel/combinationmodel.h"
#include "common/core/numbertext.h"
#include "common/core/userfeedback.h"

namespace volnoris {

SummaryView::SummaryView(AnalysisWindow& window, UserFeedback& feedback)
    : window_(window), feedback_(feedback) {
    setObjectName(QStringLiteral("SummaryView"));
    setAccessibleName(tr("Сводка по парам"));
    model_ = new SummaryModel(this);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("SummaryStatus"));
    status_->setWordWrap(true);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("Summary"));
    table_->setAccessibleName(tr("Сводка по гармоническим парам"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSortingEnabled(true);
    table_->sortByColumn(SummaryModel::Order, Qt::AscendingOrder);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(table_);

    thresholdWork_ = new LatestWork(this);
    // Connected before countAtThreshold() because Qt calls slots in the order of connection: on a
    // new search the model already holds it when countAtThreshold() calls showCount(), which reads
    // the model.
    connect(&window_, &AnalysisWindow::searchChanged, this, &SummaryView::followSearch);
    // The number of admitted lines depends on the search, the order, and the levels with their
    // threshold, so a change of each starts that count afresh.
    for (const auto changed : {&AnalysisWindow::searchChanged, &AnalysisWindow::maxOrderChanged,
                               &AnalysisWindow::levelsChanged}) {
        connect(&window_, changed, this, &SummaryView::countAtThreshold);
    }
    connect(&window_, &AnalysisWindow::closed, model_, &SummaryModel::stopCounting);
    connect(&window_, &AnalysisWindow::maxOrderChanged, this,
            [this] { model_->setMaxOrder(window_.maxOrder()); });
    connect(&window_, &AnalysisWindow::levelsChanged, this,
            [this] { model_->setLevels(window_.levels(), window_.threshold()); });
    // The model gets the window's product roles while «Все продукты» is on, and nullopt once it is
    // off.
    connect(&window_, &AnalysisWindow::allProductsChanged, this, [this] {
        model_->setAllProducts(window_.allProducts() ? std::optional(window_.productRoles())
                                                     : std::nullopt);
    });
    connect(model_, &SummaryModel::countChanged, this, &SummaryView::showCount);
    connect(table_, &QAbstractItemView::activated, this, &SummaryView::jumpTo);
    // Fills the status line at once. The orderLinesChanged emitted here reaches nobody, since no
    // one can connect to the view before its constructor ends.
    showCount();
}

// Opening the tab starts the count that followSearch() left undone while the window was hidden.
void SummaryView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    model_->count();
}

// A new search empties the table; it is counted at once while the window is open,
// whichever tab it shows, and otherwise when it next opens or the export needs it.
void SummaryView::followSearch() {
    model_->setSearch(window_.search());
    model_->setMaxOrder(window_.maxOrder());
    if (window_.isVisible()) {
        model_->count();
    }
}

void SummaryView::count() {
    model_->count();
}

// Passes the window's order instead of relying on the one the model holds: on maxOrderChanged
// countAtThreshold() runs before the slot that updates the model.
std::optional<std::int64_t> SummaryView::linesUpToMaxOrder() const {
    return model_->linesUpToOrder(window_.maxOrder());
}

int SummaryView::fittingWidth() const {
    // Typical widest values: harmonics and orders of five digits, a twelve-digit count of
    // lines, frequencies of millions of MHz to the kHz.
    static const std::array<const char16_t*, SummaryModel::ColumnCount> kWidest = {
        u"-00000",       u"-00000",      u"00000",       u"000000000000", u"-0000000.000",
        u"-0000000.000", u"0000000.000", u"0000000.000", u"0000000.000",  u"0000000.000"};
    const QHeaderView* header = table_->horizontalHeader();
    const QFontMetrics metrics(table_->font());
    const int padding =
        2 * table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) +
        metrics.horizontalAdvance(u' ') * 2;
    // The frame and a vertical scroll bar are reserved even when the bar is not shown, so its
    // appearance does not cut the last column.
    int width = 2 * table_->frameWidth() +
                table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table_);
    // Column n is measured with entry n of kWidest, so the samples keep the order of the
    // SummaryModel columns. A column added there without a sample here would compile and leave a
    // null entry.
    for (int column = 0; column < SummaryModel::ColumnCount; ++column) {
        const int value = metrics.horizontalAdvance(
                              QString::fromUtf16(kWidest[static_cast<std::size_t>(column)])) +
                          padding;
        // The hint covers the header, the sample covers typical values while the table is still
        // empty, and the current size covers contents wider than the sample.
        width += std::max({header->sectionSizeHint(column), value, header->sectionSize(column)});
    }
    const QMargins margins = layout()->contentsMargins();
    return width + margins.left() + margins.right();
}

// Products left out of the list can be selected like other rows but have no lines there, so they
// are passed over: rows 3 to 5 selected with row 4 left out give two spans.
std::vector<combination::PairSpan> SummaryView::chosenPairs() const {
    std::vector<combination::PairSpan> pairs;
    for (const QItemSelectionRange& range : table_->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (!model_->isLeftOut(row)) {  // the list holds none of their lines
                pairs.push_back(model_->pairAt(row).span);
            }
        }
    }
    return pairs;
}

void SummaryView::countAtThreshold() {
    // The old number belongs to the old conditions; without it showCount() says that the lines are
    // still being counted.
    linesAtThreshold_.reset();
    const std::shared_ptr<const combination::CombinationSearch> search = window_.search();
    const std::optional<combination::LevelModel> model = window_.levels();
    const std::optional<double> threshold = window_.threshold();
    // Without a search, levels or a threshold there is nothing to compare with a limit. A count
    // still running is cancelled so that it cannot fill linesAtThreshold_ later.
    if (!search || !model || !threshold) {
        thresholdWork_->cancel();
        showCount();
        return;
    }
    const combination::SpurCriterion criterion{window_.maxOrder(), threshold};
    // Both functions below share this slot: the work writes it and the ending reads it. It stays
    // empty when countAdmitted gives no number. The captured search keeps its data alive if the
    // window moves on to another one.
    auto lines = std::make_shared<std::optional<std::int64_t>>();
    thresholdWork_->request(
        [search, model, criterion, lines](BackgroundTask::Control& control) {
            const combination::PairLevels levels(*search, *model);
            if (const auto count =
                    combination::countAdmitted(*search, &levels, criterion, &control.stopFlag())) {
                *lines = count->lines;
            }
        },
        [this, lines](BackgroundTask::Ending ending) {
            if (ending == BackgroundTask::Ending::Returned && *lines) {
                linesAtThreshold_ = *lines;
                showCount();
            }
        });
    showCount();
}

void SummaryView::showCount() {
    if (!window_.search()) {
        emit orderLinesChanged({});
        status_->setText(tr("Нет результатов поиска."));
        return;
    }
    const std::optional<int> maxOrder = window_.maxOrder();
    // A threshold means nothing without levels, so it is dropped here by the same condition as in
    // countAtThreshold(); the text then falls back to the lines up to the order.
    const std::optional<double> threshold = window_.levels() ? window_.threshold() : std::nullopt;
    const std::optional<std::int64_t> lines = threshold ? linesAtThreshold_ : linesUpToMaxOrder();
    const QString count = lines ? NumberText(*lines) : tr("подсчитываются…");
    if (threshold) {
        emit orderLinesChanged(
            maxOrder ? tr("Строк до порядка %1 не ниже %2 дБн: %3")
                           .arg(NumberText(*maxOrder), NumberText(*threshold), count)
                     : tr("Строк не ниже %1 дБн: %2").arg(NumberText(*threshold), count));
    } else {
        emit orderLinesChanged(maxOrder
                                   ? tr("Строк до порядка %1: %2").arg(NumberText(*maxOrder), count)
                                   : tr("Строк всего: %1").arg(count));
    }
    const std::int64_t counted = model_->pairsCounted();
    QString text =
        model_->isCounted()
            ? tr("Пар с компонентами: %1.").arg(NumberText(counted))
            : tr("Идёт подсчёт пар (%1 %), найдено %2…")
                  .arg(NumberText(static_cast<std::int64_t>(100.0 * model_->countedShare())),
                       NumberText(counted));
    // Rows include the left-out products while pairsCounted() is compared without them. With 120
    // rows, 20 of them left out, and 150 pairs counted, the text adds that 100 are shown.
    const auto shownRows = static_cast<std::int64_t>(model_->rowCount() - model_->leftOutShown());
    if (shownRows < counted) {
        text += tr(" Показаны %1").arg(NumberText(shownRows));
        if (maxOrder) {
            text += tr(" до порядка %1").arg(NumberText(*maxOrder));
        }
        // Rows can be fewer for two reasons, the order and the model's storage limit; the second
        // is named once the limit has been reached.
        if (model_->pairsStored() >= SummaryModel::kStoredPairsMax) {
            text += tr(", из них не больше %1 пар низших порядков")
                        .arg(NumberText(static_cast<std::int64_t>(SummaryModel::kStoredPairsMax)));
        }
        text += u'.';
    }
    if (model_->allProducts()) {
        text +=
            u' ' + (model_->leftOutReady()
                        ? tr("Вне списка панели: %1 пар (гармоники одного входа и продукты "
                             "2-го порядка).")
                              .arg(NumberText(static_cast<std::int64_t>(model_->leftOutShown())))
                        : tr("Продукты вне списка панели подсчитываются…"));
    }
    status_->setText(text);
    status_->setAccessibleName(text);
}

void SummaryView::jumpTo(const QModelIndex& index) {
    if (!index.isValid()) {
        return;
    }
    if (model_->isLeftOut(index.row())) {
        feedback_.beep();  // a product the list does not hold
        return;
    }
    const std::int64_t line = model_->pairAt(index.row()).span.firstLine;
    // The list holds the first kShownLinesMax lines, counted from 0, so a pair whose first line
    // equals the limit is already outside it.
    if (line >= CombinationListModel::kShownLinesMax) {
        feedback_.showMessage(
            {tr("Первая строка этой пары — строка %1, а в списке показаны только "
                "первые %2 строк.")
                 .arg(NumberText(line), NumberText(CombinationListModel::kShownLinesMax)),
             applicationTitle(), UserFeedback::Icon::None, UserFeedback::Buttons::Ok});
        return;
    }
    emit lineRequested(line);
}

}  // namespace volnoris
