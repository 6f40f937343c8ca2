#pragma once

// What a growth measurement of an exercise runs: its twins, the sizes of its series and how to
// run a twin at each. The one place that picks a series' sizes. No Qt.

#include "funktionen/Exercise.h"
#include "funktionen/growth/Measure.h"

#include <cstdint>
#include <string>
#include <vector>

namespace funktionen {

// The exercise ("Kapital"), its twins ("Rekursiv", "Iterativ"), the size of the computation the
// series runs up to and the chart marks, the sizes, rising, what a size is called, whether
// Hofstadter Q's calls without the table are drawn beside, and how to run a twin at a size.
struct GrowthPlan {
    std::string exercise;
    std::vector<std::string> twins;
    std::int64_t lastSize = 1;
    GrowthRun run;
    bool hasTableCalls = false;
    std::string sizeName = "n";
    std::vector<std::int64_t> sizes;
};

// The plan for the exercise's cost as it grows up to the inputs' size, the other inputs as they
// are. The run refers to the exercise, which outlives it (an entry of the table).
GrowthPlan PlanGrowth(const Exercise& exercise, const Inputs& inputs);

} // namespace funktionen
