#include "funktionen/Growth.h"

#include "course/Observers.h"
#include "course/Record.h"
#include "course/StackReach.h"
#include "platform/core/ChartNumbers.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Progress.h"
#include "platform/core/StackGuard.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <new>
#include <optional>

namespace funktionen {

namespace {

// Sizes a series has at least, and how many it has to a decade at least; a little more than
// four, since rounding the first sizes down leaves wider steps to the last ones.
constexpr std::int64_t SeriesLength = 30;
constexpr double SizesPerDecade = 4.5;

constexpr int RunsPerPoint = 5;
// A point's runs end early once they have taken this long: a slow point's fastest run is
// already long enough to time well.
constexpr double PointBudget = 0.25;

// The first painting for a point's stack, and the room above a guess from the last point.
constexpr std::size_t FirstPainting = 64 * 1024;
constexpr double PaintingRoom = 1.25;

// Values within this factor of each other are the same throughout, and an exponential with a
// base this near 1 is none.
constexpr double FlatSpread = 1.2;
constexpr double FlatBase = 1.05;

// The largest Fibonacci number within 32 bits is F(46).
constexpr std::int64_t LargestFibonacci = 1'836'311'903;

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
    point.callsWithoutTable = first.tally.callsWithoutTable;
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

// A straight line y = a + b·x through the pairs by least squares.
struct Line {
    double a = 0;
    double b = 0;
};

Line LeastSquares(const std::vector<double>& x, const std::vector<double>& y) {
    const auto n = static_cast<double>(x.size());
    double meanX = 0;
    double meanY = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        meanX += x[i] / n;
        meanY += y[i] / n;
    }
    double sxy = 0;
    double sxx = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - meanX) * (y[i] - meanY);
        sxx += (x[i] - meanX) * (x[i] - meanX);
    }
    const double b = sxx > 0 ? sxy / sxx : 0;
    return {meanY - b * meanX, b};
}

