#pragma once

// How a routine's cost grows with its input: a series of sizes, each twin measured at each of
// them as the cost line measures one computation (counted by a tally of its own, timed around
// the routine alone), the stack it reached, and the law that fits each series best, in words.
// No Qt: the window hands the measurement to the computation thread and draws what comes back.

#include "platform/core/Types.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace funktionen {

// About 30 distinct sizes from 1 to upTo (>= 1), rising, evenly spaced on a log scale and at
// least four to every decade; every integer up to upTo where that takes no more. A size that
// rounding would repeat is the next integer instead, so the first ones are 1, 2, 3, ...
std::vector<std::int64_t> SeriesSizes(std::int64_t upTo);

// The Fibonacci numbers F(2) = 1, F(3) = 2, 3, 5, ... up to upTo, within the 32-bit range: sizes
// for Euclid's method, which takes its most steps for its size at consecutive ones.
std::vector<std::int64_t> FibonacciSizes(std::int64_t upTo);

// The consecutive Fibonacci numbers (F(k+1), F(k)) with F(k+1) the largest not above size
// (size >= 1; at most F(46) = 1836311903): ggT's worst case, k steps for numbers up to size.
std::pair<platform::Integer, platform::Integer> FibonacciPair(std::int64_t size);

// One twin at one size. levels, calls, steps and callsWithoutTable as course::Tally counts
// them; seconds the fastest run's; stackBytes how deep the stack reached below the measurement's
// frame (course::StackReach). A failed point has the size alone.
struct GrowthPoint {
    std::int64_t size = 0;
    std::int64_t levels = 0, calls = 0, steps = 0;
    double seconds = 0;
    std::int64_t stackBytes = 0;
    std::int64_t callsWithoutTable = 0;
    bool failed = false;
};

// One twin's points in rising size; a failed point ends it, and error says why.
struct GrowthSeries {
    std::string twin; // "Rekursiv", "Iterativ"
    std::vector<GrowthPoint> points;
    std::string error;
};

// A twin's routine with a point's inputs already made, so that a run times the routine alone.
using GrowthRoutine = std::function<void()>;
// Makes the routine of twin `twin` (an index into the twins) at input size `size`. The routine
// throws the routine's errors.
using GrowthRun = std::function<GrowthRoutine(std::size_t twin, std::int64_t size)>;
// Hears of each point as it is measured, with its series so far (on the measuring thread).
using GrowthPointDone = std::function<void(const GrowthSeries&, const GrowthPoint&)>;

// Measures every twin at every size, the sizes in turn and the twins in turn at each: the
// fastest of up to five runs, fewer where the runs of a point have taken a quarter of a second,
// and the stack of the first. A point that throws (EStackOverflow, EOverflow, EOutOfMemory, ...)
// ends its twin's series, marked failed, with the error's message; the others go on. Stops once
// the thread's watcher (platform::Progress) asks to, between points or through a run's EAbort,
// keeping the points measured; each run reports to it as a computation does. Runs on the
// calling thread, which needs the stack of the deepest point.
std::vector<GrowthSeries> MeasureSeries(const std::vector<std::string>& twins,
                                        const std::vector<std::int64_t>& sizes,
                                        const GrowthRun& run, const GrowthPointDone& onPoint = {});

// What a series is drawn and fitted by.
enum class GrowthQuantity {
    Time, // "Zeit": seconds
    Work, // "Aufrufe/Schritte": a recursion's calls, a loop's steps
    Stack // "Stapel": bytes
};

// A law of growth: y ~ n^exponent (Power), y ~ c·base^n (Exponential), y ~ a + b·log n
// (Logarithmic), y about the same throughout (Constant), or None for too few points.
struct GrowthFit {
    enum class Law { None, Constant, Power, Exponential, Logarithmic };
    Law law = Law::None;
    double exponent = 0;
    double base = 0;
};

// The law that fits (size, value) pairs best, values positive: least squares on log-log for a
// power law, on log-linear for an exponential and on linear-log for a logarithm, each judged by
// its residuals in log value. Growth is what the larger sizes show, so the upper half of the
// pairs in size is fitted (at least three), and values there within a fifth of each other are
// Constant; fewer than three distinct sizes fit nothing.
GrowthFit FitGrowth(std::vector<std::pair<double, double>> samples);

// The law as the slope line writes it: "n^1,0", "1,6^n", "log n"; empty for Constant and None.
std::string GrowthWords(const GrowthFit& fit, char32_t decimalSeparator);

// What the chart draws as one line: a twin's values of one quantity at its sizes, or for
// Hofstadter Q's calls those its definition would make without the table ("ohne Tabelle"; sizes
// whose count passed course::Tally::CountLimit are left out).
struct GrowthCurve {
    std::string name;       // the twin's, or "ohne Tabelle"
    std::string noun;       // "Zeit", "Aufrufe", "Schritte", "Stapel"
    std::size_t series = 0; // the index of its series
    bool withoutTable = false;
    std::vector<std::pair<std::int64_t, double>> points; // size, positive value
    GrowthFit fit;
};

// The curves of a quantity, a series' after it and "ohne Tabelle" after the first series' when
// hasTableCalls and the quantity is Work; each with its fit.
std::vector<GrowthCurve> GrowthCurves(const std::vector<GrowthSeries>& series,
                                      GrowthQuantity quantity, bool hasTableCalls);

// The slope line: "Rekursiv: Zeit wächst wie n^1,0; Iterativ: wie n^1,0", the noun said again
// only where it changes; "bleibt gleich" for a constant, "zu wenige Punkte" for no fit.
std::string GrowthSentence(const std::vector<GrowthCurve>& curves, char32_t decimalSeparator);

} // namespace funktionen
