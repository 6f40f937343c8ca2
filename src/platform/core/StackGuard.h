#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// The stack reserved for the thread that runs the routines, so that the recursions can go
// millions of levels deep; pages are committed only as they are touched. The sanitizers' checks
// make a level's frame about three times as large, and their builds reserve as much more.
#ifdef REKURSION_SANITIZED
inline constexpr std::size_t ComputationStackSize = std::size_t{4} << 30;
#else
inline constexpr std::size_t ComputationStackSize = std::size_t{1} << 30;
#endif

// Lets a recursion stop with EStackOverflow before it exhausts the stack of the thread it runs
// on, whatever that stack's size. A recursive routine calls Check once per level.
//
// A recursion that knows how many levels it still has to go calls Check(levelsLeft): every
// JudgeInterval levels the guard measures what a level takes and fails at once when the rest
// cannot fit. Unwinding costs far more than descending, so an overflow found millions of levels
// deep would take seconds to report; judged early, it takes no time.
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

    static constexpr std::uint64_t JudgeInterval = 4096;

    // Judges first: levelsLeft is then dead before the frame's check, and a recursion's level
    // keeps no register for it across the rare call.
    static void Check(std::uint64_t levelsLeft) {
        if (levelsLeft % JudgeInterval == 0) [[unlikely]]
            Judge(levelsLeft);
        const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        if (frame < limit_) [[unlikely]]
            CheckSlowly(frame);
    }

    // Forgets the levels noted so far, so that a new recursion on the thread is judged by its
    // own frames alone.
    static void Forget() noexcept {
        notedFrame_ = 0;
        notedLevels_ = 0;
    }

private:
    // First use on a thread: learn its stack bounds, then check again.
    static void CheckSlowly(std::uintptr_t frame);
    // At every JudgeInterval-th level: the stack used since the last one tells what a level
    // takes, and the rest must fit; then notes this level for the next judgement.
    // Measures its own frame, which lies a constant distance below the caller's: passing the
    // caller's would cost the hot path a register.
    [[gnu::noinline, gnu::cold]] static void Judge(std::uint64_t levelsLeft);

    // The lowest frame address Check accepts; above every address until the thread's bounds
    // are known.
    static inline thread_local std::uintptr_t limit_ = UINTPTR_MAX;
    static inline thread_local std::uintptr_t notedFrame_ = 0;
    static inline thread_local std::uint64_t notedLevels_ = 0;
};

} // namespace platform
