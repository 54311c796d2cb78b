#pragma once

// Watches a BackgroundTask from the user-interface thread. Most work ends at once; work
// that takes longer than a short quiet wait gets a window-modal progress dialog with
// "Остановить" (Escape and the close box stop too), and the window keeps repainting.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>

#include "common/core/backgroundtask.h"

class QProgressDialog;
class QWidget;

namespace volnoris {

class TaskProgress : public QObject {
    Q_OBJECT
public:
    // The dialog, made when first needed, is a child of `owner` named `dialogName`.
    TaskProgress(BackgroundTask& task, QWidget* owner, const QString& dialogName);

    // How long watch() blocks before it shows the dialog (300 ms unless changed; 0 shows
    // it every time).
    void setQuietWait(std::chrono::milliseconds wait) { quietWait_ = wait; }

    // Call right after task.start(). Emits returned() once the work has returned: before
    // watch() returns when the work ends within the quiet wait. The dialog shows `label`,
    // and `stoppingLabel` once the user has asked to stop.
    void watch(const QString& label, const QString& stoppingLabel);
    // The dialog's "Остановить": asks the work to stop; returned() follows when it has.
    void stop();

signals:
    void returned();

private:
    void showDialog(const QString& label);
    void poll();
    void finish();

    BackgroundTask& task_;
    QWidget* owner_;
    QString dialogName_;
    QString stoppingLabel_;
    QPointer<QProgressDialog> dialog_;
    QTimer pollTimer_;
    std::chrono::milliseconds quietWait_{300};
};

}  // namespace volnoris
