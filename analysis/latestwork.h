#pragma once

// Runs the latest of a stream of requests on a BackgroundTask, never blocking: a request
// made while work runs asks that work to stop and waits its turn, replacing any request
// already waiting, and only work that ran to its end unreplaced delivers its outcome. The
// views recompute through it whenever their frame, the order limit or the search changes.

#include <QObject>
#include <functional>
#include <optional>

#include "common/core/backgroundtask.h"

namespace volnoris {

class LatestWork : public QObject {
    Q_OBJECT
public:
    // Called on this object's thread; OutOfMemory when the work ran out of memory.
    using Deliver = std::function<void(BackgroundTask::Ending)>;

    explicit LatestWork(QObject* parent = nullptr);

    // `work` runs on a thread of its own; it should check stopRequested() now and then.
    void request(BackgroundTask::Work work, Deliver deliver);
    // Stops the running work and drops the waiting request: nothing is delivered.
    void cancel();
    // Work runs or waits.
    bool busy() const { return task_.isRunning(); }
    // The share of the running work done, 0..1.
    double progress() const { return task_.progress(); }

private:
    struct Request {
        BackgroundTask::Work work;
        Deliver deliver;
    };
    void start(Request request);
    void returned();

    BackgroundTask task_;  // joined by its destructor, before this object's events go
    Deliver deliver_;
    std::optional<Request> waiting_;
};

}  // namespace volnoris
