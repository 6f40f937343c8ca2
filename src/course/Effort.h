#pragma once

#include "course/Record.h"
#include "course/Tally.h"

#include <chrono>

namespace course {

// What a computation cost: what its routine counted, how long the routine ran and its course
// (its exercise tells it). Only a computation that ended with a result hands them out.
struct Effort {
    Tally tally;
    std::chrono::nanoseconds time{0};
    Record record;
};

} // namespace course
