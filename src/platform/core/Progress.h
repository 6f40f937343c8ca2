#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

// How far a long computation got, and whether whoever waits for it wants it stopped. The
// computation's thread writes, the waiting one reads and cancels.
class Progress {
public:
    void Report(std::int64_t done) noexcept { done_.store(done, std::memory_order_relaxed); }
    std::int64_t Done() const noexcept { return done_.load(std::memory_order_relaxed); }

    void Cancel() noexcept { cancelled_.store(true, std::memory_order_relaxed); }
    bool Cancelled() const noexcept { return cancelled_.load(std::memory_order_relaxed); }

private:
    std::atomic<std::int64_t> done_{0};
    std::atomic<bool> cancelled_{false};
};

} // namespace platform
