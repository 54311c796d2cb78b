/*
 * Lends one engine object to a thread: start creates it, run searches and sets hasReturned_ under
 * the mutex, and take joins the thread before moving the object out.
 */
#include "combinationpanelworker.h"

#include <new>

namespace volnoris {

SearchWorker::~SearchWorker() {
    if (thread_.joinable()) {
        requestStop();
        thread_.join();
    }
}

// Needs any earlier run taken first: assigning over a joinable thread terminates the program.
void SearchWorker::start(const combination::SearchParameters& parameters) {
    search_ = std::make_unique<combination::CombinationSearch>(parameters);
    stop_.store(false);
    progress_.store(0.0);
    hasReturned_ = false;
    outOfMemory_ = false;
    thread_ = std::thread([this] { run(); });
}

void SearchWorker::run() {
    bool outOfMemory = false;
    try {
        search_->run(&stop_,
                     [this](double share) { progress_.store(share, std::memory_order_relaxed); });
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    const std::lock_guard lock(mutex_);
    outOfMemory_ = outOfMemory;
    hasReturned_ = true;
    returned_.notify_all();
}

bool SearchWorker::waitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return returned_.wait_for(lock, timeout, [this] { return hasReturned_; });
}

bool SearchWorker::hasReturned() const {
    const std::lock_guard lock(mutex_);
    return hasReturned_;
}

SearchWorker::Outcome SearchWorker::take() {
    // After the join outOfMemory_ can be read without the lock.
    thread_.join();
    Outcome outcome;
    outcome.outOfMemory = outOfMemory_;
    // A stopped run hands over its search too; running out of memory leaves the pointer null.
    if (!outOfMemory_) {
        outcome.search = std::move(search_);
    }
    search_.reset();
    return outcome;
}

}  // namespace volnoris
