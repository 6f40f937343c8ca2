#pragma once

#include "platform/core/Types.h"

#include <cstdint>
#include <ostream>
#include <random>

namespace testsupport {

// Arguments of the compound-interest step, drawn where its roundings are hard: every family
// spreads the exponents and lands on or next to a rounding boundary its own way.
struct InterestCase {
    platform::Real K;
    platform::Real p;
};

enum class InterestFamily {
    AnyBits,        // both arguments any finite double
    Rates,          // any capital, rates of every size up to a few hundred percent
    ShortRates,     // rates of few bits: exact products, ties where the sum is rounded
    ProductTies,    // the product exactly halfway between two 64-bit values
    DoubleRounding, // the sum next to or on a 64-bit value halfway between two doubles
    NearOverflow,   // results beside the largest double
    Subnormals,     // subnormal capitals, rates or results
    NearMinus100,   // p next to -100: the sum cancels nearly all of K
};

inline constexpr InterestFamily InterestFamilies[] = {
    InterestFamily::AnyBits,     InterestFamily::Rates,          InterestFamily::ShortRates,
    InterestFamily::ProductTies, InterestFamily::DoubleRounding, InterestFamily::NearOverflow,
    InterestFamily::Subnormals,  InterestFamily::NearMinus100,
};

const char* FamilyName(InterestFamily family);

inline void PrintTo(InterestFamily family, std::ostream* os) {
    *os << FamilyName(family);
}

// The same seed draws the same cases on every machine.
class InterestCases {
public:
    explicit InterestCases(std::uint64_t seed) : random_(seed) {}
    InterestCase Next(InterestFamily family);

private:
    std::uint64_t Bits() { return random_(); }
    // A uniform integer in [low, high].
    int Between(int low, int high);
    platform::Real AnyFinite();
    // A random 53-bit significand times 2^exponent, with a random sign.
    platform::Real Scaled(int exponent);

    std::mt19937_64 random_;
};

} // namespace testsupport
