/*
 * Lays out the search panel in twips and runs the search on a background task. startSearch() reads
 * the field texts, puts the new search into running_ and starts task_ on it; when progress_
 * signals the return, finishSearch() joins the task and only then takes the search out of
 * running_. showResults() fills the counters and hands the search to the model, which the list
 * view draws from. Refused parameters, lack of memory and shown results all end in searchFinished.
 */
#include "combination/panel/combinationpanel.h"

#include <QCoreApplication>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <tuple>

#include "combination/engine/parameterreading.h"
#include "combination/messages/searchmessages.h"
#include "combination/panel/combinationlistview.h"
#include "combination/panel/combinationmodel.h"
#include "combination/panel/listactions.h"
#include "combination/panel/mixerdiagram.h"
#include "common/core/numbertext.h"
#include "common/core/userfeedback.h"
#include "common/widgets/colours.h"
#include "common/widgets/focusorder.h"
#include "common/widgets/fonts.h"
#include "common/widgets/layout.h"
#include "common/widgets/numerickeyfilter.h"
#include "common/widgets/taskprogress.h"

namespace volnoris {
namespace {

using combination::SearchTexts;

// The ten parameter fields of Frame15, each 855 x 285 twips; their start texts and names
// are the search's.
struct FieldRow {
    const char16_t* name;
    int left, top;
    combination::Field field;
};
using combination::Field;
// The order ties this table to fields_: entry i describes the line edit in fields_[i], and texts()
// and setTexts() walk both with the same index. Positions are relative to Frame15.
const std::array<FieldRow, 10> kFields = {{
    {u"Text104", 840, 720, Field::Freq1Min},
    {u"Text102", 1680, 720, Field::Freq1Max},
    {u"Text106", 2520, 720, Field::Freq1Step},
    {u"Text108", 3360, 720, Field::Harm1Max},
    {u"Text105", 840, 1200, Field::Freq2Min},
    {u"Text103", 1680, 1200, Field::Freq2Max},
    {u"Text107", 2520, 1200, Field::Freq2Step},
    {u"Text109", 3360, 1200, Field::Harm2Max},
    {u"Text110", 840, 1920, Field::FoutMin},
    {u"Text111", 2160, 1920, Field::FoutMax},
}};

// The captions of Frame15, all centred.
struct CaptionRow {
    const char16_t* name;
    int left, top, width, height;
    const char* text;  // UTF-8, translated where it is shown
};
// QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves it as it is;
// buildParameterFrame() looks it up under the same context, which must stay identical in both
// places. The unmarked captions take the same path and come back unchanged when no translation is
// found.
const std::array<CaptionRow, 10> kCaptions = {{
    {u"Label52", 840, 360, 855, 255, "Fmin"},
    {u"Label53", 1680, 360, 855, 255, "Fmax"},
    {u"Label51", 2520, 360, 855, 255, QT_TRANSLATE_NOOP("volnoris::CombinationPanel", "Шаг")},
    {u"Label50", 3360, 360, 855, 255, QT_TRANSLATE_NOOP("volnoris::CombinationPanel", "Гармоника")},
    {u"Label49", 120, 720, 615, 255, QT_TRANSLATE_NOOP("volnoris::CombinationPanel", "F1, МГц")},
    {u"Label48", 120, 1200, 615, 255, QT_TRANSLATE_NOOP("volnoris::CombinationPanel", "F2, МГц")},
    {u"Label47", 720, 1680, 2415, 255,
     QT_TRANSLATE_NOOP("volnoris::CombinationPanel", "Диапазон выходных частот")},
    {u"Label45", 240, 1920, 495, 255, QT_TRANSLATE_NOOP("volnoris::CombinationPanel", "Fвых")},
    {u"Label44", 1680, 1920, 495, 255, "-"},
    {u"Label46", 3000, 1920, 495, 255, QT_TRANSLATE_NOOP("volnoris::CombinationPanel", "МГц")},
}};

QString text(const char16_t* utf16) {
    return QString::fromUtf16(utf16);
}

// The caption doubles as the accessible name. The two counters are made with an empty one and get
// both from setCounters().
QLabel* makeLabel(QWidget* parent, const QString& name, QRect geometry, const QString& caption,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setAccessibleName(caption);
    label->setGeometry(geometry);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QFrame* makeFrame(QWidget* parent, const QString& name, const QString& accessibleName,
                  QRect geometry) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setAccessibleName(accessibleName);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(geometry);
    return frame;
}

// A button that draws its own background colour; a style sheet makes it show under
// every widget style, with a raised border that sinks while pressed.
QPushButton* makeColouredButton(QWidget* parent, const QString& name, QRect geometry,
                                const QString& caption, const QColor& colour) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    button->setGeometry(geometry);
    // Both %1 marks take the button's colour and %2 a darker shade of it, so the focused button is
    // told apart by its border alone.
    button->setFont(designedFont(QStringLiteral("Comic Sans MS"), 9, {.bold = true}));
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black;"
                                         " border: 2px outset %1; }"
                                         "QPushButton:pressed { border-style: inset; }"
                                         "QPushButton:focus { border-color: %2; }")
                              .arg(colour.name(), colour.darker(150).name()));
    return button;
}

