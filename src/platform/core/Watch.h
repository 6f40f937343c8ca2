#pragma once

#include "platform/core/Course.h"
#include "platform/core/Progress.h"
#include "platform/core/Tally.h"

namespace platform {

// What watches the computations of a thread: where they report how far they got and look for a
// cancel, what they count, and the course they record. Each may be missing; a routine then
// spends nothing on it.
struct Watchers {
    Progress* progress = nullptr;
    Tally* tally = nullptr;
    Course* course = nullptr;
};

// Makes `watchers` the calling thread's for the Watch's lifetime, and the previous ones again
// after it.
class Watch {
public:
    explicit Watch(const Watchers& watchers) noexcept : previous_(current_) { current_ = watchers; }
    ~Watch() { current_ = previous_; }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    static const Watchers& Current() noexcept { return current_; }

private:
    static inline thread_local Watchers current_{};
    Watchers previous_;
};

} // namespace platform
