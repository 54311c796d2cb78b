/*
 * Waits briefly for a background task, then follows it with a 50 ms timer and a progress dialog.
 * When the task has returned, finish() stops the timer, hides the dialog and emits returned().
 * stop() only asks the task to end, so polling goes on and the dialog closes by the same path. The
 * dialog is kept and used again by later calls of watch().
 */
#include "common/widgets/taskprogress.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <algorithm>

#include "common/core/userfeedback.h"

namespace volnoris {

TaskProgress::TaskProgress(BackgroundTask& task, QWidget* owner, const QString& dialogName)
    : QObject(owner), task_(task), owner_(owner), dialogName_(dialogName) {
    pollTimer_.setInterval(50);
    connect(&pollTimer_, &QTimer::timeout, this, &TaskProgress::poll);
}

void TaskProgress::watch(const QString& label, const QString& stoppingLabel) {
    stoppingLabel_ = stoppingLabel;
    // A task that ends here emits returned() inside this call, so receivers must be connected
    // before watch().
    if (quietWait_.count() > 0 && task_.waitFor(quietWait_)) {
        finish();
        return;
    }
    showDialog(label);
    pollTimer_.start();
}

void TaskProgress::stop() {
    if (!task_.isRunning()) {
        return;
    }
    task_.requestStop();
    if (dialog_) {
        dialog_->setLabelText(stoppingLabel_);
        // Escape and the close box hide the dialog; it stays up until the work returns.
        QTimer::singleShot(0, dialog_, [this] {
            // Both are checked again because the task may have ended, or the dialog been
            // destroyed, before the event loop gets here.
            if (task_.isRunning() && dialog_) {
                dialog_->show();
            }
        });
    }
}

void TaskProgress::showDialog(const QString& label) {
    if (!dialog_) {
        dialog_ = new QProgressDialog(owner_);
        dialog_->setObjectName(dialogName_);
        dialog_->setWindowTitle(applicationTitle());
        dialog_->setWindowModality(Qt::WindowModal);
        dialog_->setCancelButtonText(
            QCoreApplication::translate("volnoris::TaskProgress", "Остановить"));
        dialog_->setRange(0, 1000);
        dialog_->setMinimumDuration(0);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        // Stopping waits for the work to return; the dialog stays up until then.
        disconnect(dialog_, &QProgressDialog::canceled, dialog_, &QProgressDialog::cancel);
        connect(dialog_, &QProgressDialog::canceled, this, &TaskProgress::stop);
        connect(dialog_, &QDialog::rejected, this, &TaskProgress::stop);
    }
    dialog_->setLabelText(label);
    dialog_->setValue(0);
    dialog_->show();
}

void TaskProgress::poll() {
    if (task_.hasReturned()) {
        finish();
        return;
    }
    const double share = std::clamp(task_.progress(), 0.0, 1.0);
    // The bar stops one step short of its maximum of 1000, since only hasReturned() tells that the
    // work is over: 0.5 gives 499 and 1.0 gives 999.
    dialog_->setValue(static_cast<int>(share * 999.0));
}

void TaskProgress::finish() {
    pollTimer_.stop();
    if (dialog_) {
        dialog_->hide();
    }
    emit returned();
}

}  // namespace volnoris
