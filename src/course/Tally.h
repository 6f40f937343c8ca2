#pragma once

#include <cstdint>
#include <limits>

namespace course {

// What a routine counted of its own work while it was watched.
struct Tally {
    // Counts beyond the 64-bit range stay here.
    static constexpr std::int64_t CountLimit = std::numeric_limits<std::int64_t>::max();

    std::int64_t calls = 0;  // calls of its recursion
    std::int64_t levels = 0; // the deepest level they reached, the first call's being 1
    std::int64_t steps = 0;  // steps of its loop
    // A count of the exercise's own kind, at most CountLimit, which its table entry names
    // (funktionen::ExtraCount): Hofstadter Q's calls its plain recursion would make without the
    // table. 0 where the routine counts none.
    std::int64_t extra = 0;
};

} // namespace course
