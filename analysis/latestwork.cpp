/*
 * Keeps one BackgroundTask going at a time: start() launches a request, the end of its work queues
 * returned() on this object's thread, and returned() joins the task before it starts the waiting
 * request or delivers. Calls belong on that thread, since waiting_ and deliver_ are shared without
 * a lock.
 */
#include "analysis/latestwork.h"

#include <utility>

namespace volnoris {

LatestWork::LatestWork(QObject* parent) : QObject(parent) {}

void LatestWork::request(BackgroundTask::Work work, Deliver deliver) {
    Request next{std::move(work), std::move(deliver)};
    if (task_.isRunning()) {
        waiting_ = std::move(next);
        task_.requestStop();
        return;
    }
    start(std::move(next));
}

void LatestWork::cancel() {
    waiting_.reset();
    deliver_ = nullptr;
    if (task_.isRunning()) {
        task_.requestStop();
    }
}

void LatestWork::start(Request request) {
    deliver_ = std::move(request.deliver);
    task_.start([this, work = std::move(request.work)](BackgroundTask::Control& control) {
        // Tells this object on its own thread, however the work ends.
        struct Notify {
            LatestWork* owner;
            ~Notify() {
                QMetaObject::invokeMethod(owner, &LatestWork::returned, Qt::QueuedConnection);
            }
        } notify{this};
        work(control);
    });
}

void LatestWork::returned() {
    if (!task_.isRunning()) {
        return;
    }
    const bool stopped = task_.stopWasRequested();
    const BackgroundTask::Ending ending = task_.join();
    if (waiting_) {
        Request next = std::move(*waiting_);
        waiting_.reset();
        start(std::move(next));
        return;
    }
    // deliver_ is emptied before the call, so a callback that calls request() again can store its
    // own without losing it afterwards.
    const Deliver deliver = std::exchange(deliver_, nullptr);
    if (!stopped && deliver) {
        deliver(ending);
    }
}

}  // namespace volnoris
