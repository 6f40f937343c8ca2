#include "course/Observers.h"
#include "funktionen.h"
#include "funktionen/Exercises.h"
#include "funktionen/growth/Curves.h"
#include "funktionen/growth/Fit.h"
#include "funktionen/growth/Measure.h"
#include "funktionen/growth/Plan.h"
#include "funktionen/growth/Sizes.h"
#include "funktionen/growth/Words.h"
#include "platform/core/Exceptions.h"
#include "platform/core/NumberStyle.h"
#include "platform/core/Progress.h"

#include "BigStack.h"
#include "NamedRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using testsupport::PrintTo;
using testsupport::RowName;

using funktionen::GrowthCurve;
using funktionen::GrowthFit;
using funktionen::GrowthPoint;
using funktionen::GrowthQuantity;
using funktionen::GrowthRoutine;
using funktionen::GrowthSeries;
using platform::Progress;

struct SizesRow {
    const char* name;
    std::int64_t upTo;
    std::size_t fewest;
    std::size_t most;
};

class SeriesSizes : public testing::TestWithParam<SizesRow> {};

TEST_P(SeriesSizes, RiseEvenlyOnALogScaleFromOneToTheEnd) {
    const SizesRow& row = GetParam();
    const std::vector<std::int64_t> sizes = funktionen::SeriesSizes(row.upTo);
    ASSERT_GE(sizes.size(), row.fewest);
    ASSERT_LE(sizes.size(), row.most);
    EXPECT_EQ(sizes.front(), 1);
    EXPECT_EQ(sizes.back(), row.upTo);
    for (std::size_t i = 1; i < sizes.size(); ++i)
        ASSERT_LT(sizes[i - 1], sizes[i]) << "at " << i;
    // At least four to each whole decade.
    for (std::int64_t decade = 1; decade * 10 <= row.upTo; decade *= 10) {
        const auto inDecade = std::count_if(sizes.begin(), sizes.end(), [&](std::int64_t size) {
            return size >= decade && size < decade * 10;
        });
        EXPECT_GE(inDecade, 4) << "from " << decade;
    }
    // Where rounding no longer matters, the steps on the log scale are about equal.
    std::vector<double> steps;
    for (std::size_t i = 1; i < sizes.size(); ++i)
        if (sizes[i - 1] >= 100)
            steps.push_back(
                std::log10(static_cast<double>(sizes[i]) / static_cast<double>(sizes[i - 1])));
    if (!steps.empty()) {
        const auto [shortest, longest] = std::minmax_element(steps.begin(), steps.end());
        EXPECT_LT(*longest - *shortest, 0.01) << *shortest << " to " << *longest;
    }
}