QFont counterFont() {
    return designedFont(QStringLiteral("MS Sans Serif"), 12, {.bold = true});
}

// The designed faces are mapped to installed ones that may run wider, and a count can
// have up to 19 digits: a text that would be cut is narrowed, then made smaller, just
// enough to fit its designed box.
void fitText(QLabel* label, QFont font) {
    const int room = label->contentsRect().width();
    const int needed = QFontMetrics(font).horizontalAdvance(label->text());
    // The test for a positive width keeps the division below defined when the margins leave a room
    // less than zero and the text is empty.
    if (needed > room && needed > 0) {
        font.setStretch(std::max(50, 100 * room / needed));
        const int narrowed = QFontMetrics(font).horizontalAdvance(label->text());
        if (narrowed > room) {
            font.setPointSizeF(font.pointSizeF() * room / narrowed);
        }
    }
    label->setFont(font);
}

// The designed boxes of the two counters in Frame16.
const QRect kHitsBox = twipsRect(2880, 240, 975, 255);
const QRect kOrderBox = twipsRect(3000, 600, 855, 255);

// No counter is drawn smaller than the panel's own text, nor narrower than three quarters.
constexpr double kLegiblePointSize = 8.25;
constexpr int kNarrowestStretch = 75;

// A counter with many digits first takes the free space of its frame to the right of its
// designed box, then a smaller face down to the legible size, then a narrower one; only a
// count that still does not fit is shortened in the middle (its tool tip and accessible
// name keep the full number).
void fitCounter(QLabel* label, const QString& figure, QRect designed) {
    // Each call starts again from the full face and the designed box, so a short figure after a
    // long one goes back to its normal look and place. An empty figure has no width and passes
    // through every step unchanged.
    QFont font = counterFont();
    QRect box = designed;
    const auto needed = [&figure](const QFont& face) {
        return QFontMetrics(face).horizontalAdvance(figure);
    };
    if (needed(font) > box.width()) {
        // Only the right edge moves. The left edge stays, since the caption ends there.
        box.setRight(label->parentWidget()->contentsRect().right());
    }
    // The size falls by a quarter point at a time, and the maximum stops the last step from going
    // below the legible size.
    while (needed(font) > box.width() && font.pointSizeF() > kLegiblePointSize) {
        font.setPointSizeF(std::max(kLegiblePointSize, font.pointSizeF() - 0.25));
    }
    // QFont::Unstretched is 100, so the widths tried are 95, 90, 85, 80 and 75 percent, at the
    // size the loop above ended with.
    for (int stretch = QFont::Unstretched;
         needed(font) > box.width() && stretch > kNarrowestStretch;) {
        stretch = std::max(kNarrowestStretch, stretch - 5);
        font.setStretch(stretch);
    }
    label->setGeometry(box);
    label->setFont(font);
    // A figure that fits is returned whole by elidedText(), so this line serves both cases.
    label->setText(QFontMetrics(font).elidedText(figure, Qt::ElideMiddle, box.width()));
}

