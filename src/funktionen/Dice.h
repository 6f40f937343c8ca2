#pragma once

// Random numbers for "Neue Aufgabe": the same seed gives the same numbers on every machine and
// with every standard library, so that a test of many seeds sees what a user could get.

#include <cstdint>

namespace funktionen {

class Dice {
public:
    explicit Dice(std::uint64_t seed) : state_(seed) {}

    // A number from low to high, both included (low <= high).
    std::int64_t Between(std::int64_t low, std::int64_t high);
    // True about once in `n` throws (n >= 1).
    bool OneIn(std::int64_t n) { return Between(1, n) == 1; }

private:
    std::uint64_t Next();

    std::uint64_t state_;
};

} // namespace funktionen
