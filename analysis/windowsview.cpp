/*
 * Finds the ranges of tuning settings that no combination product blocks, lists them in a table
 * and marks them on a profile. request() turns the controls and the state of the analysis window
 * into a WindowsRequest, recompute() runs it through a LatestWork, and deliver() passes the result
 * to the table, the profile and the listeners of resultChanged. A valid request also goes into
 * kind_, which the ProfileView reads, so controlsChanged() renews kind_ before it restarts the
 * windows. stale_ records a change that came while the window was hidden or the tab unopened;
 * showEvent() and follow() catch up on it.
 */
#include "analysis/windowsview.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "analysis/analysiswindow.h"
#include "analysis/latestwork.h"
#include "analysis/profileview.h"
#include "analysis/spurmapview.h"
#include "common/core/filewriter.h"
#include "common/core/numbertext.h"
#include "common/core/userfeedback.h"

namespace volnoris {

using namespace combination;

namespace {

// Cells display formatted text, which would sort "10" before "9", so the model sorts by a number
// kept under this role.
constexpr int kSortRole = Qt::UserRole + 1;
constexpr int kWindowRole = Qt::UserRole + 2;  // the window's index in the result

// Takes whole kHz and shows MHz: 70200 becomes 70.2.
QString megaHertz(std::int64_t kHz) {
    return NumberText(static_cast<double>(kHz) / 1000.0);
}

// The cell has no owner until appendRow() gives it to the model. The key is a double, which holds
// whole kHz and point counts exactly up to 2^53.
QStandardItem* item(const QString& text, double sortKey) {
    auto* cell = new QStandardItem(text);
    cell->setData(sortKey, kSortRole);
    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return cell;
}

// "-8, 9 (17)": the pair and its order, or the end of the sweep; a product the search leaves
// out with its mark under the roles of «Все продукты» ("0, 1 (1), гармоника гетеродина").
QStandardItem* blockerItem(const std::optional<Blocker>& b, const LevelModel* allProducts) {
    // The key -1 keeps the ends of the grid together, ahead of the real orders in an ascending
    // sort.
    if (!b) {
        return item(QCoreApplication::translate("volnoris::WindowsView", "край сетки"), -1);
    }
    const QString pair =
        QStringLiteral("%1, %2 (%3)")
            .arg(NumberText(b->harm1), NumberText(b->harm2), NumberText(b->order()));
    const ProductMark mark = blockerMark(*b, allProducts);
    // The mark changes the text alone; with or without it the cell sorts by the order of the
    // product.
    if (mark == ProductMark::None) {
        return item(pair, b->order());
    }
    return item(QCoreApplication::translate("volnoris::WindowsView", "%1, %2")
                    .arg(pair, productMarkText(mark)),
                b->order());
}

QLineEdit* field(QWidget* parent, const QString& name, const QString& accessible,
                 const QString& text) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setAccessibleName(accessible);
    return edit;
}

// The index is set before the constructor connects any signal, so the starting choice does not set
// off a recomputation.
QComboBox* choice(QWidget* parent, const QString& name, const QString& accessible,
                  const QStringList& items, int current) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessible);
    box->addItems(items);
    box->setCurrentIndex(current);
    return box;
}

}  // namespace

