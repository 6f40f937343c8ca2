#include "funktionen/growth/Fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace funktionen {

namespace {

// Values within this factor of each other are the same throughout, and an exponential with a
// base this near 1 is none.
constexpr double FlatSpread = 1.2;
constexpr double FlatBase = 1.05;
// A series tells a law only over a decade of sizes at least.
constexpr double ShortestSpan = 10;
// The exponents a power law is sought among, and those an exponential's base is.
constexpr double LeastExponent = 0.05;
constexpr double MostExponent = 6;
constexpr double MostLogBase = 3;
constexpr int SearchSteps = 240;
// How much more relative residual a rounder law may leave and still be taken: measured times
// wander by a few percent from run to run.
constexpr double RoundingTolerance = 0.03;
constexpr double LogarithmBelow = 0.25;

struct Sample {
    double size;
    double value;
};

// y = c + a·g(n) by least squares weighted with 1/y², so that each point counts by its relative
// error; residual is the root mean square of that error, infinite where a is not positive.
struct Affine {
    double c = 0;
    double a = 0;
    double residual = std::numeric_limits<double>::infinity();
};

template <class Shape> Affine FitAffine(const std::vector<Sample>& samples, Shape shape) {
    double sw = 0, sg = 0, sgg = 0, sy = 0, sgy = 0;
    for (const Sample& s : samples) {
        const double w = 1 / (s.value * s.value);
        const double g = shape(s.size);
        sw += w;
        sg += w * g;
        sgg += w * g * g;
        sy += w * s.value;
        sgy += w * g * s.value;
    }
    const double determinant = sw * sgg - sg * sg;
    Affine fit;
    if (!(std::abs(determinant) > 0))
        return fit;
    fit.a = (sw * sgy - sg * sy) / determinant;
    fit.c = (sy - fit.a * sg) / sw;
    if (!(fit.a > 0))
        return fit;
    double sum = 0;
    for (const Sample& s : samples) {
        const double error = (s.value - fit.c - fit.a * shape(s.size)) / s.value;
        sum += error * error;
    }
    fit.residual = std::sqrt(sum / static_cast<double>(samples.size()));
    return fit;
}

// The parameter in [low, high] whose fit leaves the least residual: a scan, then a finer one
// around the best of it.
template <class Family> std::pair<double, double> BestOf(double low, double high, Family family) {
    double best = low;
    double least = std::numeric_limits<double>::infinity();
    for (int pass = 0; pass < 2; ++pass) {
        const double step = (high - low) / SearchSteps;
        for (int i = 0; i <= SearchSteps; ++i) {
            const double p = low + step * i;
            const double residual = family(p);
            if (residual < least) {
                least = residual;
                best = p;
            }
        }
        low = std::max(low, best - step);
        high = std::min(high, best + step);
    }
    return {best, least};
}

std::vector<Sample> UpperHalf(const std::vector<std::pair<double, double>>& pairs) {
    const std::size_t kept =
        std::min(pairs.size(), std::max<std::size_t>(4, (pairs.size() + 1) / 2));
    std::vector<Sample> samples;
    for (auto it = pairs.end() - static_cast<std::ptrdiff_t>(kept); it != pairs.end(); ++it)
        samples.push_back({it->first, it->second});
    return samples;
}

// The law whose residuals are least, rounder laws taken where they fit about as well.
GrowthFit BestLaw(const std::vector<Sample>& samples) {
    const auto power = [&](double k) {
        return FitAffine(samples, [k](double n) { return std::pow(n, k); }).residual;
    };
    const double largest = samples.back().size;
    const auto exponential = [&](double logBase) {
        // Scaled to the largest size, so that no power overflows.
        return FitAffine(samples, [=](double n) { return std::exp(logBase * (n - largest)); })
            .residual;
    };
    const double logarithm = FitAffine(samples, [](double n) { return std::log(n); }).residual;

    auto [exponent, powerResidual] = BestOf(LeastExponent, MostExponent, power);
    const double rounded = std::max(0.5, std::round(exponent * 2) / 2);
    const double roundedResidual = power(rounded);
    if (roundedResidual <= powerResidual + RoundingTolerance) {
        exponent = rounded;
        powerResidual = roundedResidual;
    }
    const auto [logBase, exponentialResidual] = BestOf(0, MostLogBase, exponential);

    GrowthFit fit{.law = GrowthFit::Law::Power, .exponent = exponent, .base = 0};
    double least = powerResidual;
    if (exponentialResidual < least && std::exp(logBase) >= FlatBase) {
        fit = {.law = GrowthFit::Law::Exponential, .exponent = 0, .base = std::exp(logBase)};
        least = exponentialResidual;
    }
    const bool nearlyFlat = fit.law == GrowthFit::Law::Power && exponent < LogarithmBelow;
    if (logarithm < least || (nearlyFlat && logarithm <= least + RoundingTolerance)) {
        fit = {.law = GrowthFit::Law::Logarithmic, .exponent = 0, .base = 0};
        least = logarithm;
    }
    if (!std::isfinite(least))
        return {.law = GrowthFit::Law::Unclear, .exponent = 0, .base = 0};
    return fit;
}

} // namespace

GrowthFit FitGrowth(std::vector<std::pair<double, double>> samples, double resolution) {
    std::sort(samples.begin(), samples.end());
    samples.erase(std::unique(samples.begin(), samples.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  samples.end());
    if (samples.size() < 3)
        return {};
    const auto [least, most] =
        std::minmax_element(samples.begin(), samples.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; });
    if (samples.back().first < samples.front().first * ShortestSpan ||
        most->second - least->second < resolution)
        return {.law = GrowthFit::Law::TooShort, .exponent = 0, .base = 0};
    const std::vector<Sample> upper = UpperHalf(samples);
    const auto [low, high] =
        std::minmax_element(upper.begin(), upper.end(),
                            [](const Sample& a, const Sample& b) { return a.value < b.value; });
    if (high->value <= low->value * FlatSpread)
        return {.law = GrowthFit::Law::Constant, .exponent = 0, .base = 0};
    return BestLaw(upper);
}

} // namespace funktionen