QString stoppedText() {
    return QCoreApplication::translate(
        "volnoris::CombinationPanel",
        "Поиск остановлен. Показаны компоненты, найденные до остановки.");
}
QString outOfMemoryText() {
    return QCoreApplication::translate(
        "volnoris::CombinationPanel",
        "Для этого поиска не хватило памяти. Сузьте диапазоны или уменьшите гармоники.");
}

// The number in the text is the largest std::int64_t, the type in which hits are counted; it must
// change with that type.
QString tooManyText() {
    return QCoreApplication::translate("volnoris::CombinationPanel",
                                       "Число компонентов превысило бы 9223372036854775807. "
                                       "Показаны компоненты, найденные до этого предела.");
}
// A stopped or limited search counted only the pairs it reached: neither counter is the
// full search's.
QString partialCountersText() {
    return QCoreApplication::translate(
        "volnoris::CombinationPanel",
        "Число компонентов и минимальный порядок относятся только к пройденной части поиска.");
}

// Only a completed search knows its total.
QString cappedText(std::int64_t hitCount, bool completed) {
    const QString shown = NumberText(CombinationListModel::kShownLinesMax);
    if (!completed) {
        return QCoreApplication::translate("volnoris::CombinationPanel",
                                           "В списке показаны первые %1 из %2 найденных.")
            .arg(shown, NumberText(hitCount));
    }
    // The figures change places between the two texts: here %1 is the total and %2 the rows shown,
    // while above %1 is the rows shown. The arguments follow each text's own order.
    return QCoreApplication::translate(
               "volnoris::CombinationPanel",
               "Всего найдено %1 комбинационных компонентов, это точное число. "
               "В списке показаны первые %2 из них.")
        .arg(NumberText(hitCount), shown);
}

}  // namespace

// The order of the steps matters. The font is set before the build methods because fitText()
// starts from it, the key filter must exist before the fields install it, and the focus chain
// needs the finished widgets.
CombinationPanel::CombinationPanel(UserFeedback& feedback, QWidget* parent)
    : QWidget(parent), feedback_(feedback) {
    setObjectName(QStringLiteral("Picture6"));
    setAccessibleName(tr("Комбинационные частоты"));
    resize(twipsSize(13215, 6255));
    setBackgroundRole(QPalette::Button);
    // The classic window font, for the controls that name none of their own.
    setFont(designedFont(QStringLiteral("MS Sans Serif"), 8.25));
    setAutoFillBackground(true);
    keyFilter_ = new NumericKeyFilter(feedback_, this);

    buildPicture();
    buildParameterFrame();
    buildResultControls();
    // The parameters and the search button down the left, then the list, its index field
    // and the close button.
    const auto child = [this](const char* name) {
        // Widgets without a member of their own are found by object name, so the names in the
        // chain below must match those given in the build methods.
        return findChild<QWidget*>(QString::fromLatin1(name));
    };
    chainFocus({child("Frame15"), child("Command102"), list_, indexField_, child("Command101")});

    progress_ = new TaskProgress(task_, this, QStringLiteral("SearchProgress"));
    connect(progress_, &TaskProgress::returned, this, &CombinationPanel::finishSearch);
}

// task_'s destructor stops and joins a search still running.
CombinationPanel::~CombinationPanel() = default;

void CombinationPanel::setQuietWait(std::chrono::milliseconds wait) {
    progress_->setQuietWait(wait);
}

void CombinationPanel::buildPicture() {
    auto* picture = new MixerDiagram(this);
    picture->setObjectName(QStringLiteral("Picture7"));
    picture->setAccessibleName(tr("Схема смесителя"));
    picture->setAccessibleDescription(tr("Схема смесителя: F1 и F2 на входах, Fвых на выходе"));
    picture->setGeometry(twipsRect(120, 120, 4380, 1980));
}

