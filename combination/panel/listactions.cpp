/*
 * Gives the result list its context menu and shortcuts and runs the copy to the clipboard and the
 * export to a file. Both use the one task_ and the one job_, so a new one is refused while
 * isBusy(). A start fills a Job, hands it to the task's thread and lets progress_ watch; when the
 * task has returned, finishTask() joins it, takes the job back, and sets the clipboard or reports
 * a failure. An export first goes through the dialog and the file question, and its choices are
 * copied into the job because the dialog does not outlive them.
 */
#include "combination/panel/listactions.h"

#include <QAction>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QWidget>
#include <string>

#include "combination/engine/levellines.h"
#include "combination/panel/combinationlistview.h"
#include "combination/panel/combinationmodel.h"
#include "combination/setup/searchsetup.h"
#include "common/core/filewriter.h"
#include "common/core/numbertext.h"
#include "common/core/userfeedback.h"
#include "common/widgets/taskprogress.h"

namespace volnoris {
namespace {

using combination::IndexRange;
using combination::LineFormat;

// Collects the written lines in a string owned by someone else, which must outlive the sink. It
// never reports a failed write: when memory runs out, append() throws instead of returning false.
class StringSink : public combination::ByteSink {
public:
    explicit StringSink(std::string& text) : text_(text) {}
    bool write(std::string_view bytes) override {
        text_.append(bytes);
        return true;
    }

private:
    std::string& text_;
};

}  // namespace

// One copy or export: what it takes, and what it leaves for the user-interface thread.
struct ListActions::Job {
    // Decides which fields count: text and copyEnding belong to a copy; maxOrder, levels, path,
    // existed and saveEnding to an export.
    enum class Kind { Copy, Export } kind = Kind::Copy;
    std::shared_ptr<const combination::CombinationSearch> search;
    std::optional<std::vector<IndexRange>> ranges;  // none: the lines up to maxOrder
    int maxOrder = 0;
    LineFormat format = LineFormat::Text;
    std::optional<combination::LevelModel> levels;  // the export's level column
    QString path;
    // Whether a file stood at path before the export began; the failure text is given it.
    bool existed = false;
    std::string text;  // the copy
    combination::WriteEnding copyEnding = combination::WriteEnding::Complete;
    FileFailure saveEnding = FileFailure::None;
};

// The list must already have its model: setModel() gives a view a new selection model, and the
// connection made here would stay with the old one.
ListActions::ListActions(UserFeedback& feedback, CombinationListView* list,
                         CombinationListModel* model, QWidget* owner)
    : QObject(owner), feedback_(feedback), list_(list), model_(model), owner_(owner) {
    copy_ = addAction("CopyLines", tr("Копировать"), QKeySequence::Copy);
    selectAll_ = addAction("SelectAllLines", tr("Выделить всё"), QKeySequence::SelectAll);
    save_ = addAction("SaveLines", tr("Сохранить строки…"), QKeySequence::Save);
    QAction* analysis = addAction("AnalyseLines", tr("Анализ результатов…"), {});
    copyCommand_ = addAction("CopyCommand", tr("Копировать как команду"), {});
    // The menu is built from the list's own actions, in the order they were added above.
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(copy_, &QAction::triggered, this, &ListActions::copySelection);
    connect(list_, &CombinationListView::copyRequested, this, &ListActions::copySelection);
    connect(selectAll_, &QAction::triggered, list_, &QAbstractItemView::selectAll);
    connect(save_, &QAction::triggered, this, &ListActions::saveLines);
    connect(analysis, &QAction::triggered, this, &ListActions::analysisRequested);
    connect(copyCommand_, &QAction::triggered, this, &ListActions::copyCommand);
    // Needed besides selectionChanged, because a model reset clears the selection without emitting
    // that signal.
    connect(model_, &QAbstractItemModel::modelReset, this, &ListActions::updateActions);
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ListActions::updateActions);
    // Neither signal has fired yet, so the first enabled states are set by hand.
    updateActions();

    progress_ = new TaskProgress(task_, owner_, QStringLiteral("LinesProgress"));
    connect(progress_, &TaskProgress::returned, this, &ListActions::finishTask);
}

// task_'s destructor stops and joins a copy or export still running; a stopped export
// leaves no file.
ListActions::~ListActions() = default;

void ListActions::setQuietWait(std::chrono::milliseconds wait) {
    progress_->setQuietWait(wait);
}

