#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

// How far a long computation got, and whether its watcher wants it stopped. A routine reports
// every few thousand steps and knows nothing of who watches; on a thread that no Progress
// watches (tests, benchmarks) a report does nothing.
class Progress {
public:
    // Records `done` steps for the thread's watcher; throws EAbort once it asked to cancel.
    static void ReportOrAbort(std::int64_t done);
    // Records without ever throwing, for a recursion that must not unwind from deep down.
    static void Report(std::int64_t done) noexcept {
        if (Progress* progress = watched_)
            progress->done_.store(done, std::memory_order_relaxed);
    }
    // Whether the thread's watcher asked to cancel; cheap enough for every level of a deep
    // recursion, which then leaves by returning and raises EAbort at its top.
    static bool StopRequested() noexcept {
        const Progress* progress = watched_;
        return progress != nullptr && progress->Cancelled();
    }

    void Cancel() noexcept { cancelled_.store(true, std::memory_order_relaxed); }
    bool Cancelled() const noexcept { return cancelled_.load(std::memory_order_relaxed); }
    std::int64_t Done() const noexcept { return done_.load(std::memory_order_relaxed); }

    // Makes a Progress the one its thread reports to, for the lifetime of the Watch.
    class Watch {
    public:
        explicit Watch(Progress& progress) noexcept;
        ~Watch();
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;

    private:
        Progress* previous_;
    };

private:
    static inline thread_local Progress* watched_ = nullptr;

    std::atomic<std::int64_t> done_{0};
    std::atomic<bool> cancelled_{false};
};

} // namespace platform
