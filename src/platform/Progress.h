#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

// How far a long computation got, and whether its watcher wants it stopped. A routine calls
// Report every few thousand steps and knows nothing of who watches; on a thread that no
// Progress watches (tests, benchmarks) Report does nothing.
class Progress {
public:
    // Records `done` steps for the thread's watcher; throws EAbort once it asked to cancel.
    static void Report(std::int64_t done);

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
    std::atomic<std::int64_t> done_{0};
    std::atomic<bool> cancelled_{false};
};

} // namespace platform