INSTANTIATE_TEST_SUITE_P(UpTo, SeriesSizes,
                         testing::Values(SizesRow{"One", 1, 1, 1}, SizesRow{"Ten", 10, 10, 10},
                                         SizesRow{"Thirty", 30, 30, 30},
                                         SizesRow{"ThirtyOne", 31, 30, 31},
                                         SizesRow{"Thousand", 1000, 28, 32},
                                         SizesRow{"Million", 1'000'000, 28, 32},
                                         SizesRow{"TenMillion", 10'000'000, 30, 36},
                                         SizesRow{"LargestInteger", 2'147'483'647, 38, 46}),
                         RowName());

TEST(SeriesSizes, EveryIntegerWhereThatTakesNoMore) {
    EXPECT_EQ(funktionen::SeriesSizes(5), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
}

TEST(Fibonacci, SizesAreTheNumbersAndThePairsTheirNeighbours) {
    const std::vector<std::int64_t> sizes = funktionen::FibonacciSizes(100);
    EXPECT_EQ(sizes, (std::vector<std::int64_t>{1, 2, 3, 5, 8, 13, 21, 34, 55, 89}));
    EXPECT_EQ(funktionen::FibonacciSizes(2'147'483'647).back(), 1'836'311'903);
    EXPECT_EQ(funktionen::FibonacciPair(1), std::make_pair(1, 1));
    EXPECT_EQ(funktionen::FibonacciPair(100), std::make_pair(89, 55));
    EXPECT_EQ(funktionen::FibonacciPair(89), std::make_pair(89, 55));
    EXPECT_EQ(funktionen::FibonacciPair(2'147'483'647),
              std::make_pair(1'836'311'903, 1'134'903'170));
}

TEST(Fibonacci, PairsTakeTheMostStepsForTheirSize) {
    // No pair (a, b) with b < a <= 89 takes more steps than (89, 55).
    const auto [a, b] = funktionen::FibonacciPair(89);
    const auto stepsOf = [](platform::Integer x, platform::Integer y) {
        course::Tally tally;
        const course::ThreadObservers watch({.tally = &tally});
        funktionen::GgtIter(y, x);
        return tally.steps;
    };
    std::int64_t most = 0;
    for (platform::Integer x = 1; x <= 89; ++x)
        for (platform::Integer y = 1; y < x; ++y)
            most = std::max(most, stepsOf(x, y));
    EXPECT_EQ(stepsOf(a, b), most);
}

struct FitRow {
    const char* name;
    std::vector<std::int64_t> sizes;
    std::function<double(double)> value;
    GrowthFit::Law law;
    std::string words;
    double resolution = 0;
};

class FitGrowth : public testing::TestWithParam<FitRow> {};

TEST_P(FitGrowth, FindsTheLawAndSaysIt) {
    const FitRow& row = GetParam();
    std::vector<std::pair<double, double>> samples;
    for (const std::int64_t size : row.sizes)
        samples.emplace_back(static_cast<double>(size), row.value(static_cast<double>(size)));
    const GrowthFit fit = funktionen::FitGrowth(samples, row.resolution);
    EXPECT_EQ(fit.law, row.law);
    EXPECT_EQ(funktionen::GrowthWords(fit, U','), row.words);
}

// Each point off its law by a factor that wanders between 0.9 and 1.1, as measured times do.
double Noisy(double size, double value) {
    return value * (1 + 0.1 * std::sin(3 * size));
}

// Times as a clock of 10 ns ticks reads a routine of 30 ns plus `perSize` a size: a few ticks
// up or down at random-looking sizes.
double Ticked(double size, double perSize) {
    const double wander = std::round(2 * std::sin(7 * size));
    return (std::round(3 + perSize * size / 1e-8) + wander) * 1e-8;
}

std::vector<std::int64_t> Upto(std::int64_t last) {
    std::vector<std::int64_t> sizes;
    for (std::int64_t n = 1; n <= last; ++n)
        sizes.push_back(n);
    return sizes;
}

INSTANTIATE_TEST_SUITE_P(
    Laws, FitGrowth,
    testing::Values(
        FitRow{"Linear", funktionen::SeriesSizes(1'000'000), [](double n) { return 3 * n; },
               GrowthFit::Law::Power, "n"},
        FitRow{"Quadratic", funktionen::SeriesSizes(1'000'000),
               [](double n) { return 0.5 * n * n; }, GrowthFit::Law::Power, "n^2"},
        FitRow{"SquareRoot", funktionen::SeriesSizes(1'000'000),
               [](double n) { return std::sqrt(n); }, GrowthFit::Law::Power, "n^0,5"},
        FitRow{"BetweenHalves", funktionen::SeriesSizes(1'000'000),
               [](double n) { return std::pow(n, 1.3); }, GrowthFit::Law::Power, "n^1,3"},
        FitRow{"LinearMeasured", funktionen::SeriesSizes(1'000'000),
               [](double n) { return Noisy(n, 2e-9 * n); }, GrowthFit::Law::Power, "n"},
        // Kapital's stack: 48 bytes a level above 576 for the rest.
        FitRow{"AffineStack", funktionen::SeriesSizes(1000), [](double n) { return 48 * n + 576; },
               GrowthFit::Law::Power, "n"},
        FitRow{"AffineStackToTen", Upto(10), [](double n) { return 48 * n + 576; },
               GrowthFit::Law::Power, "n"},
        // Hofstadter Q's calls with the table, from A = 2 on.
        FitRow{"AffineCallsToTen", Upto(10), [](double n) { return std::max(1.0, 5 * n - 9); },
               GrowthFit::Law::Power, "n"},
        FitRow{"AffineCalls", funktionen::SeriesSizes(100'000),
               [](double n) { return std::max(1.0, 5 * n - 9); }, GrowthFit::Law::Power, "n"},
        FitRow{"LinearAboveAFloor", funktionen::SeriesSizes(2500),
               [](double n) { return Ticked(n, 8.8e-9); }, GrowthFit::Law::Power, "n", 3e-6},
        FitRow{"Exponential", funktionen::SeriesSizes(40),
               [](double n) { return 2 * std::pow(1.6, n); }, GrowthFit::Law::Exponential, "1,6^n"},
        FitRow{"ExponentialOnALogScale", funktionen::SeriesSizes(60),
               [](double n) { return std::pow(1.8, n); }, GrowthFit::Law::Exponential, "1,8^n"},
        FitRow{"Logarithmic", funktionen::FibonacciSizes(2'147'483'647),
               [](double n) { return 1 + 2 * std::log(n); }, GrowthFit::Law::Logarithmic, "log n"},
        FitRow{"Constant", funktionen::SeriesSizes(1'000'000), [](double) { return 320.0; },
               GrowthFit::Law::Constant, ""},
        // Times that a clock's reach of 30 ns tells apart only by a few ticks: no law, and above
        // all no fall.
        FitRow{"FlatTimesWithinTheClocksReach", Upto(13), [](double n) { return Ticked(n, 0); },
               GrowthFit::Law::TooShort, "", 3e-6},
        FitRow{"RisingTimesWithinTheClocksReach", Upto(10),
               [](double n) { return Ticked(n, 1.3e-8); }, GrowthFit::Law::TooShort, "", 3e-6},
        FitRow{"FallingNoiseIsNoFall", funktionen::SeriesSizes(1000),
               [](double n) { return 1e-6 * (1.2 + 0.4 * std::sin(5 * n)) / (1 + n / 1000); },
               GrowthFit::Law::Unclear, ""},
        FitRow{"UnderADecade", Upto(9), [](double n) { return 5 * n; }, GrowthFit::Law::TooShort,
               ""},
        FitRow{"TooFewPoints", {1, 2}, [](double n) { return n; }, GrowthFit::Law::None, ""}),
    RowName());

TEST(FitGrowth, FollowsTheDecimalSeparator) {
    EXPECT_EQ(
        funktionen::GrowthWords({.law = GrowthFit::Law::Power, .exponent = 1.34, .base = 0}, U'.'),
        "n^1.3");
}

// The curves and the slope line of two series made up as a measurement would give them.
GrowthSeries Made(const std::string& twin, bool recursive, std::int64_t upTo) {
    GrowthSeries series{.twin = twin, .points = {}, .error = {}, .clockSeconds = 0};
    for (const std::int64_t n : funktionen::SeriesSizes(upTo)) {
        const double withoutTable = std::pow(1.6, static_cast<double>(n));
        series.points.push_back({.size = n,
                                 .levels = recursive ? n : 0,
                                 .calls = recursive ? n : 0,
                                 .steps = recursive ? 0 : n,
                                 .seconds = 1e-9 * static_cast<double>(n),
                                 .stackBytes = recursive ? 48 * n : 320,
                                 .extra = withoutTable < 9e18
                                              ? static_cast<std::int64_t>(withoutTable)
                                              : course::Tally::CountLimit,
                                 .failed = false});
    }
    return series;
}

// The same, timed by a clock whose reach is `clockSeconds`.
GrowthSeries Clocked(const std::string& twin, bool recursive, std::int64_t upTo,
                     double clockSeconds) {
    GrowthSeries series = Made(twin, recursive, upTo);
    series.clockSeconds = clockSeconds;
    return series;
}

struct SentenceRow {
    const char* name;
    GrowthQuantity quantity;
    bool hasTableCalls;
    std::vector<GrowthSeries> series;
    std::string sentence;
};

class GrowthSentence : public testing::TestWithParam<SentenceRow> {};

TEST_P(GrowthSentence, NamesEachCurvesLaw) {
    const SentenceRow& row = GetParam();
    const std::vector<GrowthCurve> curves =
        funktionen::GrowthCurves(row.series, row.quantity,
                                 row.hasTableCalls ? funktionen::HofstadterQExercise.growth.extra
                                                   : funktionen::ExtraCount{});
    EXPECT_EQ(funktionen::GrowthSentence(curves, U','), row.sentence);
}

INSTANTIATE_TEST_SUITE_P(
    Quantities, GrowthSentence,
    testing::Values(
        SentenceRow{"Time",
                    GrowthQuantity::Time,
                    false,
                    {Made("Rekursiv", true, 1000), Made("Iterativ", false, 1000)},
                    "Rekursiv: Zeit wächst wie n; Iterativ: wie n"},
        SentenceRow{"CallsAndSteps",
                    GrowthQuantity::Work,
                    false,
                    {Made("Rekursiv", true, 1000), Made("Iterativ", false, 1000)},
                    "Rekursiv: Aufrufe wachsen wie n; Iterativ: Schritte wachsen wie n"},
        SentenceRow{"Stack",
                    GrowthQuantity::Stack,
                    false,
                    {Made("Rekursiv", true, 1000), Made("Iterativ", false, 1000)},
                    "Rekursiv: Stapel wächst wie n; Iterativ: bleibt gleich"},
        SentenceRow{"WithoutTableBesideTheTable",
                    GrowthQuantity::Work,
                    true,
                    {Made("Rekursiv", true, 1000)},
                    "Rekursiv: Aufrufe wachsen wie n; ohne Tabelle: wie 1,6^n"},
        SentenceRow{"WithoutTableOnlyForCalls",
                    GrowthQuantity::Time,
                    true,
                    {Made("Rekursiv", true, 1000)},
                    "Rekursiv: Zeit wächst wie n"},
        SentenceRow{"TimesWithinTheClocksReachNameTheNounAfter",
                    GrowthQuantity::Time,
                    false,
                    {Clocked("Rekursiv", true, 1000, 1e-8), Made("Iterativ", false, 1000)},
                    "Rekursiv: zu kurz für eine Aussage; Iterativ: Zeit wächst wie n"},
        SentenceRow{"CountsHaveNoClock",
                    GrowthQuantity::Work,
                    false,
                    {Clocked("Rekursiv", true, 1000, 1e-8)},
                    "Rekursiv: Aufrufe wachsen wie n"},
        SentenceRow{"TooFewPoints",
                    GrowthQuantity::Time,
                    false,
                    {Made("Rekursiv", true, 2)},
                    "Rekursiv: zu wenige Punkte"}),
    RowName());

TEST(GrowthCurves, LeaveOutCountsBeyondTheLimitAndFailedPoints) {
    GrowthSeries series = Made("Rekursiv", true, 1000);
    series.points.push_back({.size = 2000, .failed = true});
    const std::vector<GrowthCurve> curves = funktionen::GrowthCurves(
        {series}, GrowthQuantity::Work, funktionen::HofstadterQExercise.growth.extra);
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[0].points.size(), series.points.size() - 1);
    EXPECT_TRUE(curves[1].extra);
    for (const auto& [size, calls] : curves[1].points)
        EXPECT_LT(calls, 9e18) << size;
    EXPECT_LT(curves[1].points.size(), curves[0].points.size());
}

// A made-up routine that counts as a recursion of n levels or a loop of n steps does.
GrowthRoutine Counting(std::size_t twin, std::int64_t n) {
    return [twin, n] {
        course::Tally& tally = *course::ThreadObservers::Current().tally;
        if (twin == 0) {
            tally.calls += n;
            tally.levels = std::max(tally.levels, n);
        } else {
            tally.steps += n;
        }
    };
}

std::vector<std::int64_t> SizesOf(const GrowthSeries& series) {
    std::vector<std::int64_t> sizes;
    for (const GrowthPoint& point : series.points)
        sizes.push_back(point.size);
    return sizes;
}

const std::vector<std::int64_t> Sizes = {1, 2, 5, 10, 20, 50, 100};
const std::vector<std::string> Twins = {"Rekursiv", "Iterativ"};

TEST(MeasureSeries, CountsEachPointAsTheCostLineDoes) {
    std::vector<GrowthSeries> series;
    std::vector<std::string> heard;
    Progress watcher;
    {
        const course::ThreadObservers watch({.progress = &watcher});
        series = funktionen::MeasureSeries(
            Twins, Sizes, Counting, [&](const GrowthSeries& one, const GrowthPoint& point) {
                heard.push_back(one.twin + " " + std::to_string(point.size));
                EXPECT_EQ(one.points.back().size, point.size);
            });
    }
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(SizesOf(series[0]), Sizes);
    EXPECT_EQ(SizesOf(series[1]), Sizes);
    for (std::size_t i = 0; i < Sizes.size(); ++i) {
        EXPECT_EQ(series[0].points[i].calls, Sizes[i]);
        EXPECT_EQ(series[0].points[i].levels, Sizes[i]);
        EXPECT_EQ(series[1].points[i].steps, Sizes[i]);
        EXPECT_GT(series[0].points[i].seconds, 0);
        EXPECT_FALSE(series[0].points[i].failed);
    }
    ASSERT_EQ(heard.size(), 14u);
    EXPECT_EQ(heard[0], "Rekursiv 1");
    EXPECT_EQ(heard[1], "Iterativ 1");
    EXPECT_EQ(heard[13], "Iterativ 100");
}

TEST(MeasureSeries, TheStackOfARecursionGrowsWithItsLevelsAndALoopsStaysTheSame) {
    const std::vector<std::int64_t> sizes = {1'000, 10'000, 100'000};
    std::vector<GrowthSeries> series;
    RunOnComputationStack([&] {
        series = funktionen::MeasureSeries(Twins, sizes, [](std::size_t twin, std::int64_t n) {
            const auto years = static_cast<platform::Integer>(n);
            return twin == 0 ? GrowthRoutine([years] { funktionen::KapitalRek(years, 1, 1e-6); })
                             : GrowthRoutine([years] { funktionen::KapitalIter(years, 1, 1e-6); });
        });
    });
    const std::vector<GrowthPoint>& rek = series[0].points;
    const std::vector<GrowthPoint>& iter = series[1].points;
    ASSERT_EQ(rek.size(), 3u);
    ASSERT_EQ(iter.size(), 3u);
    EXPECT_EQ(rek[2].levels, 100'000 + 1);
    EXPECT_EQ(iter[2].steps, 100'000);
    // The frames of ninety thousand levels, a few bytes each.
    const double perLevel = static_cast<double>(rek[2].stackBytes - rek[1].stackBytes) / 90'000;
    EXPECT_GE(perLevel, 8);
    EXPECT_LE(perLevel, 512);
    EXPECT_NEAR(static_cast<double>(iter[2].stackBytes), static_cast<double>(iter[0].stackBytes),
                256);
    // A few pages at most, a sanitized build's checks included.
    EXPECT_LT(iter[2].stackBytes, 16384);
}

struct CancelRow {
    const char* name;
    bool routineAborts; // as a real routine does, or it ends as if it had not noticed
    std::vector<std::int64_t> recursive;
    std::vector<std::int64_t> iterative;
};

class MeasureSeriesCancelled : public testing::TestWithParam<CancelRow> {};

// The watcher is cancelled from within the recursive twin's run at size 10.
TEST_P(MeasureSeriesCancelled, KeepsThePointsMeasured) {
    const CancelRow& row = GetParam();
    Progress watcher;
    std::vector<GrowthSeries> series;
    {
        const course::ThreadObservers watch({.progress = &watcher});
        series = funktionen::MeasureSeries(
            Twins, Sizes, [&](std::size_t twin, std::int64_t n) -> GrowthRoutine {
                if (twin != 0 || n != 10)
                    return Counting(twin, n);
                return [&] {
                    watcher.Cancel();
                    // The run hears it at once.
                    if (row.routineAborts &&
                        course::ThreadObservers::Current().progress->Cancelled())
                        throw platform::EAbort();
                };
            });
    }
    EXPECT_EQ(SizesOf(series[0]), row.recursive);
    EXPECT_EQ(SizesOf(series[1]), row.iterative);
    EXPECT_TRUE(series[0].error.empty());
    EXPECT_TRUE(series[1].error.empty());
}

INSTANTIATE_TEST_SUITE_P(Runs, MeasureSeriesCancelled,
                         testing::Values(CancelRow{"RoutineAborts", true, {1, 2, 5}, {1, 2, 5}},
                                         CancelRow{"RoutineEnds", false, {1, 2, 5, 10}, {1, 2, 5}}),
                         RowName());

struct FailureRow {
    const char* name;
    std::function<void()> fail;
    std::string message;
};

class MeasureSeriesFailing : public testing::TestWithParam<FailureRow> {};

TEST_P(MeasureSeriesFailing, EndsItsSeriesAndTheOtherGoesOn) {
    const FailureRow& row = GetParam();
    const std::vector<GrowthSeries> series = funktionen::MeasureSeries(
        Twins, Sizes, [&](std::size_t twin, std::int64_t n) -> GrowthRoutine {
            if (twin == 0 && n >= 10)
                return row.fail;
            return Counting(twin, n);
        });
    EXPECT_EQ(SizesOf(series[0]), (std::vector<std::int64_t>{1, 2, 5, 10}));
    EXPECT_TRUE(series[0].points.back().failed);
    EXPECT_FALSE(series[0].points[2].failed);
    EXPECT_EQ(series[0].error, row.message);
    EXPECT_EQ(SizesOf(series[1]), Sizes);
    EXPECT_TRUE(series[1].error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Errors, MeasureSeriesFailing,
    testing::Values(
        FailureRow{"StackOverflow", [] { throw platform::EStackOverflow(); }, "Stack overflow"},
        FailureRow{"Overflow", [] { throw platform::EOverflow(); }, "Floating point overflow"},
        FailureRow{"OutOfMemory", [] { throw std::bad_alloc(); }, "Out of memory"},
        FailureRow{"RangeError",
                   [] {
                       throw platform::ERangeError(
                           "Hofstadter Q ist nur für n bis 100000000 berechenbar");
                   },
                   "Hofstadter Q ist nur für n bis 100000000 berechenbar"}),
    RowName());

TEST(MeasureSeries, AnErrorNoRoutineRaisesPassesThrough) {
    EXPECT_THROW(funktionen::MeasureSeries(Twins, Sizes,
                                           [](std::size_t, std::int64_t) -> GrowthRoutine {
                                               return [] { throw std::logic_error("bug"); };
                                           }),
                 std::logic_error);
}

} // namespace

namespace {

// Each exercise grows in its own input: Q in A, Kapital in C with A and B as given, ggT in
// consecutive Fibonacci numbers up to the larger of A and B, Palindrom in prefixes of A.
struct GrowthRow {
    const char* name;
    const funktionen::Exercise* exercise;
    funktionen::Inputs inputs;
    std::int64_t lastSize;
    std::int64_t size;
    funktionen::Inputs at;
};

class ExerciseGrowth : public testing::TestWithParam<GrowthRow> {};

TEST_P(ExerciseGrowth, VariesItsOwnInput) {
    const GrowthRow& row = GetParam();
    const funktionen::Growth& growth = row.exercise->growth;
    EXPECT_EQ(growth.size(row.inputs), row.lastSize);
    const funktionen::GrowthPlan plan = funktionen::PlanGrowth(*row.exercise, row.inputs, U',');
    EXPECT_EQ(plan.lastSize, row.lastSize);
    const std::vector<std::int64_t> series = growth.sizes(row.lastSize);
    ASSERT_GE(plan.sizes.size(), series.size());
    EXPECT_TRUE(std::equal(series.begin(), series.end(), plan.sizes.begin()));
    EXPECT_EQ(plan.twins.size(), row.exercise->HasTwins() ? 2U : 1U);
    const std::vector<std::int64_t>& sizes = plan.sizes;
    ASSERT_FALSE(sizes.empty());
    EXPECT_LE(sizes.back(), row.lastSize);
    const funktionen::Inputs at = growth.at(row.inputs, row.size);
    EXPECT_EQ(at.integers, row.at.integers);
    EXPECT_EQ(at.reals, row.at.reals);
    EXPECT_EQ(at.text, row.at.text);
}

using funktionen::Inputs;
using funktionen::Text;

INSTANTIATE_TEST_SUITE_P(
    Exercises, ExerciseGrowth,
    testing::Values(GrowthRow{"HofstadterQInA", &funktionen::HofstadterQExercise,
                              Inputs{{30, 0}, {}, {}}, 30, 7, Inputs{{7, 0}, {}, {}}},
                    GrowthRow{"HofstadterQBelowOne", &funktionen::HofstadterQExercise,
                              Inputs{{-5, 0}, {}, {}}, 1, 1, Inputs{{1, 0}, {}, {}}},
                    GrowthRow{"KapitalInC", &funktionen::KapitalExercise,
                              Inputs{{1000, 0}, {1000, 5}, {}}, 1000, 10,
                              Inputs{{10, 0}, {1000, 5}, {}}},
                    GrowthRow{"GgtInFibonacci", &funktionen::GgtExercise,
                              Inputs{{-100, 60}, {}, {}}, 100, 13, Inputs{{13, 8}, {}, {}}},
                    GrowthRow{"PalindromInPrefixes", &funktionen::PalindromExercise,
                              Inputs{{}, {}, Text("Zoë👍🏽x")}, 5, 4,
                              Inputs{{}, {}, Text("Zoë👍🏽")}}),
    RowName());

} // namespace

namespace {

// ggT's series runs through Euclid's worst cases, consecutive Fibonacci numbers, and ends with
// the computation's own pair, drawn beside them and left out of the fit.
TEST(GgtGrowth, EndsWithTheComputationsOwnPair) {
    const funktionen::Inputs inputs{{2'147'483'647, 1'836'311'903}, {}, {}};
    const funktionen::GrowthPlan plan =
        funktionen::PlanGrowth(funktionen::GgtExercise, inputs, U',');
    EXPECT_EQ(plan.sizes.size(), 46U);
    EXPECT_EQ(plan.sizes[44], 1'836'311'903);
    EXPECT_EQ(plan.sizes.back(), 2'147'483'647);
    EXPECT_EQ(plan.unfittedSize, 2'147'483'647);
    EXPECT_NE(plan.note.find("ungünstigsten Fall"), std::string::npos);
    const auto levelsAt = [&](std::int64_t size) {
        std::vector<GrowthSeries> series;
        RunOnComputationStack(
            [&] { series = funktionen::MeasureSeries({"Rekursiv"}, {size}, plan.run); });
        return series.at(0).points.at(0).levels;
    };
    const auto levelsOf = [](platform::Integer a, platform::Integer b) {
        course::Tally tally;
        const course::ThreadObservers watch({.tally = &tally});
        funktionen::GgtRek(a, b);
        return tally.levels;
    };
    EXPECT_EQ(levelsAt(plan.sizes.back()), levelsOf(2'147'483'647, 1'836'311'903));
    EXPECT_EQ(levelsAt(plan.sizes[44]), levelsOf(1'836'311'903, 1'134'903'170));
}

TEST(GgtGrowth, ItsOwnPairIsDrawnAndNotFitted) {
    GrowthSeries series{.twin = "Rekursiv", .points = {}, .error = {}, .clockSeconds = 0};
    for (const std::int64_t n : funktionen::FibonacciSizes(1000))
        series.points.push_back({.size = n, .calls = static_cast<std::int64_t>(std::log(n)) + 2});
    series.points.push_back({.size = 1000, .calls = 40});
    const std::vector<GrowthCurve> curves =
        funktionen::GrowthCurves({series}, GrowthQuantity::Work, {}, 1000);
    EXPECT_EQ(curves.at(0).points.back().first, 1000);
    EXPECT_EQ(curves.at(0).fit.law, GrowthFit::Law::Logarithmic);
}

struct ComputationRow {
    const char* name;
    const funktionen::Exercise* exercise;
    funktionen::Inputs inputs;
    std::string text;
};

class ComputationText : public testing::TestWithParam<ComputationRow> {};

TEST_P(ComputationText, NamesTheExerciseAndItsFields) {
    const ComputationRow& row = GetParam();
    EXPECT_EQ(funktionen::ComputationText(*row.exercise, row.inputs, U','), row.text);
}

INSTANTIATE_TEST_SUITE_P(
    Exercises, ComputationText,
    testing::Values(ComputationRow{"Kapital", &funktionen::KapitalExercise,
                                   Inputs{{10, 0}, {1000, 2.5}, {}},
                                   "Kapital mit A = 1000, B = 2,5, C = 10"},
                    ComputationRow{"Ggt", &funktionen::GgtExercise, Inputs{{-4, 6}, {}, {}},
                                   "ggT (A,B) mit A = -4, B = 6"},
                    ComputationRow{"LongTextCut", &funktionen::PalindromExercise,
                                   Inputs{{}, {}, Text(std::string(19, 'a') + "👍🏽xyz")},
                                   "Palindrom mit A = „aaaaaaaaaaaaaaaaaaa👍🏽…“"}),
    RowName());

} // namespace

namespace {

struct SizeWordsRow {
    const char* name;
    std::string sizeName;
    std::int64_t size;
    std::string words;
};

class SizeWords : public testing::TestWithParam<SizeWordsRow> {};

TEST_P(SizeWords, SayANameBeforeAndAWordAfterTheNumber) {
    const SizeWordsRow& row = GetParam();
    EXPECT_EQ(funktionen::SizeWords(row.sizeName, row.size), row.words);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SizeWords,
    testing::Values(
        SizeWordsRow{"Letter", "C", 50'000'000, "C = " + platform::GroupedIntToStr(50'000'000)},
        SizeWordsRow{"Expression", "max(|A|, |B|)", 13, "max(|A|, |B|) = 13"},
        SizeWordsRow{"Word", "Zeichen", 2500, platform::GroupedIntToStr(2500) + " Zeichen"}),
    RowName());

TEST(StoppedAt, IsTheFirstSizeASeriesWithoutErrorLacks) {
    const std::vector<std::int64_t> sizes = {1, 2, 5, 10};
    GrowthSeries whole{.twin = "Rekursiv", .points = {}, .error = {}, .clockSeconds = 0};
    for (const std::int64_t n : sizes)
        whole.points.push_back({.size = n});
    GrowthSeries failed = whole;
    failed.points.resize(2);
    failed.error = "Stack overflow";
    GrowthSeries cut = whole;
    cut.points.resize(2);
    EXPECT_EQ(funktionen::StoppedAt({whole, failed}, sizes), std::nullopt);
    EXPECT_EQ(funktionen::StoppedAt({whole, cut}, sizes), std::optional<std::int64_t>{5});
}

} // namespace
