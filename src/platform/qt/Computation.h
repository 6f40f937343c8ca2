#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform {

// Runs `job` on a worker thread whose stack (1 GiB reserved) lets the recursive routines go
// deep, and waits for it while the window keeps painting. User input is held back meanwhile,
// and so are clicks (TApplication::DispatchClick). After half a second a progress window offers
// "Abbrechen"; `totalSteps` is the number of steps the job reports through Progress, or 0 when
// the amount of work is unknown (a busy bar).
// An exception of the job is rethrown here; a cancelled job ends with EAbort, and so does one
// whose application quits while it runs.
void RunComputation(std::int64_t totalSteps, const std::function<void()>& job);

// The routine's result, computed as RunComputation runs a job.
template <class F> auto Compute(std::int64_t totalSteps, F&& routine) {
    std::optional<std::invoke_result_t<F&>> result;
    RunComputation(totalSteps, [&] { result.emplace(routine()); });
    return std::move(*result);
}

// The same for a routine that reports no steps.
template <class F> auto Compute(F&& routine) {
    return Compute(0, std::forward<F>(routine));
}

} // namespace platform