// The order of construction matters: request() reads the four controls, and controlsChanged() uses
// the labels, profile_ and work_, so these exist before the signals are connected and before the
// first call at the end.
WindowsView::WindowsView(AnalysisWindow& window, UserFeedback& feedback)
    : window_(window), feedback_(feedback) {
    setObjectName(QStringLiteral("WindowsView"));
    setAccessibleName(tr("Окна без помех"));
    // Has no parent until the scroll area takes it. The controls are created under this view and
    // move to the content widget when its layout receives them.
    auto* content = new QWidget;
    tuned_ = choice(this, QStringLiteral("WindowsTuned"), tr("Настраиваемый вход"),
                    {QStringLiteral("F1"), QStringLiteral("F2")}, 1);
    mode_ = choice(this, QStringLiteral("WindowsOther"), tr("Другой вход"),
                   {tr("весь диапазон"), tr("связан")}, 0);
    offset_ =
        field(this, QStringLiteral("WindowsOffset"), tr("Смещение, МГц"), QStringLiteral("70"));
    width_ = field(this, QStringLiteral("WindowsWidth"), tr("Полоса, МГц"), QStringLiteral("0.2"));
    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("WindowsError"));
    error_->setStyleSheet(QStringLiteral("color: #a00000;"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("WindowsStatus"));
    best_ = new QPushButton(this);
    best_->setObjectName(QStringLiteral("WindowsBestOrder"));
    best_->setAccessibleName(tr("Показать окна лучшего порядка"));
    best_->hide();
    save_ = new QPushButton(tr("Сохранить таблицу…"), this);
    save_->setObjectName(QStringLiteral("WindowsSave"));
    save_->setAccessibleName(tr("Сохранить таблицу"));
    save_->setEnabled(false);
    stop_ = new QPushButton(tr("Остановить"), this);
    stop_->setObjectName(QStringLiteral("WindowsStop"));
    stop_->setAccessibleName(tr("Остановить расчёт окон"));
    stop_->hide();
    progress_ = new QTimer(this);
    // The progress is polled five times a second while the work runs, so the worker never touches
    // the label itself.
    progress_->setInterval(200);
    connect(progress_, &QTimer::timeout, this, &WindowsView::showProgress);

    model_ = new QStandardItemModel(0, Columns, this);
    model_->setHorizontalHeaderLabels(
        {tr("от, МГц"), tr("до, МГц"), tr("точек"), tr("ширина, МГц"), tr("слева"), tr("справа")});
    model_->setSortRole(kSortRole);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("WindowsTable"));
    table_->setAccessibleName(tr("Окна без помех"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSortingEnabled(true);
    // Widest windows first. The choice lives in the header's sort indicator, from which
    // fillTable() takes it again for each new result.
    table_->sortByColumn(Width, Qt::DescendingOrder);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    // request() can be dereferenced unchecked here because the mode starts at "весь диапазон",
    // where it returns before reading the offset and width. Starting in the linked mode would need
    // a check. The request is set before the profile is given kind_.
    kind_.setRequest(*request());
    profile_ = new ProfileView(window_, feedback_, kind_, this);
    work_ = new LatestWork(this);

    auto* controls = new QGridLayout;
    // Puts the label and its field in neighbouring columns, so the second pair of captions begins
    // at column 2.
    const auto caption = [&](const QString& text, QWidget* buddy, int row, int column) {
        auto* label = new QLabel(text, this);
        label->setBuddy(buddy);
        controls->addWidget(label, row, column);
        controls->addWidget(buddy, row, column + 1);
    };
    caption(tr("Настраиваемый вход:"), tuned_, 0, 0);
    caption(tr("Другой вход:"), mode_, 1, 0);
    caption(tr("Смещение, МГц:"), offset_, 0, 2);
    caption(tr("Полоса, МГц:"), width_, 1, 2);
    // Column 4 holds nothing and takes the spare width, which keeps the controls together on the
    // left.
    controls->setColumnStretch(4, 1);
    status_->setWordWrap(true);
    error_->setWordWrap(true);
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(status_, 1);
    statusRow->addWidget(stop_);
    statusRow->addWidget(best_);
    statusRow->addWidget(save_);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(table_);
    splitter->addWidget(profile_);
    splitter->setStretchFactor(1, 2);
    // On a small screen the tab scrolls rather than widen the window.
    auto* layout = new QVBoxLayout(content);
    layout->addLayout(controls);
    layout->addWidget(error_);
    layout->addLayout(statusRow);
    layout->addWidget(splitter, 1);
    // With a resizable content widget the scroll bars appear once the tab is smaller than this;
    // above it the content grows with the tab.
    content->setMinimumSize(480, 420);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setObjectName(QStringLiteral("WindowsScroll"));
    scroll->setAccessibleName(accessibleName());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    connect(tuned_, &QComboBox::currentIndexChanged, this, &WindowsView::controlsChanged);
    connect(mode_, &QComboBox::currentIndexChanged, this, &WindowsView::controlsChanged);
    connect(offset_, &QLineEdit::textChanged, this, &WindowsView::controlsChanged);
    connect(width_, &QLineEdit::textChanged, this, &WindowsView::controlsChanged);
    connect(&window_, &AnalysisWindow::searchChanged, this, &WindowsView::recompute);
    connect(&window_, &AnalysisWindow::maxOrderChanged, this, &WindowsView::recompute);
    connect(&window_, &AnalysisWindow::levelsChanged, this, &WindowsView::controlsChanged);
    // It also follows the search and the levels: only new roles are worth a new start.
    connect(&window_, &AnalysisWindow::allProductsChanged, this, [this] {
        // While a linked value is unreadable there is no request to compare. The new roles are
        // then picked up by controlsChanged() when the value is corrected.
        const std::optional<WindowsRequest> r = request();
        if (r && r->allProducts != kind_.request().allProducts) {
            controlsChanged();
        }
    });
    connect(&window_, &AnalysisWindow::closed, work_, &LatestWork::cancel);
    connect(table_, &QAbstractItemView::activated, this, &WindowsView::showWindow);
    connect(save_, &QPushButton::clicked, this, &WindowsView::saveTable);
    connect(stop_, &QPushButton::clicked, this, &WindowsView::stop);
    // Computes nothing itself: it writes the best order into the window's order field and leaves
    // the new windows to the maxOrderChanged connection.
    connect(best_, &QPushButton::clicked, this, [this] {
        if (result_ && result_->bestOrder) {
            window_.setMaxOrderText(NumberText(*result_->bestOrder));
        }
    });
    // Sets the enabled state of the linked fields to match the mode; the recompute() at its end
    // puts the work off while the tab has not been opened.
    controlsChanged();
}

// The profile's work reads kind_: the view goes, its work joined, before the kind does.
WindowsView::~WindowsView() {
    // Left to Qt, the profile would be deleted as a child in the QWidget destructor, which runs
    // after the members of this class, kind_ among them, are gone.
    delete profile_;
}

// Returns nullopt in one case, the linked mode with an offset or width that cannot be read. In the
// other mode the two texts are ignored, whatever they hold.
std::optional<WindowsRequest> WindowsView::request() const {
    WindowsRequest r;
    r.tuned = tuned_->currentIndex() == 0 ? TunedInput::F1 : TunedInput::F2;
    r.maxOrder = window_.maxOrder();
    // «Порог, дБн» with a table: only the products at or above it block, unknown ones always.
    const std::optional<LevelModel> model = window_.levels();
    const std::optional<double> threshold = window_.threshold();
    if (model && threshold) {
        r.levels = LevelLimit{*model, *threshold};
    }
    // «Все продукты»: what the search leaves out blocks too, as the summary lists it.
    if (window_.allProducts()) {
        r.allProducts = window_.productRoles();
    }
    if (mode_->currentIndex() == 0) {
        return r;
    }
    // A text has to pass StrictNumber as well as readChannel. controlsChanged() words its error
    // from the same two tests, so a change here belongs there too; otherwise the windows could
    // stop with no reason shown.
    if (!StrictNumber(offset_->text()) || !StrictNumber(width_->text())) {
        return std::nullopt;
    }
    const ChannelReading channel = readChannel(offset_->text(), width_->text());
    if (!channel.channel) {
        return std::nullopt;
    }
    r.linked = channel.channel;
    return r;
}

void WindowsView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Set before recompute(), which refuses to work without it, and never cleared in this code:
    // later changes are followed even when another tab is in front.
    opened_ = true;
    if (stale_) {
        recompute();
    }
}

