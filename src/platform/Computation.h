#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform {

// Runs `job` on a worker thread whose stack (1 GiB reserved) lets the recursive routines go
// deep, and waits for it while the window keeps painting. User input is held back meanwhile,
// so one click is handled at a time. After half a second a progress window offers
// "Abbrechen"; `total` is the number of steps the job reports through Progress (0: unknown).
// An exception of the job is rethrown here; a cancelled job ends with EAbort, and so does one
// whose application quits while it runs.
void RunComputation(std::int64_t total, const std::function<void()>& job);

template <class F> auto Compute(std::int64_t total, F&& routine) {
    std::optional<std::invoke_result_t<F&>> result;
    RunComputation(total, [&] { result.emplace(routine()); });
    return std::move(*result);
}

} // namespace platform
