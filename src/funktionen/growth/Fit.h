#pragma once

// The law a series of measurements grows by, fitted to its points. No Qt.

#include <utility>
#include <vector>

namespace funktionen {

// A law of growth, each with a constant term c and a > 0: y = c + a·n^exponent (Power),
// y = c + a·base^n (Exponential), y = c + a·log n (Logarithmic); y about the same throughout
// (Constant). TooShort: the series tells no law (it spans under a decade of sizes, or its values
// differ by less than what can be told apart); Unclear: no rising law fits; None: too few points.
struct GrowthFit {
    enum class Law { None, TooShort, Unclear, Constant, Power, Exponential, Logarithmic };
    Law law = Law::None;
    double exponent = 0;
    double base = 0;
};

// The law that fits (size, value) pairs best, values positive, judged by the relative residuals
// of a weighted least-squares fit with a constant term. Growth is what the larger sizes show, so
// the upper half of the pairs in size is fitted (at least four), and values there within a fifth
// of each other are Constant. A power law's exponent is the nearest half where that fits as well
// within the noise, so that measured times say the same each time; a logarithm is preferred to a
// power law that fits no better with an exponent below a quarter. Fewer than three distinct sizes
// fit nothing; sizes spanning under a factor of ten, or values that all lie within `resolution`
// of each other (a clock's reach), are TooShort.
GrowthFit FitGrowth(std::vector<std::pair<double, double>> samples, double resolution = 0);

} // namespace funktionen