// Lets a caller bring the windows up to date without showing the tab. recompute() keeps its own
// conditions, so with the window hidden or the tab never opened the result stays stale.
void WindowsView::follow() {
    if (stale_) {
        recompute();
    }
}

const WindowsResult* WindowsView::result() const {
    // stale_ is cleared when a computation starts, not when it ends, so the previous result is
    // returned while a new one is on its way; isComputing() tells the two states apart.
    return stale_ ? nullptr : result_.get();
}

// The linked values name what is wrong beside them; the profile follows the new request.
void WindowsView::controlsChanged() {
    const bool linked = mode_->currentIndex() == 1;
    offset_->setEnabled(linked);
    width_->setEnabled(linked);
    QString problem;
    if (linked) {
        const ChannelReading channel = readChannel(offset_->text(), width_->text());
        // The offset is tested first, so with both values wrong it is the one named. The limits
        // are those of a signed 32-bit count of kHz: 2147483647 kHz is 2147483.647 MHz.
        if (!StrictNumber(offset_->text()) || channel.problem == ChannelReading::Problem::Offset) {
            problem = tr("Смещение, МГц: нужно число от -2147483.648 до 2147483.647 МГц");
        } else if (!StrictNumber(width_->text()) ||
                   channel.problem == ChannelReading::Problem::Width) {
            problem = tr("Полоса, МГц: нужно число от 0 до 2147483.647 МГц");
        }
    }
    error_->setText(problem);
    error_->setAccessibleName(problem);
    const std::optional<WindowsRequest> r = request();
    // With an unreadable value kind_ keeps the last valid request and the profile its drawing,
    // while recompute() below still runs to drop the windows.
    if (r) {
        // Another tuned input or another lowest order: other axes.
        const WindowsRequest before = kind_.request();
        const bool sameAxes =
            before.tuned == r->tuned && lowestBlockingOrder(before) == lowestBlockingOrder(*r);
        kind_.setRequest(*r);
        if (sameAxes) {
            profile_->recompute();
        } else {
            profile_->showFullRange();
        }
    }
    recompute();
}

