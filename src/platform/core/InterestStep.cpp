#include "platform/core/InterestStep.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#if !defined(__SIZEOF_INT128__)
#error "the software compound-interest step needs unsigned __int128"
#endif

namespace platform {

namespace {

__extension__ typedef unsigned __int128 U128;

// A finite non-zero value significand * 2^exponent with the significand's top bit set: the x87
// extended format without its exponent bounds, which no step of finite doubles reaches.
struct Extended {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

constexpr int SignificandBits = 64;
constexpr int DoubleFractionBits = 52;
// The exponent of the smallest subnormal's bit; a normal double's lowest bit has the exponent
// SubnormalExponent + field - 1.
constexpr int SubnormalExponent = -1074;
constexpr int InfinityField = 0x7FF;
constexpr std::uint64_t FractionMask = (std::uint64_t{1} << DoubleFractionBits) - 1;

int Width(U128 value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    return high != 0 ? 128 - std::countl_zero(high)
                     : 64 - std::countl_zero(static_cast<std::uint64_t>(value));
}

// value / 2^shift rounded to an integer, to nearest with ties to even; `sticky` stands for
// non-zero bits already dropped below value. 1 <= shift <= 127.
U128 RoundRight(U128 value, int shift, bool sticky) {
    const U128 kept = value >> shift;
    const U128 rest = value & ((U128{1} << shift) - 1);
    const U128 half = U128{1} << (shift - 1);
    const bool up = rest > half || (rest == half && (sticky || (kept & 1) != 0));
    return kept + (up ? 1 : 0);
}

// The non-zero value * 2^exponent (plus a sticky part below it) rounded to 64 bits.
Extended Round(bool negative, U128 value, int exponent, bool sticky) {
    const int width = Width(value);
    if (width <= SignificandBits) {
        const int shift = SignificandBits - width;
        return {negative, exponent - shift, static_cast<std::uint64_t>(value) << shift};
    }
    const int shift = width - SignificandBits;
    U128 rounded = RoundRight(value, shift, sticky);
    int roundedExponent = exponent + shift;
    // Rounding up all ones gives 2^64.
    if (Width(rounded) > SignificandBits) {
        rounded >>= 1;
        ++roundedExponent;
    }
    return {negative, roundedExponent, static_cast<std::uint64_t>(rounded)};
}

Extended FromDouble(Real x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const int field = static_cast<int>((bits >> DoubleFractionBits) & InfinityField);
    std::uint64_t significand = bits & FractionMask;
    int exponent = SubnormalExponent;
    if (field != 0) {
        significand |= std::uint64_t{1} << DoubleFractionBits;
        exponent += field - 1;
    }
    const int shift = std::countl_zero(significand);
    return {(bits >> 63) != 0, exponent - shift, significand << shift};
}

Real ToDouble(const Extended& x) {
    // The lowest bit a double keeps: 11 below the top for a normal double, never below the
    // smallest subnormal's.
    const int lowest =
        std::max(x.exponent + SignificandBits - DoubleFractionBits - 1, SubnormalExponent);
    const int shift = lowest - x.exponent;
    // From 65 bits down the value lies below half the smallest subnormal.
    const U128 kept = shift > SignificandBits ? 0 : RoundRight(x.significand, shift, false);
    // A carry out of the fraction lands in the exponent field, as it should.
    const auto fraction = static_cast<std::uint64_t>(kept);
    const int field = lowest - SubnormalExponent + static_cast<int>(fraction >> DoubleFractionBits);
    std::uint64_t bits = field >= InfinityField
                             ? std::uint64_t{InfinityField} << DoubleFractionBits
                             : (std::uint64_t(field) << DoubleFractionBits) | (fraction & FractionMask);
    if (x.negative)
        bits |= std::uint64_t{1} << 63;
    return std::bit_cast<Real>(bits);
}

Extended Multiply(const Extended& a, const Extended& b) {
    return Round(a.negative != b.negative, U128{a.significand} * b.significand,
                 a.exponent + b.exponent, false);
}

// 100 = 25 * 4: the quotient by 25 to 8 bits past the significand's point, with its remainder.
Extended DivideBy100(const Extended& x) {
    constexpr std::uint64_t Divisor = 25;
    constexpr int ExtraBits = 8;
    const std::uint64_t high = x.significand / Divisor;
    const std::uint64_t low = (x.significand % Divisor) << ExtraBits;
    const U128 quotient = (U128{high} << ExtraBits) | (low / Divisor);
    return Round(x.negative, quotient, x.exponent - ExtraBits - 2, low % Divisor != 0);
}

// The exact sum in a 128-bit frame: the larger operand's significand 62 bits up, which leaves
// room for the carry; of the smaller one, bits below the frame are kept as one sticky bit,
// enough for rounding at 64 bits. An exact zero is +0, as rounding to nearest gives it.
Real AddToDouble(const Extended& a, const Extended& b) {
    constexpr int Offset = 62;
    const bool aLarger =
        a.exponent > b.exponent || (a.exponent == b.exponent && a.significand >= b.significand);
    const Extended& larger = aLarger ? a : b;
    const Extended& smaller = aLarger ? b : a;
    const U128 big = U128{larger.significand} << Offset;
    const int distance = larger.exponent - smaller.exponent;
    U128 small = 1;
    if (distance < Offset + SignificandBits) {
        const U128 unshifted = U128{smaller.significand} << Offset;
        small = unshifted >> distance;
        if ((unshifted & ((U128{1} << distance) - 1)) != 0)
            small |= 1;
    }
    const U128 sum = larger.negative == smaller.negative ? big + small : big - small;
    if (sum == 0)
        return 0.0;
    return ToDouble(Round(larger.negative, sum, larger.exponent - Offset, false));
}

} // namespace

Real SoftwareInterestStep(Real K, Real p) {
    // With a zero or non-finite argument the double operations give the extended ones'
    // result: exact zeros, infinities, NaNs.
    if (K == 0 || p == 0 || !std::isfinite(K) || !std::isfinite(p))
        return (K * p) / 100 + K;
    const Extended k = FromDouble(K);
    return AddToDouble(DivideBy100(Multiply(k, FromDouble(p))), k);
}

} // namespace platform