// An empty key sequence gives an action without a shortcut. The list owns the action and also
// carries it, which puts it in the context menu.
QAction* ListActions::addAction(const char* name, const QString& text, const QKeySequence& keys) {
    auto* action = new QAction(text, list_);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    // The shortcut works only while the list itself has the focus, so Ctrl+C and Ctrl+A in a text
    // field keep their usual meaning there.
    action->setShortcutContext(Qt::WidgetShortcut);
    list_->addAction(action);
    return action;
}

// Copying a command needs a search but no lines, so it stays available for a search that found
// nothing.
void ListActions::updateActions() {
    const bool lines = model_->rowCount() > 0;
    copy_->setEnabled(lines && list_->selectionModel()->hasSelection());
    selectAll_->setEnabled(lines);
    save_->setEnabled(lines);
    copyCommand_->setEnabled(model_->search() != nullptr);
}

void ListActions::copyCommand() {
    if (const auto& search = model_->search()) {
        feedback_.setClipboardText(combination::spursCommand(search->parameters()));
    }
}

void ListActions::copySelection() {
    std::vector<IndexRange> ranges = list_->selectedLines();
    const std::int64_t lines = combination::lineCount(ranges);
    // Tested here too, because copyRequested arrives from the list without passing through the
    // action and its enabled state.
    if (lines == 0 || isBusy()) {
        return;
    }
    // 1,000,000 lines are copied at once, 1,000,001 bring up the question, and from 5,000,001 the
    // question offers saving but no longer copying.
    if (lines > kCopyWithoutAsking) {
        const bool fits = lines <= kClipboardLinesMax;
        const QString text =
            fits ? tr("Выделено строк: %1. Копировать их в буфер обмена долго, и там "
                      "они займут много памяти. Их можно сохранить в файл.")
                       .arg(NumberText(lines))
                 : tr("Выделено строк: %1, а буфер обмена примет не больше %2. "
                      "Их можно сохранить в файл.")
                       .arg(NumberText(lines), NumberText(kClipboardLinesMax));
        const UserFeedback::Answer answer = feedback_.showMessage(
            {text, applicationTitle(), UserFeedback::Icon::Question,
             fits ? UserFeedback::Buttons::CopySaveCancel : UserFeedback::Buttons::SaveCancel});
        if (answer == UserFeedback::Answer::Save) {
            openExportDialog(ExportDialog::Lines::Selected);
        }
        // Saving ends here as well as cancelling: the export dialog opened above carries on by
        // itself.
        if (answer != UserFeedback::Answer::Copy) {
            return;
        }
    }
    startCopy(std::move(ranges));
}

// Expects that no task is running, which copySelection() has checked. The ranges must be set, as
// the task dereferences them.
void ListActions::startCopy(std::vector<IndexRange> ranges) {
    job_ = std::make_shared<Job>();
    job_->search = model_->search();
    job_->ranges = std::move(ranges);
    feedback_.setPointer(UserFeedback::Pointer::Busy);
    // The lambda holds its own reference to the job, so the string behind the sink lives as long
    // as the task uses it. From here until finishTask() the job's fields are left to the task.
    task_.start([job = job_](BackgroundTask::Control& control) {
        StringSink sink(job->text);
        job->copyEnding = combination::writeLines(
            *job->search, *job->ranges, LineFormat::Text, sink, &control.stopFlag(),
            [&control](double share) { control.report(share); });
    });
    progress_->watch(tr("Копирование строк…"), tr("Остановка копирования…"));
}

void ListActions::saveLines() {
    if (model_->rowCount() > 0 && !isBusy()) {
        openExportDialog(ExportDialog::Lines::All);
    }
}

// Returns while the dialog is still open; the export starts later from its accepted signal.
// Without a scope source an empty scope is passed, which disables the choices that depend on the
// analysis window.
void ListActions::openExportDialog(ExportDialog::Lines preselected) {
    auto* dialog = new ExportDialog(model_->search(), list_->selectedLines(),
                                    scopeSource_ ? scopeSource_() : ExportScope{}, owner_);
    // The deletion goes through the event loop after closing, so the accepted handler can still
    // read the choices. dialog_ is a QPointer and becomes null by itself.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog_ = dialog;
    dialog->setWindowModality(Qt::WindowModal);
    // The dialog may have preselected a selection of several lines; choosing All here would
    // override that, so Ctrl+S with 20 lines selected opens on those 20.
    if (preselected != ExportDialog::Lines::All) {
        dialog->choose(preselected);
    }
    connect(dialog, &QDialog::accepted, this, [this, dialog] { startExport(*dialog); });
    dialog->open();
}

