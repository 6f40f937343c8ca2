#pragma once

// The law a series of measurements grows by, fitted to its points. No Qt.

#include <utility>
#include <vector>

namespace funktionen {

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

} // namespace funktionen
