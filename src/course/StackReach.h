#pragma once

#include <cstddef>
#include <functional>
#include <optional>

namespace course {

// How deep a call takes the calling thread's stack: the stack below the caller is painted with a
// pattern first, and the lowest word the call overwrote marks the deepest its frames reached.
// Honest for any routine, recursive or not, and it costs the routine nothing: the painting is
// done before the call and read after it. The first few hundred bytes below the caller are not
// painted, so a call that stays within them reads as taking them all.
class StackReach {
public:
    // Runs `call` with `paintBytes` of stack painted below (at most Available()); returns the
    // bytes the stack reached below this function's frame, or nothing when the call reached the
    // painting's end, so that a larger painting must tell. Rethrows what the call throws.
    static std::optional<std::size_t> Measure(std::size_t paintBytes,
                                              const std::function<void()>& call);

    // The stack below the caller that a painting may take: the thread's stack down to the stack
    // guard's margin (platform::StackGuard::Margin). Throws Exception when the stack's bounds are
    // unknown.
    static std::size_t Available();
};

} // namespace course