void ListActions::scopeChanged() {
    if (dialog_ && scopeSource_) {
        dialog_->updateCount(scopeSource_());
    }
}

void ListActions::startExport(const ExportDialog& dialog) {
    // Asked again because time has passed since the dialog was opened, and replacing job_ would
    // lose the job of a running task.
    if (isBusy()) {
        return;
    }
    const LineFormat format = dialog.format();
    const bool csv = format == LineFormat::Csv;
    const UserFeedback::SaveAnswer answer = feedback_.askFileToWrite(
        {tr("Сохранить строки"),
         csv ? tr("Комбинационные.csv") : tr("Комбинационные.txt"),
         {csv ? tr("Таблица CSV (*.csv)") : tr("Текст (*.txt)"), tr("Все файлы (*)")},
         {csv ? QStringLiteral("csv") : QStringLiteral("txt"), QString()}});
    // No file was chosen. Nothing has been started yet, so there is no pointer or job to put back.
    if (answer.path.isEmpty()) {
        return;
    }
    job_ = std::make_shared<Job>();
    job_->kind = Job::Kind::Export;
    job_->search = model_->search();
    job_->ranges = dialog.ranges();
    // The fallback 0 is never used as a limit: the ranges are missing only for the choice up to an
    // order, and that choice is enabled only when an order is set.
    job_->maxOrder = dialog.scope().maxOrder.value_or(0);
    job_->format = format;
    job_->levels = dialog.scope().levels;
    job_->path = answer.path;
    // Must be read before the task starts, since the export itself may create the file.
    job_->existed = QFileInfo(job_->path).isFile();
    feedback_.setPointer(UserFeedback::Pointer::Busy);
    task_.start([job = job_](BackgroundTask::Control& control) {
        // Finding the lines up to an order can be long, so it is done here in the background,
        // under the same stop flag as the writing.
        if (!job->ranges) {
            job->ranges =
                combination::linesUpToOrder(*job->search, job->maxOrder, &control.stopFlag());
            // A stopped search for lines may have covered just part of the list, so its ranges
            // must not be written out as if they were complete.
            if (control.stopRequested()) {
                job->saveEnding = FileFailure::Stopped;
                return;
            }
        }
        const auto progress = [&control](double share) { control.report(share); };
        job->saveEnding = job->levels
                              ? combination::saveLevelRanges(*job->search, *job->levels,
                                                             *job->ranges, job->format, job->path,
                                                             &control.stopFlag(), progress)
                              : combination::saveLines(*job->search, *job->ranges, job->format,
                                                       job->path, &control.stopFlag(), progress);
    });
    progress_->watch(tr("Сохранение строк…"), tr("Остановка сохранения…"));
}

void ListActions::finishTask() {
    // Joining comes first: once the thread has ended, the job's fields can be read here without a
    // lock.
    const BackgroundTask::Ending ending = task_.join();
    // Empties job_ at once, so a slot on taskFinished can start the next job without meeting this
    // one.
    const std::shared_ptr<Job> job = std::move(job_);
    feedback_.setPointer(UserFeedback::Pointer::Default);
    QString report;
    // Tested before the endings in the job: a task cut short by lack of memory may have left them
    // at their initial values, which read as success.
    if (ending == BackgroundTask::Ending::OutOfMemory) {
        report = job->kind == Job::Kind::Copy
                     ? tr("Для копирования этих строк не хватило памяти. Сохраните их "
                          "в файл.")
                     : tr("Для сохранения этих строк не хватило памяти.");
    } else if (job->kind == Job::Kind::Export) {
        report = fileFailureText(job->saveEnding, job->path, job->existed);
    } else if (job->copyEnding == combination::WriteEnding::Stopped) {
        // The clipboard is set only in the branch below, so a partial copy is dropped together
        // with the job.
        report = tr("Копирование остановлено. Буфер обмена не изменён.");
    } else {
        // The check is needed because pop_back() on an empty string is undefined.
        if (!job->text.empty()) {
            job->text.pop_back();  // lines between lines, none after the last
        }
        feedback_.setClipboardText(QString::fromStdString(job->text));
    }
    // An empty report means there is nothing to tell, so a successful copy ends without a message.
    if (!report.isEmpty()) {
        feedback_.showMessage(
            {report, applicationTitle(), UserFeedback::Icon::Warning, UserFeedback::Buttons::Ok});
    }
    // Sent last, after any message has been closed, and for failed and stopped jobs as well.
    emit taskFinished();
}

}  // namespace volnoris
