#pragma once

// How a routine's cost is measured over a series of sizes: each twin at each size as the cost
// line measures one computation (counted by a tally of its own, timed around the routine alone),
// and the stack it reached. No Qt: the window hands the measurement to the computation thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace funktionen {

// One twin at one size. levels, calls, steps and extra as course::Tally counts
// them; seconds the fastest run's; stackBytes how deep the stack reached below the measurement's
// frame (course::StackReach). A failed point has the size alone.
struct GrowthPoint {
    std::int64_t size = 0;
    std::int64_t levels = 0, calls = 0, steps = 0;
    double seconds = 0;
    std::int64_t stackBytes = 0;
    std::int64_t extra = 0; // the exercise's own count, ExtraCount
    bool failed = false;
};

// One twin's points in rising size; a failed point ends it, and error says why. clockSeconds is
// the clock's reach: the fastest timing of a routine that does nothing.
struct GrowthSeries {
    std::string twin; // "Rekursiv", "Iterativ"
    std::vector<GrowthPoint> points;
    std::string error;
    double clockSeconds = 0;
};

// A twin's routine with a point's inputs already made, so that a run times the routine alone.
using GrowthRoutine = std::function<void()>;
// Makes the routine of twin `twin` (an index into the twins) at input size `size`. The routine
// throws the routine's errors.
using GrowthRun = std::function<GrowthRoutine(std::size_t twin, std::int64_t size)>;
// Hears of each point as it is measured, with its series so far (on the measuring thread).
using GrowthPointDone = std::function<void(const GrowthSeries&, const GrowthPoint&)>;

// Measures the clock's reach, then every twin at every size, the sizes in turn and the twins in
// turn at each: the
// fastest of up to five runs, fewer where the runs of a point have taken a quarter of a second,
// and the stack of the first. A point that throws (EStackOverflow, EOverflow, EOutOfMemory, ...)
// ends its twin's series, marked failed, with the error's message; the others go on. Stops once
// the thread's watcher (platform::Progress) asks to, between points or through a run's EAbort,
// keeping the points measured; each run reports to it as a computation does. Runs on the
// calling thread, which needs the stack of the deepest point.
std::vector<GrowthSeries> MeasureSeries(const std::vector<std::string>& twins,
                                        const std::vector<std::int64_t>& sizes,
                                        const GrowthRun& run, const GrowthPointDone& onPoint = {});

// Where a measurement of `sizes` stopped short: the first size that a series without an error
// lacks; none where every series is whole or ended in its error.
std::optional<std::int64_t> StoppedAt(const std::vector<GrowthSeries>& series,
                                      const std::vector<std::int64_t>& sizes);

} // namespace funktionen