// Once the tab has been opened the windows follow every change while the analysis window
// is open, whichever tab shows: the map draws them too.
void WindowsView::recompute() {
    // Only notes that work is due. showEvent() or follow() does it later, so a hidden window
    // spends no time on windows nobody sees.
    if (!window_.isVisible() || !(opened_ || isVisible())) {
        stale_ = true;
        return;
    }
    stale_ = false;
    const std::shared_ptr<const CombinationSearch> search = window_.search();
    const std::optional<WindowsRequest> r = request();
    // Delivering null empties the table, the shading on the profile and the save button, so
    // windows found for an earlier request do not stand beside the message.
    if (!search || !r) {
        work_->cancel();
        progress_->stop();
        stop_->hide();
        deliver(nullptr);
        status_->setText(!search ? tr("Результатов поиска пока нет")
                                 : tr("Окна не считаются, пока значение неверно"));
        return;
    }
    // The outer pointer is a slot shared by both functions; the inner one is the result, still
    // null if computeWindows was stopped. The work holds its own copies of the request and of the
    // search pointer, so later changes to the controls do not reach it.
    auto result = std::make_shared<std::shared_ptr<const WindowsResult>>();
    work_->request(
        [result, search, request = *r](BackgroundTask::Control& control) {
            std::optional<WindowsResult> windows =
                computeWindows(search->grid(), request, &control.stopFlag(),
                               [&control](double s) { control.report(s); });
            if (windows) {
                *result = std::make_shared<const WindowsResult>(std::move(*windows));
            }
        },
        [this, result, roles = r->allProducts](BackgroundTask::Ending ending) {
            progress_->stop();
            stop_->hide();
            if (ending == BackgroundTask::Ending::OutOfMemory) {
                status_->setText(tr("Не хватило памяти для расчёта окон"));
                return;
            }
            // The roles are those the request was made with, not the window's present ones, so the
            // marks in the table fit the products that were computed.
            deliver(*result, roles);
        });
    status_->setText(tr("Расчёт…"));
    stop_->show();
    progress_->start();
}

bool WindowsView::isComputing() const {
    return work_->busy();
}

void WindowsView::showProgress() {
    // A tick that comes after the work has ended must not write over the final status. Rounding
    // down shows 99 % for 0.999.
    if (work_->busy()) {
        status_->setText(
            tr("Расчёт… %1 %").arg(static_cast<int>(std::floor(100 * work_->progress()))));
    }
}

