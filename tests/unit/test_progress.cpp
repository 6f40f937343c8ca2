#include "funktionen.h"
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
    std::int64_t total;
    std::function<void(std::int64_t)> run;
};

// A rate so small that the capital neither settles nor overflows for billions of years.
constexpr double TinyRate = 1e-7;

platform::Text Letters(std::int64_t n) {
    return platform::Text(std::string(static_cast<std::size_t>(n), 'a'));
}

std::vector<LongRoutine> Routines(std::int64_t hofstadter, std::int64_t years,
                                  std::int64_t recursiveYears, std::int64_t characters) {
    return {
        {"HofstadterQ", hofstadter,
         [](std::int64_t n) { funktionen::HofstadterQ(static_cast<platform::Integer>(n)); }},
        {"KapitalIter", years,
         [](std::int64_t n) {
             funktionen::KapitalIter(static_cast<platform::Integer>(n), 1.0, TinyRate);
         }},
        {"KapitalRek", recursiveYears,
         [](std::int64_t n) {
             funktionen::KapitalRek(static_cast<platform::Integer>(n), 1.0, TinyRate);
         }},
        {"PalindromIter", characters,
         [](std::int64_t n) { funktionen::PalindromIter(Letters(n)); }},
        {"PalindromRek", characters,
         [](std::int64_t n) { funktionen::PalindromRek(Letters(n), platform::Text()); }},
    };
}

// Runs the routine watched by `progress` on a thread deep enough for KapitalRek (ten million
// years fit its stack, two billion do not) and PalindromRek, while
// `watcher` runs beside it until the routine has ended.
void RunWatched(const LongRoutine& routine, Progress& progress,
                const std::function<void(std::stop_token)>& watcher) {
    std::jthread beside(watcher);
    RunOnComputationStack([&] {
        Progress::Watch watch(progress);
        routine.run(routine.total);
    });
}

TEST(ProgressUnwatched, ReportDoesNothing) {
    EXPECT_NO_THROW(Progress::ReportOrAbort(12345));
}

TEST(ProgressWatched, ReportRecordsAndACancelRaisesAbort) {
    Progress progress;
    Progress::Watch watch(progress);
    Progress::ReportOrAbort(7);
    EXPECT_EQ(progress.Done(), 7);
    progress.Cancel();
    EXPECT_THAT([] { Progress::ReportOrAbort(8); }, Raises<platform::EAbort>("Operation aborted"));
}

TEST(ProgressWatched, EndsWithItsWatch) {
    Progress progress;
    progress.Cancel();
    { Progress::Watch watch(progress); }
    EXPECT_NO_THROW(Progress::ReportOrAbort(1));
    EXPECT_EQ(progress.Done(), 0);
}

TEST(ProgressWatched, WithinAnothersWatchIsCancelledWithIt) {
    Progress outer;
    const Progress::Watch watch(outer);
    Progress inner;
    {
        const Progress::Watch innerWatch(inner);
        outer.Cancel();
        EXPECT_TRUE(inner.Cancelled());
    }
    Progress late;
    { const Progress::Watch lateWatch(late); }
    EXPECT_TRUE(late.Cancelled());
}

TEST(ProgressWatched, NoLongerCancelledWithAnotherOnceItsWatchHasEnded) {
    Progress outer;
    const Progress::Watch watch(outer);
    Progress inner;
    { const Progress::Watch innerWatch(inner); }
    outer.Cancel();
    EXPECT_FALSE(inner.Cancelled());
}

// A measurement's run, watched within the computation's watch, cancelled from the window's thread.
TEST(ProgressWatched, WithinAnothersWatchStopsItsRoutineWhenThatOneIsCancelled) {
    Progress outer;
    Progress inner;
    std::jthread beside([&](std::stop_token stop) {
        while (inner.Done() == 0 && !stop.stop_requested())
            std::this_thread::yield();
        outer.Cancel();
    });
    EXPECT_THROW(RunOnComputationStack([&] {
                     const Progress::Watch watch(outer);
                     const Progress::Watch innerWatch(inner);
                     funktionen::KapitalIter(2147483647, 1.0, TinyRate);
                 }),
                 platform::EAbort);
    EXPECT_GT(inner.Done(), 0);
}

class ProgressCancel : public testing::TestWithParam<LongRoutine> {};

TEST_P(ProgressCancel, StopsTheRoutinePartWay) {
    Progress progress;
    EXPECT_THROW(RunWatched(GetParam(), progress,
                            [&](std::stop_token stop) {
                                while (progress.Done() == 0 && !stop.stop_requested())
                                    std::this_thread::yield();
                                progress.Cancel();
                            }),
                 platform::EAbort);
    EXPECT_GT(progress.Done(), 0);
    EXPECT_LT(progress.Done(), GetParam().total);
}

INSTANTIATE_TEST_SUITE_P(Funktionen, ProgressCancel,
                         testing::ValuesIn(Routines(funktionen::HofstadterQMax, 2147483647,
                                                    10'000'000, 8'000'000)),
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

// Totals that are whole report intervals, so the last report is the total itself.
INSTANTIATE_TEST_SUITE_P(Funktionen, ProgressSteps,
                         testing::ValuesIn(Routines(1 << 22, 1 << 21, 1 << 21, 1 << 21)),
                         RowName());

} // namespace
