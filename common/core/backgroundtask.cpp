/*
 * Runs one piece of work on a thread: start resets the state, the thread records its ending under
 * the mutex and wakes waitFor, and join must come before the next start, because assigning to a
 * joinable std::thread ends the program.
 */
#include "common/core/backgroundtask.h"

#include <new>

namespace volnoris {

BackgroundTask::~BackgroundTask() {
    if (thread_.joinable()) {
        requestStop();
        thread_.join();
    }
}

void BackgroundTask::start(Work work) {
    work_ = std::move(work);
    control_.stop_.store(false);
    control_.progress_.store(0.0);
    hasReturned_ = false;
    ending_ = Ending::Returned;
    thread_ = std::thread([this] {
        Ending ending = Ending::Returned;
        try {
            work_(control_);
        } catch (const std::bad_alloc&) {
            ending = Ending::OutOfMemory;
        }
        const std::lock_guard lock(mutex_);
        ending_ = ending;
        hasReturned_ = true;
        returned_.notify_all();
    });
}

bool BackgroundTask::waitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return returned_.wait_for(lock, timeout, [this] { return hasReturned_; });
}

bool BackgroundTask::hasReturned() const {
    const std::lock_guard lock(mutex_);
    return hasReturned_;
}

BackgroundTask::Ending BackgroundTask::join() {
    if (thread_.joinable()) {
        thread_.join();
    }
    work_ = nullptr;
    // Needs no lock: once the thread is joined, its last write to ending_ is visible here.
    return ending_;
}

}  // namespace volnoris