void CombinationPanel::buildParameterFrame() {
    QFrame* frame = makeFrame(this, QStringLiteral("Frame15"), tr("Параметры поиска"),
                              twipsRect(120, 2160, 4455, 3375));
    for (const CaptionRow& row : kCaptions) {
        QLabel* label = makeLabel(
            frame, text(row.name), twipsRect(row.left, row.top, row.width, row.height),
            QCoreApplication::translate("volnoris::CombinationPanel", row.text), Qt::AlignHCenter);
        // The dash between the two output limits is drawn in the large counter face, the other
        // captions in the panel's own font.
        fitText(label, label->objectName() == u"Label44" ? counterFont() : font());
    }
    const SearchTexts start = combination::startTexts();
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const FieldRow& row = kFields[i];
        // textOf() gives a pointer to the SearchTexts member that belongs to a field. texts() and
        // setTexts() use it too, so a field is read and written in the same member it started
        // from.
        auto* field = new QLineEdit(start.*combination::textOf(row.field), frame);
        field->setObjectName(text(row.name));
        field->setAccessibleName(combination::fieldName(row.field));
        field->setGeometry(twipsRect(row.left, row.top, 855, 285));
        field->setAlignment(Qt::AlignCenter);
        keyFilter_->installOn(field);
        fields_[i] = field;
    }
    buildCounterFrame(frame);
}

void CombinationPanel::buildCounterFrame(QWidget* parametersFrame) {
    QFrame* frame = makeFrame(parametersFrame, QStringLiteral("Frame16"), tr("Итоги поиска"),
                              twipsRect(120, 2280, 4215, 975));
    const QFont captionFont = designedFont(QStringLiteral("Comic Sans MS"), 11.25, {.bold = true});
    const QColor navy(0, 0, 128);
    const QColor red(255, 0, 0);
    // The tops 240 and 600 repeat those of kHitsBox and kOrderBox, which puts each caption level
    // with its counter. A caption box ends at 120 + 2775 = 2895 twips, slightly past the left edge
    // of the hits box at 2880.
    for (auto [name, top, caption] : {std::tuple{u"Label42", 240, tr("Всего комбинационных:")},
                                      std::tuple{u"Label43", 600, tr("Минимальный порядок:")}}) {
        QLabel* label =
            makeLabel(frame, text(name), twipsRect(120, top, 2775, 255), caption, Qt::AlignRight);
        // A blank of its own face ends the caption, so that no count of any length, which
        // may fill its box up to the caption's edge, runs into it.
        label->setContentsMargins(0, 0, QFontMetrics(captionFont).horizontalAdvance(u' '), 0);
        // Runs after the margin is set, because the margin reduces the room that fitText()
        // measures.
        fitText(label, captionFont);
        setTextColour(label, navy);
    }
    // The counters must be direct children of Frame16: fitCounter() takes the right edge of the
    // parent as the limit for widening them.
    hitsLabel_ = makeLabel(frame, QStringLiteral("Label108"), kHitsBox, QString(), Qt::AlignRight);
    orderLabel_ =
        makeLabel(frame, QStringLiteral("Label110"), kOrderBox, QString(), Qt::AlignRight);
    for (QLabel* counter : {hitsLabel_, orderLabel_}) {
        setTextColour(counter, red);
    }
    setCounters(QStringLiteral("0"), QStringLiteral("0"));
}

void CombinationPanel::buildResultControls() {
    auto* search =
        makeColouredButton(this, QStringLiteral("Command102"), twipsRect(240, 5640, 4095, 375),
                           tr("Поиск комбинационных компонентов"), QColor(192, 192, 255));
    connect(search, &QPushButton::clicked, this, &CombinationPanel::startSearch);

    model_ = new CombinationListModel(this);
    list_ = new CombinationListView(this);
    list_->setObjectName(QStringLiteral("List101"));
    list_->setAccessibleName(tr("Комбинационные компоненты"));
    list_->setGeometry(twipsRect(4680, 120, 8295, 5310));
    list_->setFont(designedFont(QStringLiteral("Courier New"), 8.25, {.bold = true}));
    // The model comes before the connections below, since setModel() gives the view a new
    // selection model and they must be made to that one.
    list_->setModel(model_);
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CombinationPanel::showSelectedIndex);
    // A click on the line that is already current changes neither the selection nor the current
    // index; this connection still puts its number back into the field if the user has typed over
    // it.
    connect(list_, &QAbstractItemView::clicked, this, &CombinationPanel::showSelectedIndex);
    // Covers moves of the current line that leave the selection as it was. When several of these
    // signals come for one action, the same number is simply written again.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CombinationPanel::showSelectedIndex);
    listActions_ = new ListActions(feedback_, list_, model_, this);
    connect(listActions_, &ListActions::analysisRequested, this,
            &CombinationPanel::analysisRequested);

    indexField_ = new QLineEdit(this);
    indexField_->setObjectName(QStringLiteral("Text101"));
    indexField_->setAccessibleName(tr("Номер строки"));
    indexField_->setGeometry(twipsRect(4680, 5640, 6495, 285));
    indexField_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* close =
        makeColouredButton(this, QStringLiteral("Command101"), twipsRect(11280, 5640, 1695, 375),
                           tr("Закрыть окно"), QColor(255, 128, 128));
    // The panel does not close itself; it passes the request on to whoever is connected to
    // closeRequested.
    connect(close, &QPushButton::clicked, this, &CombinationPanel::closeRequested);
}

