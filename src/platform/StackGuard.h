#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Lets a recursion stop with EStackOverflow before it exhausts the stack of the thread it runs
// on, whatever that stack's size. A recursive routine calls Check once per level.
class StackGuard {
public:
    // What Check leaves below the caller's frame: room for one more level and for unwinding.
    static constexpr std::size_t Margin = 256 * 1024;

    // Throws EStackOverflow when less than Margin of the current thread's stack is left.
    static void Check() {
        const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        if (frame < limit_) [[unlikely]]
            CheckSlowly(frame);
    }

private:
    // First use on a thread: learn its stack bounds, then check again.
    static void CheckSlowly(std::uintptr_t frame);

    // The lowest frame address Check accepts; above every address until the thread's bounds
    // are known.
    static inline thread_local std::uintptr_t limit_ = UINTPTR_MAX;
};

} // namespace platform