// The root mean square of log value less the log of what a law predicts; infinite where it
// predicts no positive value.
template <class Predict>
double LogResidual(const std::vector<std::pair<double, double>>& samples, Predict predict) {
    double sum = 0;
    for (const auto& [size, value] : samples) {
        const double predicted = predict(size);
        if (!(predicted > 0))
            return std::numeric_limits<double>::infinity();
        const double residual = std::log(value) - std::log(predicted);
        sum += residual * residual;
    }
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// The upper half of the samples in size, at least three of them.
std::vector<std::pair<double, double>> UpperHalf(std::vector<std::pair<double, double>> samples) {
    std::sort(samples.begin(), samples.end());
    const std::size_t kept =
        std::min(samples.size(), std::max<std::size_t>(3, (samples.size() + 1) / 2));
    samples.erase(samples.begin(), samples.end() - static_cast<std::ptrdiff_t>(kept));
    return samples;
}

// The law whose residuals are least: a power law where another fits no better.
GrowthFit BestLaw(const std::vector<std::pair<double, double>>& samples) {
    std::vector<double> sizes;
    std::vector<double> logSizes;
    std::vector<double> values;
    std::vector<double> logValues;
    for (const auto& [size, value] : samples) {
        sizes.push_back(size);
        logSizes.push_back(std::log(size));
        values.push_back(value);
        logValues.push_back(std::log(value));
    }
    const Line power = LeastSquares(logSizes, logValues);
    const Line exponential = LeastSquares(sizes, logValues);
    const Line logarithm = LeastSquares(logSizes, values);
    GrowthFit fit{.law = GrowthFit::Law::Power, .exponent = power.b, .base = 0};
    double best =
        LogResidual(samples, [&](double n) { return std::exp(power.a + power.b * std::log(n)); });
    const double exponentialResidual =
        LogResidual(samples, [&](double n) { return std::exp(exponential.a + exponential.b * n); });
    if (exponentialResidual < best && std::exp(exponential.b) >= FlatBase) {
        best = exponentialResidual;
        fit = {.law = GrowthFit::Law::Exponential, .exponent = 0, .base = std::exp(exponential.b)};
    }
    if (logarithm.b > 0 && LogResidual(samples, [&](double n) {
                               return logarithm.a + logarithm.b * std::log(n);
                           }) < best)
        fit = {.law = GrowthFit::Law::Logarithmic, .exponent = 0, .base = 0};
    return fit;
}

double PlottedValue(const GrowthPoint& point, GrowthQuantity quantity, bool calls) {
    switch (quantity) {
    case GrowthQuantity::Time:
        return point.seconds;
    case GrowthQuantity::Work:
        return static_cast<double>(calls ? point.calls : point.steps);
    case GrowthQuantity::Stack:
        return static_cast<double>(point.stackBytes);
    }
    return 0;
}

std::string QuantityNoun(GrowthQuantity quantity, bool calls) {
    switch (quantity) {
    case GrowthQuantity::Time:
        return "Zeit";
    case GrowthQuantity::Work:
        return calls ? "Aufrufe" : "Schritte";
    case GrowthQuantity::Stack:
        return "Stapel";
    }
    return {};
}

GrowthFit CurveFit(const GrowthCurve& curve) {
    std::vector<std::pair<double, double>> samples;
    for (const auto& [size, value] : curve.points)
        samples.emplace_back(static_cast<double>(size), value);
    return FitGrowth(std::move(samples));
}

// A series' curve of one quantity; Work counts the calls of a series that made any.
GrowthCurve SeriesCurve(const GrowthSeries& series, std::size_t index, GrowthQuantity quantity) {
    const bool calls = std::any_of(series.points.begin(), series.points.end(),
                                   [](const GrowthPoint& point) { return point.calls > 0; });
    GrowthCurve curve;
    curve.name = series.twin;
    curve.noun = QuantityNoun(quantity, calls);
    curve.series = index;
    for (const GrowthPoint& point : series.points) {
        const double value = PlottedValue(point, quantity, calls);
        if (!point.failed && value > 0)
            curve.points.emplace_back(point.size, value);
    }
    curve.fit = CurveFit(curve);
    return curve;
}

GrowthCurve WithoutTableCurve(const GrowthSeries& series) {
    GrowthCurve curve;
    curve.name = "ohne Tabelle";
    curve.noun = "Aufrufe";
    curve.withoutTable = true;
    for (const GrowthPoint& point : series.points)
        if (!point.failed && point.callsWithoutTable > 0 &&
            point.callsWithoutTable < course::Tally::CountLimit)
            curve.points.emplace_back(point.size, static_cast<double>(point.callsWithoutTable));
    curve.fit = CurveFit(curve);
    return curve;
}

// "wächst wie n^1,0", "wachsen wie log n", "bleibt gleich", "zu wenige Punkte".
std::string Growing(const GrowthCurve& curve, bool saysNoun, char32_t decimalSeparator) {
    const bool plural = curve.noun == "Aufrufe" || curve.noun == "Schritte";
    const std::string noun = saysNoun ? curve.noun + " " : "";
    switch (curve.fit.law) {
    case GrowthFit::Law::None:
        return "zu wenige Punkte";
    case GrowthFit::Law::Constant:
        return noun + (plural ? "bleiben gleich" : "bleibt gleich");
    case GrowthFit::Law::Power:
        if (curve.fit.exponent < 0)
            return noun + (plural ? "fallen wie " : "fällt wie ") +
                   GrowthWords(curve.fit, decimalSeparator);
        break;
    case GrowthFit::Law::Exponential:
    case GrowthFit::Law::Logarithmic:
        break;
    }
    return (saysNoun ? noun + (plural ? "wachsen " : "wächst ") : std::string()) + "wie " +
           GrowthWords(curve.fit, decimalSeparator);
}

} // namespace

