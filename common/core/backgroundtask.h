#pragma once

// One piece of long work on a thread of its own: start, progress, stop, outcome. The
// search, the export and the charts all run through it; the work itself is a plain
// function that checks stopRequested() and reports its share done.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace volnoris {

class BackgroundTask {
public:
    // What the work sees of its task; any thread may read it.
    class Control {
    public:
        bool stopRequested() const { return stop_.load(std::memory_order_relaxed); }
        const std::atomic<bool>& stopFlag() const { return stop_; }
        // Share of the work done, 0..1.
        void report(double share) { progress_.store(share, std::memory_order_relaxed); }

    private:
        friend class BackgroundTask;
        std::atomic<bool> stop_{false};
        std::atomic<double> progress_{0.0};
    };
    using Work = std::function<void(Control&)>;

    BackgroundTask() = default;
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;
    // Stops and joins a run still going, so the program can end during long work.
    ~BackgroundTask();

    // Only while !isRunning(); what the work produces it leaves in its own captures,
    // which belong to the work until join() has returned.
    void start(Work work);
    // Blocks the calling thread up to `timeout`; true when the work has returned.
    bool waitFor(std::chrono::milliseconds timeout);
    bool isRunning() const { return thread_.joinable(); }
    bool hasReturned() const;
    double progress() const { return control_.progress_.load(std::memory_order_relaxed); }
    void requestStop() { control_.stop_.store(true); }
    bool stopWasRequested() const { return control_.stopRequested(); }

    enum class Ending { Returned, OutOfMemory };
    // Waits for the work and joins its thread.
    Ending join();

private:
    Work work_;
    Control control_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable returned_;
    bool hasReturned_ = false;  // guarded by mutex_
    Ending ending_ = Ending::Returned;
};

}  // namespace volnoris
