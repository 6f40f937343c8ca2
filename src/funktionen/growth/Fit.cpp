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

} // namespace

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

} // namespace funktionen
