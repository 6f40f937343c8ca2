#pragma once

#include "course/Effort.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

// Runs `job` as platform::RunComputation does, with its progress, a tally and a record of its
// own as the computation thread's observers, and hands out what the routine counted, how long
// it ran and what it recorded. Throws what RunComputation throws.
course::Effort RunObserved(std::int64_t totalSteps, const std::function<void()>& job);

// A routine's result and what it cost.
template <class T> struct Result {
    T value;
    course::Effort effort;
};

// The routine's result and what it cost, computed as RunObserved runs a job.
template <class F> auto ComputeObserved(std::int64_t totalSteps, F&& routine) {
    using Value = std::invoke_result_t<F&>;
    std::optional<Value> value;
    course::Effort effort = RunObserved(totalSteps, [&] { value.emplace(routine()); });
    return Result<Value>{std::move(*value), std::move(effort)};
}

// The same for a routine that reports no steps.
template <class F> auto ComputeObserved(F&& routine) {
    return ComputeObserved(0, std::forward<F>(routine));
}
