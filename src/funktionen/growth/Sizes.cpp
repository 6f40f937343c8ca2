#include "funktionen/growth/Sizes.h"

#include <algorithm>
#include <cmath>

namespace funktionen {

namespace {

// Sizes a series has at least, and how many it has to a decade at least; a little more than
// four, since rounding the first sizes down leaves wider steps to the last ones.
constexpr std::int64_t SeriesLength = 30;
constexpr double SizesPerDecade = 4.5;

// The largest Fibonacci number within 32 bits is F(46).
constexpr std::int64_t LargestFibonacci = 1'836'311'903;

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

} // namespace funktionen
