#pragma once

// How the loop's course keeps pace with the recursion's ("Gleichlauf"): the events of the two
// columns that hold the same values.

#include "funktionen/CourseSteps.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace funktionen {

// The events of the two columns that go together, stepping them in step ("Gleichlauf").
struct Pace {
    std::vector<std::optional<std::size_t>> loopOf;      // for each event of the recursion
    std::vector<std::optional<std::size_t>> recursionOf; // for each event of the loop
    std::string line; // which way the loop keeps pace with, and where the twins part
};

// Matches the events of equal keys; the recursion's column tells the way.
Pace PaceOf(const CourseSteps& recursion, const CourseSteps& loop);

} // namespace funktionen
