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
// series runs up to and the chart marks, the sizes, rising, what a size is called, the exercise's
// own count drawn beside (ExtraCount), and how to run a twin at a size.
// computation names the computation the series belongs to (ComputationText); note says why the
// series is what it is, where it runs through worst cases, and then the computation's own run is
// at lastSize, drawn and not fitted (unfittedSize; 0: none).
struct GrowthPlan {
    std::string exercise;
    std::vector<std::string> twins;
    std::int64_t lastSize = 1;
    GrowthRun run;
    ExtraCount extra;
    std::string sizeName = "n";
    std::vector<std::int64_t> sizes;
    std::string computation;
    std::string note;
    std::int64_t unfittedSize = 0;
};

// The plan for the exercise's cost as it grows up to the inputs' size, the other inputs as they
// are. The run refers to the exercise, which outlives it (an entry of the table).
GrowthPlan PlanGrowth(const Exercise& exercise, const Inputs& inputs, char32_t decimalSeparator);

// "Kapital mit A = 1000, B = 5, C = 10": the exercise and the fields it read, in its order,
// numbers by the platform's conversions, a text of more than 20 characters cut to its first 20
// and "…".
std::string ComputationText(const Exercise& exercise, const Inputs& inputs,
                            char32_t decimalSeparator);

} // namespace funktionen