void WindowsView::stop() {
    // A click can arrive just after the work has ended; without this test it would replace the
    // finished status with "Расчёт остановлен". The table keeps what deliver() last put there.
    if (!work_->busy()) {
        return;
    }
    work_->cancel();
    progress_->stop();
    stop_->hide();
    status_->setText(tr("Расчёт остановлен"));
}

// Both members are set before fillTable(), which reads them. resultChanged goes out last, so
// listeners find the result, the table and the profile in agreement.
void WindowsView::deliver(std::shared_ptr<const WindowsResult> result,
                          std::optional<LevelModel> roles) {
    result_ = std::move(result);
    resultRoles_ = std::move(roles);
    fillTable();
    std::vector<PositionRange> shaded;
    if (result_) {
        for (const SpurWindow& w : result_->windows) {
            shaded.push_back({w.first, w.last});
        }
    }
    profile_->setWindows(std::move(shaded));
    // A result without any window can be saved too; the file then holds just the header row.
    save_->setEnabled(result_ != nullptr);
    emit resultChanged();
}

void WindowsView::fillTable() {
    model_->removeRows(0, model_->rowCount());
    best_->hide();
    if (!result_) {
        return;
    }
    const std::vector<SpurWindow>& windows = result_->windows;
    // A null pointer means that the request had no product roles.
    const LevelModel* roles = resultRoles_ ? &*resultRoles_ : nullptr;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const SpurWindow& w = windows[i];
        // The keys are in kHz and points, apart from the blockers, which sort by order.
        QList<QStandardItem*> row{item(megaHertz(w.fromKHz), static_cast<double>(w.fromKHz)),
                                  item(megaHertz(w.toKHz), static_cast<double>(w.toKHz)),
                                  item(NumberText(w.points()), static_cast<double>(w.points())),
                                  item(megaHertz(w.widthKHz()), static_cast<double>(w.widthKHz())),
                                  blockerItem(w.left, roles),
                                  blockerItem(w.right, roles)};
        // Sorting moves rows, so the first cell remembers the window's index in the result;
        // showWindow() and listedWindows() find their window by it and not by the row number.
        row.front()->setData(static_cast<qulonglong>(i), kWindowRole);
        model_->appendRow(row);
    }
    const QHeaderView* header = table_->horizontalHeader();
    // Appended rows do not take their sorted places by themselves, so the order chosen in the
    // header is applied again.
    model_->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    std::int64_t clean = 0;
    for (const SpurWindow& w : windows) {
        clean += w.points();
    }
    // The profile has one entry per tuning setting, which makes its size the total. Windows of 3
    // and 5 points in 100 settings read as 2 windows and 8 clean settings of 100.
    const std::int64_t settings = result_->profile.size();
    // Tested first: an empty range has no windows either and would otherwise be reported as having
    // no clean settings at any order.
    if (settings == 0) {
        status_->setText(tr("Диапазон частот пуст: показывать нечего"));
    } else if (!windows.empty()) {
        status_->setText(tr("Окон: %1; чистых настроек: %2 из %3")
                             .arg(NumberText(static_cast<std::int64_t>(windows.size())),
                                  NumberText(clean), NumberText(settings)));
    } else if (result_->bestOrder) {
        const QString order = NumberText(*result_->bestOrder);
        // Relies on bestWindows being non-empty and led by its widest window whenever bestOrder is
        // set.
        const SpurWindow& widest = result_->bestWindows.front();
        status_->setText(
            tr("Чистых настроек нет. Окна есть при «Макс. порядок» "
               "не выше %1: окон %2, самое широкое %3 … %4 МГц")
                .arg(order, NumberText(static_cast<std::int64_t>(result_->bestWindows.size())),
                     megaHertz(widest.fromKHz), megaHertz(widest.toKHz)));
        best_->setText(tr("Показать для порядка %1").arg(order));
        best_->setAccessibleName(best_->text());
        best_->show();
    } else {
        status_->setText(tr("Чистых настроек нет ни при каком порядке"));
    }
}