// Returns the texts exactly as typed. They are checked only when startSearch() hands them to
// readParameters().
combination::SearchTexts CombinationPanel::texts() const {
    SearchTexts texts;
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        texts.*combination::textOf(kFields[i].field) = fields_[i]->text();
    }
    return texts;
}

void CombinationPanel::setTexts(const combination::SearchTexts& texts) {
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        fields_[i]->setText(texts.*combination::textOf(kFields[i].field));
    }
}

// Takes the figures as undivided digits. The label may show a shortened form, while the accessible
// name and the tool tip are built from the full figure with its caption.
void CombinationPanel::setCounters(const QString& hits, const QString& lowestOrder) {
    // An empty figure stands for a search under way.
    const auto show = [](QLabel* label, const QString& caption, const QString& figure,
                         QRect designed) {
        const QString spoken =
            caption + (figure.isEmpty() ? tr("идёт поиск") : GroupedDigits(figure));
        label->setAccessibleName(spoken);
        // During a search the label is blank and has no tool tip; only its accessible name says
        // that a search is running.
        label->setToolTip(figure.isEmpty() ? QString() : spoken);
        fitCounter(label, figure, designed);
    };
    show(hitsLabel_, tr("Всего комбинационных: "), hits, kHitsBox);
    show(orderLabel_, tr("Минимальный порядок: "), lowestOrder, kOrderBox);
}

// The current line: the one clicked or moved to last, however many lines are selected.
void CombinationPanel::showSelectedIndex() {
    const QModelIndex current = list_->currentIndex();
    if (current.isValid()) {
        // Rows count from zero, so the first line shows 0, the same numbering that selectLine()
        // accepts. Without a current line the field keeps its last text.
        indexField_->setText(NumberText(std::int64_t{current.row()}));
    }
}

// Null from the moment startSearch() clears the model until showResults() sets the new search, and
// also after refused parameters or lack of memory.
std::shared_ptr<const combination::CombinationSearch> CombinationPanel::search() const {
    return model_->search();
}

// An index outside the list is ignored without a message. The upper test uses the rows shown, not
// the total count, so a line beyond the 2147483647th is refused as well and the cast to int below
// cannot overflow.
void CombinationPanel::selectLine(std::int64_t index) {
    if (index < 0 || index >= model_->rowCount()) {
        return;
    }
    const QModelIndex line = model_->index(static_cast<int>(index), 0);
    list_->setCurrentIndex(line);
    list_->scrollTo(line, QAbstractItemView::PositionAtCenter);
    // Called directly because setCurrentIndex() sends no signal when the line is current already.
    showSelectedIndex();
}

