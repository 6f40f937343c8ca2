#pragma once

#include "course/Record.h"
#include "course/Tally.h"
#include "platform/core/Progress.h"

namespace course {

// What observes the computations of a thread: where they report how far they got and look for
// a cancel, what they count, and the course they record. Each may be missing; a routine then
// spends nothing on it.
struct Observers {
    platform::Progress* progress = nullptr;
    Tally* tally = nullptr;
    Record* record = nullptr;
};

// Makes `observers` the calling thread's for its lifetime, and the previous ones again after it.
class ThreadObservers {
public:
    explicit ThreadObservers(const Observers& observers) noexcept : previous_(current_) {
        current_ = observers;
    }
    ~ThreadObservers() { current_ = previous_; }
    ThreadObservers(const ThreadObservers&) = delete;
    ThreadObservers& operator=(const ThreadObservers&) = delete;

    static const Observers& Current() noexcept { return current_; }

private:
    static inline thread_local Observers current_{};
    Observers previous_;
};

} // namespace course
