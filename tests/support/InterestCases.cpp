#include "InterestCases.h"

#include <bit>
#include <cfloat>
#include <cmath>

namespace testsupport {

using platform::Real;

namespace {

__extension__ typedef unsigned __int128 U128;

constexpr int SignificandBits = 53;
constexpr std::uint64_t TopBit = std::uint64_t{1} << (SignificandBits - 1);

// The exponent of the lowest significand bit of a normal x.
int LowestBitExponent(Real x) {
    return std::ilogb(x) - (SignificandBits - 1);
}

} // namespace

const char* FamilyName(InterestFamily family) {
    switch (family) {
    case InterestFamily::AnyBits:
        return "AnyBits";
    case InterestFamily::Rates:
        return "Rates";
    case InterestFamily::ShortRates:
        return "ShortRates";
    case InterestFamily::ProductTies:
        return "ProductTies";
    case InterestFamily::DoubleRounding:
        return "DoubleRounding";
    case InterestFamily::NearOverflow:
        return "NearOverflow";
    case InterestFamily::Subnormals:
        return "Subnormals";
    case InterestFamily::NearMinus100:
        return "NearMinus100";
    }
    return "?";
}

int InterestCases::Between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

Real InterestCases::AnyFinite() {
    for (;;) {
        const Real x = std::bit_cast<Real>(Bits());
        if (std::isfinite(x))
            return x;
    }
}

Real InterestCases::Scaled(int exponent) {
    const std::uint64_t bits = Bits();
    const Real magnitude = std::ldexp(static_cast<Real>((bits >> 11) | TopBit), exponent);
    return (bits & 1) != 0 ? -magnitude : magnitude;
}

InterestCase InterestCases::Next(InterestFamily family) {
    switch (family) {
    case InterestFamily::AnyBits:
        return {AnyFinite(), AnyFinite()};
    case InterestFamily::Rates:
        return {AnyFinite(), Scaled(Between(-1100, -45))};
    case InterestFamily::ShortRates: {
        const int bits = Between(1, 12);
        const auto rate = static_cast<Real>(Bits() >> (64 - bits));
        const Real p = std::ldexp((Bits() & 1) != 0 ? -rate : rate, -Between(0, 8));
        return {AnyFinite(), p};
    }
    case InterestFamily::ProductTies:
        // Two odd significands whose product has 65 bits: its last bit is the half.
        for (;;) {
            const std::uint64_t k = (Bits() >> 11) | TopBit | 1;
            const int rateBits = Between(12, 13);
            const std::uint64_t r =
                (Bits() >> (64 - rateBits)) | (std::uint64_t{1} << (rateBits - 1)) | 1;
            const U128 product = static_cast<U128>(k) * r;
            if ((product >> 64) != 1)
                continue;
            const Real K = std::ldexp(static_cast<Real>(k), Between(-1074 - 52 + 60, 900));
            const Real p = std::ldexp(static_cast<Real>(r), Between(-40, 0));
            return {(Bits() & 1) != 0 ? -K : K, (Bits() & 1) != 0 ? -p : p};
        }
    case InterestFamily::DoubleRounding: {
        // q = K p / 100 near half a unit in K's last place, give or take a few units in the
        // 64th bit of the sum; the rate's own rounding adds a little noise.
        const Real K = Scaled(Between(-1000, 960));
        const int unit = LowestBitExponent(K);
        const Real q = std::ldexp(1.0, unit - 1) + Between(-3, 3) * std::ldexp(1.0, unit - 12) +
                       Between(-2, 2) * std::ldexp(1.0, unit - 13);
        const Real p = 100 * (q / std::fabs(K));
        return {K, (Bits() & 1) != 0 ? -p : p};
    }
    case InterestFamily::NearOverflow: {
        constexpr int TopBinade = DBL_MAX_EXP - SignificandBits;
        if ((Bits() & 1) != 0) {
            // A rate that takes K to within a few units of the largest double, either side.
            const Real K = std::fabs(Scaled(TopBinade - Between(0, 3)));
            const Real p = 100 * (DBL_MAX / K - 1) * (1 + Between(-64, 64) * 0x1p-60);
            return {(Bits() & 1) != 0 ? -K : K, p};
        }
        // Capitals a few units below the largest double, tiny rates.
        const Real K = std::ldexp(static_cast<Real>((TopBit << 1) - 1 - Bits() % 1024), TopBinade);
        return {(Bits() & 1) != 0 ? -K : K, std::fabs(Scaled(Between(-110, -50)))};
    }
    case InterestFamily::Subnormals: {
        const Real subnormal = std::bit_cast<Real>(Bits() >> Between(12, 63));
        switch (Between(0, 2)) {
        case 0:
            return {(Bits() & 1) != 0 ? -subnormal : subnormal, Scaled(Between(-60, -45))};
        case 1:
            return {Scaled(Between(-60, 100)), subnormal};
        default:
            // Normal capitals just above the subnormal range, shrunk into it.
            return {Scaled(Between(-1074, -1020)), -100 + std::fabs(Scaled(Between(-52, -45)))};
        }
    }
    case InterestFamily::NearMinus100:
        return {AnyFinite(), -100 + Between(-64, 64) * std::ldexp(1.0, -46 - Between(0, 8))};
    }
    return {0, 0};
}

} // namespace testsupport
