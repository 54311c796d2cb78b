#pragma once

// The lines of List101 taken out of the list: its context menu and shortcuts
// («Копировать» Ctrl+C, «Выделить всё» Ctrl+A, «Сохранить строки…» Ctrl+S, «Анализ
// результатов…», «Копировать как команду»), the copy to the clipboard and the export to a file,
// both in the background with «Остановить».

#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>

#include "combination/panel/exportdialog.h"
#include "common/core/backgroundtask.h"

class QAction;
class QWidget;

namespace volnoris {

class CombinationListModel;
class CombinationListView;
class TaskProgress;
class UserFeedback;

class ListActions : public QObject {
    Q_OBJECT
public:
    // More lines than this ask before they are copied.
    static constexpr std::int64_t kCopyWithoutAsking = 1'000'000;
    // More lines than this the clipboard is not offered at all (some hundred megabytes).
    static constexpr std::int64_t kClipboardLinesMax = 5'000'000;

    ListActions(UserFeedback& feedback, CombinationListView* list, CombinationListModel* model,
                QWidget* owner);
    ~ListActions() override;

    // Where the export dialog learns the analysis window's order limit and chosen pairs.
    void setScopeSource(std::function<ExportScope()> source) { scopeSource_ = std::move(source); }
    // The source's scope changed: an open export dialog takes the new count.
    void scopeChanged();
    // How long a copy or an export runs before its progress dialog shows (300 ms).
    void setQuietWait(std::chrono::milliseconds wait);
    bool isBusy() const { return task_.isRunning(); }

public slots:
    void copySelection();
    // Opens the export dialog; on «Сохранить…» asks for the file and starts the export.
    void saveLines();
    // «Копировать как команду»: the volnoris-spurs command that lists the same lines.
    void copyCommand();

signals:
    void analysisRequested();
    // A copy or an export has ended, however it ended.
    void taskFinished();

private:
    QAction* addAction(const char* name, const QString& text, const QKeySequence& keys);
    void updateActions();
    void openExportDialog(ExportDialog::Lines preselected);
    void startExport(const ExportDialog& dialog);
    void startCopy(std::vector<combination::IndexRange> ranges);
    void finishTask();

    struct Job;
    UserFeedback& feedback_;
    CombinationListView* list_;
    CombinationListModel* model_;
    QWidget* owner_;
    std::function<ExportScope()> scopeSource_;
    QPointer<ExportDialog> dialog_;  // the export dialog on show
    QAction* copy_ = nullptr;
    QAction* selectAll_ = nullptr;
    QAction* save_ = nullptr;
    QAction* copyCommand_ = nullptr;
    // The job belongs to task_'s thread until the task has returned.
    std::shared_ptr<Job> job_;
    BackgroundTask task_;
    TaskProgress* progress_ = nullptr;
};

}  // namespace volnoris