// The window with a margin of its own width either side, on the profile and the map.
void WindowsView::showWindow(const QModelIndex& index) {
    if (!result_ || !index.isValid()) {
        return;
    }
    // The activated cell may be in any column, but the index is stored in the From cell of its
    // row.
    const QVariant at = model_->item(index.row(), From)->data(kWindowRole);
    const SpurWindow& w = result_->windows[static_cast<std::size_t>(at.toULongLong())];
    const std::int64_t settings = result_->profile.size();
    // A window of 5 points starting at position 10 asks for 15 positions from 5, that is 5 to 19.
    // One starting at 0 asks from -5, which within() has to fit into the range. The length is
    // capped too: 50 points of 100 settings ask for 100 positions, not 150.
    const PositionRange x =
        within({0, settings - 1}, w.first - w.points(), std::min(settings, 3 * w.points()));
    const SearchGrid& grid = window_.search()->grid();
    profile_->showRanges({x, kind_.yLimits(grid)});
    // The map is looked up by type among the window's children; if there is none, the profile
    // alone moves.
    if (SpurMapView* map = window_.findChild<SpurMapView*>()) {
        const PositionRange f1{0, grid.f1().count - 1};
        const PositionRange f2{0, grid.f2().count - 1};
        const bool alongF1 = kind_.request().tuned == TunedInput::F1;
        // The tuned input's axis takes the range around the window, and the other axis is shown
        // whole.
        map->showRanges(alongF1 ? AxisRanges{x, f2} : AxisRanges{f1, x});
    }
}

// Follows the rows as they are sorted on screen, so the saved table has the order the user sees.
// The test of result_ also guards the access inside the loop.
std::vector<combination::SpurWindow> WindowsView::listedWindows() const {
    std::vector<combination::SpurWindow> windows;
    for (int row = 0; result_ && row < model_->rowCount(); ++row) {
        const auto at = model_->item(row, From)->data(kWindowRole).toULongLong();
        windows.push_back(result_->windows[static_cast<std::size_t>(at)]);
    }
    return windows;
}

QByteArray WindowsView::tableCsv() const {
    std::string csv(windowsCsvHeader());
    csv += '\n';
    for (const combination::SpurWindow& window : listedWindows()) {
        appendWindowCsvRow(csv, window);
    }
    return QByteArray::fromStdString(csv);
}

void WindowsView::saveTable() {
    if (!result_) {
        return;
    }
    const UserFeedback::SaveAnswer answer = feedback_.askFileToWrite({tr("Сохранить таблицу"),
                                                                      tr("Окна без помех.csv"),
                                                                      {tr("Таблица CSV (*.csv)")},
                                                                      {QStringLiteral("csv")}});
    // An empty path means that no file was chosen, so nothing is written and nothing is said.
    if (answer.path.isEmpty()) {
        return;
    }
    // Read before writing, because afterwards the file may exist through our own attempt and the
    // failure text would be told the wrong thing.
    const bool existed = QFileInfo(answer.path).isFile();
    const FileFailure failure = writeWholeFile(answer.path, tableCsv());
    if (failure != FileFailure::None) {
        feedback_.beep();
        feedback_.showMessage({fileFailureText(failure, answer.path, existed), applicationTitle(),
                               UserFeedback::Icon::Warning, UserFeedback::Buttons::Ok});
    }
}

void WindowsView::writeSetup(combination::SearchSetup& setup) const {
    setup.tune = tuned_->currentIndex() == 0 ? TunedInput::F1 : TunedInput::F2;
    // Cleared first, so a setup that already held a track does not keep it in the whole-range
    // mode. In the linked mode the texts go out as typed, readable or not.
    setup.track.reset();
    if (mode_->currentIndex() == 1) {
        setup.track = std::pair{offset_->text(), width_->text()};
    }
}

// Uses the same indices as writeSetup(). Each control that changes calls controlsChanged(), so a
// request made halfway, with the new offset and the old width, is followed by the complete one.
// Without a track the offset and width texts stay as they were.
void WindowsView::readSetup(const combination::SearchSetup& setup) {
    tuned_->setCurrentIndex(setup.tune == TunedInput::F1 ? 0 : 1);
    mode_->setCurrentIndex(setup.track ? 1 : 0);
    if (setup.track) {
        offset_->setText(setup.track->first);
        width_->setText(setup.track->second);
    }
}

}  // namespace volnoris
