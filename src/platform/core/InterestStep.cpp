#include "platform/core/InterestStep.h"

#include <bit>
#include <cmath>
#include <cstdint>

#if !defined(__SIZEOF_INT128__)
#error "the software compound-interest step needs unsigned __int128"
#endif

namespace platform {

namespace {

__extension__ typedef unsigned __int128 U128;
using U64 = std::uint64_t;

// A finite non-zero value significand * 2^exponent with the significand's top bit set: the x87
// extended format without its exponent bounds, which no step of finite doubles reaches.
struct Extended {
    bool negative;
    int exponent;
    U64 significand;
};

constexpr int FractionBits = 52;
// A double's significand this many bits up fills the 64 bits of the extended format.
constexpr int Widening = 63 - FractionBits;
// The exponent of the smallest subnormal's bit; a normal double's lowest bit has the exponent
// SubnormalExponent + field - 1.
constexpr int SubnormalExponent = -1074;
constexpr int InfinityField = 0x7FF;
constexpr U64 FractionMask = (U64{1} << FractionBits) - 1;
constexpr U64 TopBit = U64{1} << 63;

// The helpers are inlined by force: a year is one chain of them, and calls cost an eighth of it.

// Whether kept, with rest below it (as a fraction of 2^64) and non-zero bits below that when
// sticky, rounds up to nearest with ties to even.
[[gnu::always_inline]] inline bool RoundsUp(U64 kept, U64 rest, bool sticky) {
    return rest > TopBit || (rest == TopBit && (sticky || (kept & 1) != 0));
}

// value / 2^shift rounded to nearest, ties to even; 1 <= shift <= 63.
[[gnu::always_inline]] inline U64 RoundRight(U64 value, int shift) {
    const U64 kept = value >> shift;
    return kept + (RoundsUp(kept, value << (64 - shift), false) ? 1 : 0);
}

// (high:low) * 2^exponent, high's top bit set, rounded to 64 bits.
[[gnu::always_inline]] inline Extended RoundLowWord(bool negative, U64 high, U64 low, int exponent,
                                                    bool sticky) {
    exponent += 64;
    if (RoundsUp(high, low, sticky) && ++high == 0) {
        high = TopBit;
        ++exponent;
    }
    return {negative, exponent, high};
}

[[gnu::always_inline]] inline Extended FromDouble(Real x) {
    const auto bits = std::bit_cast<U64>(x);
    const bool negative = (bits >> 63) != 0;
    const int field = static_cast<int>(bits >> FractionBits) & InfinityField;
    const U64 fraction = bits & FractionMask;
    if (field != 0) [[likely]]
        return {negative, SubnormalExponent + field - 1 - Widening,
                (fraction | (U64{1} << FractionBits)) << Widening};
    const int shift = std::countl_zero(fraction);
    return {negative, SubnormalExponent - shift, fraction << shift};
}

[[gnu::always_inline]] inline Real ToDouble(const Extended& x) {
    // The lowest bit a normal double keeps; below the smallest subnormal's, fewer bits are kept.
    const int lowest = x.exponent + Widening;
    U64 kept = 0;
    int field = 0;
    if (lowest >= SubnormalExponent) [[likely]] {
        kept = RoundRight(x.significand, Widening);
        // A carry out of the fraction lands in the exponent field, as it should.
        field = lowest - SubnormalExponent + static_cast<int>(kept >> FractionBits);
    } else {
        const int shift = SubnormalExponent - x.exponent;
        if (shift < 64)
            kept = RoundRight(x.significand, shift);
        else if (shift == 64)
            kept = x.significand > TopBit ? 1 : 0;
        field = static_cast<int>(kept >> FractionBits);
    }
    U64 bits = field >= InfinityField ? U64{InfinityField} << FractionBits
                                      : (U64(field) << FractionBits) | (kept & FractionMask);
    if (x.negative)
        bits |= TopBit;
    return std::bit_cast<Real>(bits);
}

[[gnu::always_inline]] inline Extended Multiply(const Extended& a, const Extended& b) {
    const U128 product = U128{a.significand} * b.significand;
    auto high = static_cast<U64>(product >> 64);
    auto low = static_cast<U64>(product);
    int exponent = a.exponent + b.exponent;
    if ((high & TopBit) == 0) {
        high = (high << 1) | (low >> 63);
        low <<= 1;
        --exponent;
    }
    return RoundLowWord(a.negative != b.negative, high, low, exponent, false);
}

// 100 = 25 * 4, and 2^shift * m / 25 has 64 bits for shift 4 when m >= 25 * 2^59, else for
// shift 5. The quotient of the remainder, rounded to nearest, is (2r + 25) / 50 with r the
// remainder; 25 is odd, so r / 25 is never exactly one half. The rounding never carries: below
// 25 * 2^59 the quotient stays more than half a unit below 2^64.
[[gnu::always_inline]] inline Extended DivideBy100(const Extended& x) {
    constexpr U64 Divisor = 25;
    const int shift = x.significand >= Divisor << 59 ? 4 : 5;
    const U64 remainder = (x.significand % Divisor) << shift;
    const U64 quotient =
        ((x.significand / Divisor) << shift) + (2 * remainder + Divisor) / (2 * Divisor);
    return {x.negative, x.exponent - shift - 2, quotient};
}

// The exact sum in two words below the larger significand; bits of the smaller one below the
// low word count as one sticky bit. An exact zero is +0, as rounding to nearest gives it.
[[gnu::always_inline]] inline Real AddToDouble(const Extended& a, const Extended& b) {
    const bool aLarger =
        a.exponent > b.exponent || (a.exponent == b.exponent && a.significand >= b.significand);
    const Extended& larger = aLarger ? a : b;
    const Extended& smaller = aLarger ? b : a;
    const int distance = larger.exponent - smaller.exponent;
    const U64 s = smaller.significand;
    U64 high = 0;
    U64 low = 0;
    bool sticky = false;
    if (distance == 0) {
        high = s;
    } else if (distance < 64) {
        high = s >> distance;
        low = s << (64 - distance);
    } else if (distance < 128) {
        low = s >> (distance - 64);
        sticky = distance > 64 && (s << (128 - distance)) != 0;
    } else {
        sticky = true;
    }
    int exponent = larger.exponent - 64;
    if (larger.negative == smaller.negative) {
        U64 sum = larger.significand + high;
        if (sum < high) {
            sticky = sticky || (low & 1) != 0;
            low = (low >> 1) | (sum << 63);
            sum = (sum >> 1) | TopBit;
            ++exponent;
        }
        return ToDouble(RoundLowWord(larger.negative, sum, low, exponent, sticky));
    }
    // Far apart, the sticky bit stands in the low word's last place, well below the rounding.
    if (sticky)
        low |= 1;
    U64 differenceLow = 0 - low;
    U64 difference = larger.significand - high - (low != 0 ? 1 : 0);
    if ((difference & TopBit) == 0) {
        if (difference == 0 && differenceLow == 0)
            return 0.0;
        const U128 whole = (U128{difference} << 64) | differenceLow;
        const int shift =
            difference != 0 ? std::countl_zero(difference) : 64 + std::countl_zero(differenceLow);
        const U128 normal = whole << shift;
        difference = static_cast<U64>(normal >> 64);
        differenceLow = static_cast<U64>(normal);
        exponent -= shift;
    }
    return ToDouble(RoundLowWord(larger.negative, difference, differenceLow, exponent, false));
}

} // namespace

Real SoftwareInterestStep(Real K, Real p) {
    // With a zero or non-finite argument the double operations give the extended ones'
    // result: exact zeros, infinities, NaNs.
    if (K == 0 || p == 0 || !std::isfinite(K) || !std::isfinite(p)) [[unlikely]]
        return (K * p) / 100 + K;
    const Extended k = FromDouble(K);
    return AddToDouble(DivideBy100(Multiply(k, FromDouble(p))), k);
}

} // namespace platform
