#include "funktionen/growth/Measure.h"

#include "course/Observers.h"
#include "course/Record.h"
#include "course/StackReach.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Progress.h"
#include "platform/core/StackGuard.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <limits>
#include <new>
#include <optional>

namespace funktionen {

namespace {

constexpr int RunsPerPoint = 5;
// A point's runs end early once they have taken this long: a slow point's fastest run is
// already long enough to time well.
constexpr double PointBudget = 0.25;

// The first painting for a point's stack, and the room above a guess from the last point.
constexpr std::size_t FirstPainting = 64 * 1024;
constexpr double PaintingRoom = 1.25;

// Timings of nothing whose fastest is the clock's reach.
constexpr int ClockRuns = 200;

struct Run {
    course::Tally tally;
    double seconds = 0;
    std::optional<std::size_t> stack; // where the stack was measured and the painting told
};

// Whether the measurement's watcher asked it to stop.
bool StopRequested() {
    const platform::Progress* progress = course::ThreadObservers::Current().progress;
    return progress != nullptr && progress->Cancelled();
}

// One run as the cost line counts one computation: counted and recorded by a tally and a course
// of its own, reporting to the measurement's progress, so that a cancel reaches it; the stack
// guard judging this recursion alone, timed around the routine. With `painting`, the stack the
// routine reached below here is measured too.
Run CountedRun(const GrowthRoutine& routine, std::size_t painting = 0) {
    Run run;
    course::Record course;
    platform::Progress* const measurement = course::ThreadObservers::Current().progress;
    const course::ThreadObservers watch(
        {.progress = measurement, .tally = &run.tally, .record = &course});
    platform::StackGuard::Forget();
    platform::StackGuard::Check();
    const auto timed = [&] {
        const auto start = std::chrono::steady_clock::now();
        routine();
        run.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    if (painting > 0)
        run.stack = course::StackReach::Measure(painting, timed);
    else
        timed();
    return run;
}

// The fastest timing of a routine that does nothing, as a point's run is timed; at least the
// clock's tick.
double ClockReach() {
    const GrowthRoutine nothing = [] {};
    double fastest = std::numeric_limits<double>::infinity();
    for (int run = 0; run < ClockRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        nothing();
        const auto end = std::chrono::steady_clock::now();
        fastest = std::min(fastest, std::chrono::duration<double>(end - start).count());
    }
    const double tick =
        std::chrono::duration<double>(std::chrono::steady_clock::duration(1)).count();
    return std::max(fastest, tick);
}

// The first run with the stack painted below it: painted again, twice as deep, while the run
// reaches the painting's end.
Run RunWithStack(const GrowthRoutine& routine, std::size_t painting) {
    const std::size_t available = course::StackReach::Available();
    for (;;) {
        painting = std::min(std::max(painting, FirstPainting), available);
        Run run = CountedRun(routine, painting);
        if (run.stack || painting == available)
            return run;
        painting *= 2;
    }
}

// The painting a point's stack is guessed to need from the last point's: the stack grown as
// the size has, with room to spare.
std::size_t PaintingFor(const GrowthSeries& series, std::int64_t size) {
    if (series.points.empty())
        return FirstPainting;
    const GrowthPoint& last = series.points.back();
    const double grown = static_cast<double>(last.stackBytes) * static_cast<double>(size) /
                         static_cast<double>(std::max<std::int64_t>(last.size, 1));
    return static_cast<std::size_t>(grown * PaintingRoom) + FirstPainting;
}

GrowthPoint MeasurePoint(const GrowthRoutine& routine, std::int64_t size, std::size_t painting) {
    GrowthPoint point;
    point.size = size;
    const Run first = RunWithStack(routine, painting);
    point.stackBytes = static_cast<std::int64_t>(first.stack.value_or(0));
    point.levels = first.tally.levels;
    point.calls = first.tally.calls;
    point.steps = first.tally.steps;
    point.extra = first.tally.extra;
    point.seconds = first.seconds;
    double spent = first.seconds;
    for (int runs = 1; runs < RunsPerPoint && spent < PointBudget; ++runs) {
        if (StopRequested())
            break;
        const double seconds = CountedRun(routine).seconds;
        point.seconds = std::min(point.seconds, seconds);
        spent += seconds;
    }
    return point;
}

// The message of the error a point failed with; EAbort and errors that no routine raises go on.
std::string FailureMessage(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const platform::EAbort&) {
        throw;
    } catch (const platform::Exception& e) {
        return e.Message();
    } catch (const std::bad_alloc&) {
        return platform::EOutOfMemory().Message();
    }
}

} // namespace

std::vector<GrowthSeries> MeasureSeries(const std::vector<std::string>& twins,
                                        const std::vector<std::int64_t>& sizes,
                                        const GrowthRun& run, const GrowthPointDone& onPoint) {
    std::vector<GrowthSeries> series;
    const double clock = ClockReach();
    for (const std::string& twin : twins)
        series.push_back({.twin = twin, .points = {}, .error = {}, .clockSeconds = clock});
    for (const std::int64_t size : sizes) {
        for (std::size_t twin = 0; twin < twins.size(); ++twin) {
            GrowthSeries& one = series[twin];
            if (!one.error.empty())
                continue;
            if (StopRequested())
                return series;
            GrowthPoint point;
            try {
                point = MeasurePoint(run(twin, size), size, PaintingFor(one, size));
            } catch (const platform::EAbort&) {
                return series;
            } catch (...) {
                one.error = FailureMessage(std::current_exception());
                point = {.size = size, .failed = true};
            }
            one.points.push_back(point);
            if (onPoint)
                onPoint(one, point);
        }
    }
    return series;
}

std::optional<std::int64_t> StoppedAt(const std::vector<GrowthSeries>& series,
                                      const std::vector<std::int64_t>& sizes) {
    std::optional<std::int64_t> stopped;
    for (const GrowthSeries& one : series)
        if (one.error.empty() && one.points.size() < sizes.size()) {
            const std::int64_t next = sizes[one.points.size()];
            stopped = stopped ? std::min(*stopped, next) : next;
        }
    return stopped;
}

} // namespace funktionen
