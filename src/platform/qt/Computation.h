#pragma once

#include "platform/core/Course.h"
#include "platform/core/Tally.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform {

// What a computation cost: what its routine counted, how long the routine ran and its course
// (its exercise tells it). Only a computation that ended with a result hands them out.
struct Effort {
    Tally tally;
    std::chrono::nanoseconds time{0};
    Course course;
};

// Runs `job` on the computation thread, which has a stack of ComputationStackSize (1 GiB
// reserved) so that the recursive routines can go deep, and waits for it while the window keeps
// painting. The thread is created at the first computation and serves every later one, so a
// deep recursion soon after another finds its stack pages mapped; idle, the thread gives them
// back (ComputationThread). When it cannot be created, this throws EOutOfMemory. A job that ends
// within a frame's time (16 ms) is awaited without the event loop. User input is held back
// meanwhile, and so are clicks (TApplication::DispatchClick). After half a second a progress window
// offers "Abbrechen"; `totalSteps` is the number of steps the job reports through Progress, or 0
// when the amount of work is unknown (a busy bar). An exception of the job is rethrown here; a
// cancelled job ends with EAbort, and so does one whose application quits while it runs. The job's
// time is taken on the computation thread, and its routine records its course.
Effort RunComputation(std::int64_t totalSteps, const std::function<void()>& job);

// Asks the computation RunComputation waits for to stop, as "Abbrechen" does; nothing while none
// runs. For a window that a computation works for and that is closed meanwhile.
void CancelComputation();

// A routine's result and what it cost.
template <class T> struct Result {
    T value;
    Effort effort;
};

// The routine's result and what it cost, computed as RunComputation runs a job.
template <class F> auto Compute(std::int64_t totalSteps, F&& routine) {
    using Value = std::invoke_result_t<F&>;
    std::optional<Value> value;
    Effort effort = RunComputation(totalSteps, [&] { value.emplace(routine()); });
    return Result<Value>{std::move(*value), std::move(effort)};
}

// The same for a routine that reports no steps.
template <class F> auto Compute(F&& routine) {
    return Compute(0, std::forward<F>(routine));
}

} // namespace platform
