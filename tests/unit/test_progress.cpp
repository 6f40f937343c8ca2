#include "course/Hooks.h"
#include "course/Observers.h"
#include "funktionen.h"
#include "funktionen/Exercises.h"
#include "platform/core/Progress.h"

#include "BigStack.h"
#include "NamedRows.h"
#include "Raises.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace {

using testsupport::PrintTo;
using testsupport::Raises;
using testsupport::RowName;

using platform::Progress;

struct LongRoutine {
    const char* name;
    std::int64_t size;
    std::function<void(std::int64_t)> run;
    std::int64_t total; // the steps it reports in all, as the progress window is told
};

// A rate so small that the capital neither settles nor overflows for billions of years.
constexpr double TinyRate = 1e-7;

platform::Text Letters(std::int64_t n) {
    return platform::Text(std::string(static_cast<std::size_t>(n), 'a'));
}

// The steps a routine of the exercise reports for the size `n` of its input.
std::int64_t Total(const funktionen::Exercise& exercise, funktionen::Way way, std::int64_t n) {
    funktionen::Inputs inputs;
    inputs.integers[0] = static_cast<platform::Integer>(n);
    if (exercise.reads.front().reading == funktionen::Reading::AsText)
        inputs.text = Letters(n);
    return exercise.Of(way).totalSteps(inputs);
}

std::vector<LongRoutine> Routines(std::int64_t hofstadter, std::int64_t years,
                                  std::int64_t recursiveYears, std::int64_t characters) {
    using funktionen::Way;
    const funktionen::Exercise& kapital = funktionen::KapitalExercise;
    const funktionen::Exercise& palindrom = funktionen::PalindromExercise;
    return {
        {"HofstadterQ", hofstadter,
         [](std::int64_t n) { funktionen::HofstadterQ(static_cast<platform::Integer>(n)); },
         Total(funktionen::HofstadterQExercise, Way::Recursive, hofstadter)},
        {"KapitalIter", years,
         [](std::int64_t n) {
             funktionen::KapitalIter(static_cast<platform::Integer>(n), 1.0, TinyRate);
         },
         Total(kapital, Way::Iterative, years)},
        {"KapitalRek", recursiveYears,
         [](std::int64_t n) {
             funktionen::KapitalRek(static_cast<platform::Integer>(n), 1.0, TinyRate);
         },
         Total(kapital, Way::Recursive, recursiveYears)},
        {"PalindromIter", characters, [](std::int64_t n) { funktionen::PalindromIter(Letters(n)); },
         Total(palindrom, Way::Iterative, characters)},
        {"PalindromRek", characters,
         [](std::int64_t n) { funktionen::PalindromRek(Letters(n), platform::Text()); },
         Total(palindrom, Way::Recursive, characters)},
    };
}

// Runs the routine watched by `progress` on a thread deep enough for KapitalRek (ten million
// years fit its stack, two billion do not) and PalindromRek, while
// `watcher` runs beside it until the routine has ended.
void RunWatched(const LongRoutine& routine, Progress& progress,
                const std::function<void(std::stop_token)>& watcher) {
    std::jthread beside(watcher);
    RunOnComputationStack([&] {
        const course::ThreadObservers watch({.progress = &progress});
        routine.run(routine.size);
    });
}

// A cancel asked before the routine starts stops it at its first look, with EAbort.
TEST(ProgressWatched, ACancelRaisesAbort) {
    Progress progress;
    progress.Cancel();
    const course::ThreadObservers watch({.progress = &progress});
    EXPECT_THAT([] { funktionen::HofstadterQ(100'000); },
                Raises<platform::EAbort>("Operation aborted"));
    EXPECT_EQ(progress.Done(), 4096);
}

TEST(ProgressWatched, EndsWithItsWatch) {
    Progress progress;
    progress.Cancel();
    { const course::ThreadObservers watch({.progress = &progress}); }
    EXPECT_NO_THROW(funktionen::HofstadterQ(100'000));
    EXPECT_EQ(progress.Done(), 0);
}

class ProgressCancel : public testing::TestWithParam<LongRoutine> {};

// A cancel asked before the routine looks for one the first time, so that nothing races: the
// routine stops at that look, part way, and raises EAbort.
TEST_P(ProgressCancel, StopsTheRoutinePartWay) {
    Progress progress;
    progress.Cancel();
    EXPECT_THROW(RunWatched(GetParam(), progress, [](std::stop_token) {}), platform::EAbort);
    EXPECT_GT(progress.Done(), 0);
    EXPECT_LT(progress.Done(), GetParam().total);
}

INSTANTIATE_TEST_SUITE_P(Funktionen, ProgressCancel,
                         testing::ValuesIn(Routines(funktionen::HofstadterQMax, 2147483647,
                                                    10'000'000, 1'000'000)),
                         RowName());

class ProgressSteps : public testing::TestWithParam<LongRoutine> {};

TEST_P(ProgressSteps, RiseMonotonicallyToTheTotal) {
    Progress progress;
    std::vector<std::int64_t> seen;
    RunWatched(GetParam(), progress, [&](std::stop_token stop) {
        while (!stop.stop_requested())
            seen.push_back(progress.Done());
    });
    for (std::size_t i = 1; i < seen.size(); ++i)
        ASSERT_LE(seen[i - 1], seen[i]) << "sample " << i;
    EXPECT_EQ(progress.Done(), GetParam().total);
}

// A routine that ends reports its total.
INSTANTIATE_TEST_SUITE_P(Funktionen, ProgressSteps,
                         testing::ValuesIn(Routines(1 << 22, 1 << 21, 1 << 21, 1 << 21)),
                         RowName());

} // namespace

namespace {

// A recursion's bar moves on the way down and on the way back: half its steps are the levels
// it enters, half those it leaves.
TEST(WatcherProgress, ReportsOnTheWayDownAndBack) {
    constexpr std::int64_t Levels = 3 * 4096;
    Progress progress;
    const course::ThreadObservers watch({.progress = &progress});
    course::Hooks<true, false, course::Shape::Levels> w(Levels);
    for (std::int64_t level = 1; level <= Levels; ++level)
        ASSERT_TRUE(w.Enter(level));
    EXPECT_EQ(progress.Done(), Levels);
    for (std::int64_t level = Levels; level > Levels / 2; --level)
        w.Leave(level);
    EXPECT_GT(progress.Done(), Levels);
    EXPECT_LT(progress.Done(), 2 * Levels);
    for (std::int64_t level = Levels / 2; level >= 1; --level)
        w.Leave(level);
    w.Finish();
    EXPECT_EQ(progress.Done(), 2 * Levels);
}

} // namespace
