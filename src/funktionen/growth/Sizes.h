#pragma once

// The sizes a series of measurements runs through: evenly on a log scale, or Euclid's worst
// cases. No Qt.

#include "platform/core/Types.h"

#include <cstdint>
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

} // namespace funktionen
