#pragma once

#include "platform/core/Progress.h"

#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

// Runs `job` on the computation thread, which has a stack of ComputationStackSize (1 GiB
// reserved) so that the recursive routines can go deep, and waits for it while the window keeps
// painting; returns how long the job ran, timed on that thread. The job reports how far it got
// to its Progress and looks there for a cancel. The thread is created at the first computation
// and serves every later one, so a deep recursion soon after another finds its stack pages
// mapped; idle, the thread gives them back (ComputationThread). When it cannot be created, this
// throws EOutOfMemory. A job that ends within a frame's time (16 ms) is awaited without the
// event loop. User input is held back meanwhile, and so are clicks
// (TApplication::DispatchClick). After half a second a progress window offers "Abbrechen";
// `totalSteps` is the number of steps the job reports through Progress, or 0 when the amount of
// work is unknown (a busy bar). An exception of the job is rethrown here; a cancelled job ends
// with EAbort, and so does one whose application quits while it runs.
std::chrono::nanoseconds RunComputation(std::int64_t totalSteps,
                                        const std::function<void(Progress&)>& job);

// Asks the computation RunComputation waits for to stop, as "Abbrechen" does; nothing while none
// runs. For a window that a computation works for and that is closed meanwhile.
void CancelComputation();

} // namespace platform
