#pragma once

// Runs one search on a thread of its own. The engine object belongs to the worker
// thread until the run has returned; only then is it handed to the panel.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "combinationsearch.h"

namespace volnoris {

class SearchWorker {
public:
    SearchWorker() = default;
    SearchWorker(const SearchWorker&) = delete;
    SearchWorker& operator=(const SearchWorker&) = delete;
    // Stops and joins a run still going, so the program can end during a search.
    ~SearchWorker();

    void start(const combination::SearchParameters& parameters);
    // Blocks the calling thread up to `timeout`; true when the run has returned.
    bool waitFor(std::chrono::milliseconds timeout);
    bool isRunning() const { return thread_.joinable(); }
    bool hasReturned() const;
    // Last reported share of the work, 0..1; any thread.
    double progress() const { return progress_.load(std::memory_order_relaxed); }
    void requestStop() { stop_.store(true); }

    struct Outcome {
        std::shared_ptr<const combination::CombinationSearch> search;  // null on failure
        bool outOfMemory = false;
    };
    // Joins the returned run and hands over its search.
    Outcome take();

private:
    void run();

    std::unique_ptr<combination::CombinationSearch> search_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<double> progress_{0.0};
    mutable std::mutex mutex_;
    std::condition_variable returned_;
    bool hasReturned_ = false;  // guarded by mutex_
    bool outOfMemory_ = false;  // written by the worker before hasReturned_
};

}  // namespace volnoris