void CombinationPanel::startSearch() {
    if (isSearching()) {
        return;  // the progress dialog is modal; a second start cannot come from the user
    }
    // The old list goes before the parameters are read, so it does not come back when they are
    // refused.
    model_->clear();
    // The previous figures belong to no list now; the new ones come with the results.
    setCounters(QString(), QString());
    feedback_.setPointer(UserFeedback::Pointer::Busy);
    // The texts are kept as they stood at the start, and the parameters are read from this copy,
    // so the two agree even if the fields are edited later.
    searchedTexts_ = texts();
    const combination::Reading reading = combination::readParameters(searchedTexts_);
    // Notices are shown before the parameters are tested, so a reading that gives usable
    // parameters can still come with some.
    for (const QString& notice : combination::panelNotices(reading)) {
        tell(notice);
    }
    if (!reading.parameters) {
        // Zeros replace the blank figures, which would otherwise go on announcing a search under
        // way. The pointer is restored too, because no task will come back to do it.
        setCounters(QStringLiteral("0"), QStringLiteral("0"));
        feedback_.setPointer(UserFeedback::Pointer::Default);
        emit searchFinished();
        return;
    }
    // The panel keeps ownership while the task works through a plain pointer. running_ must
    // therefore not be reset or replaced until finishSearch() has joined the task.
    running_ = std::make_unique<combination::CombinationSearch>(*reading.parameters);
    task_.start([search = running_.get()](BackgroundTask::Control& control) {
        // The search gets the task's stop flag to watch and a callback for its progress. The
        // callback holds control by reference, which lasts as long as this run() call.
        search->run(&control.stopFlag(), [&control](double share) { control.report(share); });
    });
    progress_->watch(tr("Поиск комбинационных компонентов…"), tr("Остановка поиска…"));
}

// Beeps before the message, which the closing report of showResults() does not do.
void CombinationPanel::tell(const QString& message) {
    feedback_.beep();
    feedback_.showMessage(
        {message, applicationTitle(), UserFeedback::Icon::None, UserFeedback::Buttons::Ok});
}

// Neither the list nor the counters change here. They are filled by finishSearch() once progress_
// signals that the task has returned.
void CombinationPanel::stopSearch() {
    progress_->stop();
}

void CombinationPanel::finishSearch() {
    // Joining comes first: after it the worker no longer touches the search, so ownership can
    // leave running_.
    const BackgroundTask::Ending ending = task_.join();
    std::unique_ptr<combination::CombinationSearch> search = std::move(running_);
    // The unfinished search is dropped when this branch returns. The list stays empty, as
    // startSearch() left it, and zeros match that.
    if (ending == BackgroundTask::Ending::OutOfMemory) {
        setCounters(QStringLiteral("0"), QStringLiteral("0"));
        feedback_.setPointer(UserFeedback::Pointer::Default);
        tell(outOfMemoryText());
        emit searchFinished();
        return;
    }
    // The unique owner becomes a shared, read-only one here; from now on the model shares the
    // search with callers of search().
    showResults(std::move(search));
}

void CombinationPanel::showResults(std::shared_ptr<const combination::CombinationSearch> search) {
    const bool tooMany = search->tooManyLines();
    // A search that hit the count limit is not reported as stopped, so at most one of the two
    // flags is set and only one of the two reasons is given.
    const bool stopped = !search->completed() && !tooMany;
    // The flags and the count are taken out before the search is moved into the model, since the
    // pointer here is null afterwards.
    const std::int64_t hitCount = search->hitCount();
    setCounters(NumberText(hitCount), NumberText(std::int64_t{search->lowestOrder()}));
    model_->setSearch(std::move(search));
    feedback_.setPointer(UserFeedback::Pointer::Default);
    QStringList report;
    if (stopped) {
        report.append(stoppedText());
    }
    if (tooMany) {
        report.append(tooManyText());
    }
    if (stopped || tooMany) {
        report.append(partialCountersText());
    }
    // A completed search with 3000000000 hits gets this sentence alone: the list has 2147483647
    // rows and the text gives the exact total. If the search was cut short, the sentence follows
    // the reason and the note on the counters, and calls the count only what was found.
    if (model_->isCapped()) {
        report.append(cappedText(hitCount, !stopped && !tooMany));
    }
    // All remarks go into one message, and a completed search that fits the list shows none.
    if (!report.isEmpty()) {
        feedback_.showMessage({report.join(u' '), applicationTitle(), UserFeedback::Icon::None,
                               UserFeedback::Buttons::Ok});
    }
    // Sent last, so that a receiver finds the counters, the list and search() already set to the
    // new results.
    emit searchFinished();
}

}  // namespace volnoris