std::vector<std::int64_t> SeriesSizes(std::int64_t upTo) {
    const std::int64_t count = std::max(
        SeriesLength,
        static_cast<std::int64_t>(std::ceil(
            SizesPerDecade * std::log10(static_cast<double>(std::max<std::int64_t>(upTo, 1))))) +
            1);
    std::vector<std::int64_t> sizes;
    if (upTo <= count) {
        for (std::int64_t size = 1; size <= upTo; ++size)
            sizes.push_back(size);
        return sizes.empty() ? std::vector<std::int64_t>{1} : sizes;
    }
    sizes.push_back(1);
    for (std::int64_t left = count - 1; left > 0; --left) {
        // The rest of the way in equal steps on the log scale.
        const auto previous = static_cast<double>(sizes.back());
        const double step =
            std::pow(static_cast<double>(upTo) / previous, 1.0 / static_cast<double>(left));
        const std::int64_t next =
            std::max(sizes.back() + 1, static_cast<std::int64_t>(std::llround(previous * step)));
        sizes.push_back(std::min(next, upTo - (left - 1)));
    }
    return sizes;
}

std::vector<std::int64_t> FibonacciSizes(std::int64_t upTo) {
    std::vector<std::int64_t> sizes;
    for (std::int64_t a = 1, b = 2; a <= std::min(upTo, LargestFibonacci); b += a, a = b - a)
        sizes.push_back(a);
    return sizes;
}

std::pair<platform::Integer, platform::Integer> FibonacciPair(std::int64_t size) {
    // F(2), F(1): the pair for the sizes below F(3).
    std::int64_t larger = 1;
    std::int64_t smaller = 1;
    while (larger + smaller <= std::min(size, LargestFibonacci)) {
        larger += smaller;
        smaller = larger - smaller;
    }
    return {static_cast<platform::Integer>(larger), static_cast<platform::Integer>(smaller)};
}

std::vector<GrowthSeries> MeasureSeries(const std::vector<std::string>& twins,
                                        const std::vector<std::int64_t>& sizes,
                                        const GrowthRun& run, const GrowthPointDone& onPoint) {
    std::vector<GrowthSeries> series;
    for (const std::string& twin : twins)
        series.push_back({.twin = twin, .points = {}, .error = {}});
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

GrowthFit FitGrowth(std::vector<std::pair<double, double>> samples) {
    std::sort(samples.begin(), samples.end());
    samples.erase(std::unique(samples.begin(), samples.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  samples.end());
    if (samples.size() < 3)
        return {};
    samples = UpperHalf(std::move(samples));
    const auto [least, most] =
        std::minmax_element(samples.begin(), samples.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; });
    if (most->second <= least->second * FlatSpread)
        return {.law = GrowthFit::Law::Constant, .exponent = 0, .base = 0};
    return BestLaw(samples);
}

std::string GrowthWords(const GrowthFit& fit, char32_t decimalSeparator) {
    switch (fit.law) {
    case GrowthFit::Law::Power:
        return "n^" + platform::DecimalToStr(fit.exponent, 1, decimalSeparator);
    case GrowthFit::Law::Exponential:
        return platform::DecimalToStr(fit.base, 1, decimalSeparator) + "^n";
    case GrowthFit::Law::Logarithmic:
        return "log n";
    case GrowthFit::Law::None:
    case GrowthFit::Law::Constant:
        return {};
    }
    return {};
}

std::vector<GrowthCurve> GrowthCurves(const std::vector<GrowthSeries>& series,
                                      GrowthQuantity quantity, bool hasTableCalls) {
    std::vector<GrowthCurve> curves;
    for (std::size_t index = 0; index < series.size(); ++index) {
        curves.push_back(SeriesCurve(series[index], index, quantity));
        if (index == 0 && hasTableCalls && quantity == GrowthQuantity::Work)
            curves.push_back(WithoutTableCurve(series[index]));
    }
    return curves;
}

std::string GrowthSentence(const std::vector<GrowthCurve>& curves, char32_t decimalSeparator) {
    std::string sentence;
    const std::string* lastNoun = nullptr;
    for (const GrowthCurve& curve : curves) {
        const bool saysNoun = lastNoun == nullptr || *lastNoun != curve.noun;
        if (!sentence.empty())
            sentence += "; ";
        sentence += curve.name + ": " + Growing(curve, saysNoun, decimalSeparator);
        lastNoun = &curve.noun;
    }
    return sentence;
}

} // namespace funktionen
