#include "platform/core/InterestStep.h"

#include "InterestCases.h"
#include "NamedRows.h"
#include "SameBits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using platform::Real;
using testsupport::Hex;
using testsupport::InterestFamily;
using testsupport::PrintTo;
using testsupport::RowName;
using testsupport::SameBits;

constexpr Real Infinity = std::numeric_limits<Real>::infinity();

// What the x87 unit gives; these rows run on every processor.
struct StepCase {
    const char* name;
    Real K;
    Real p;
    Real next;
};

class SoftwareStep : public testing::TestWithParam<StepCase> {};

TEST_P(SoftwareStep, GivesTheX87Bits) {
    const StepCase& row = GetParam();
    EXPECT_PRED_FORMAT2(SameBits, platform::SoftwareInterestStep(row.K, row.p), row.next);
}

#ifdef REKURSION_HARDWARE_STEP
TEST_P(SoftwareStep, RowIsWhatTheX87Gives) {
    const StepCase& row = GetParam();
    EXPECT_PRED_FORMAT2(SameBits, platform::HardwareInterestStep(row.K, row.p), row.next);
}
#endif

// A quotient by 100 is never a tie: 2^k * m / 25 cannot end in exactly one half.
INSTANTIATE_TEST_SUITE_P(
    InterestStep, SoftwareStep,
    testing::Values(
        StepCase{"ThousandAtFivePercent", 0x1.f4p+9, 0x1.4p+2, 0x1.068p+10},
        StepCase{"HundredAtTenPercent", 0x1.9p+6, 0x1.4p+3, 0x1.b8p+6},
        StepCase{"ProductTieToEven", 0x1.7b3fbd85d727bp-567, -0x1.193p+9, -0x1.b6635c1dd4c92p-565},
        StepCase{"ProductTieToEvenNegativeCapital", -0x1.7afda1b9d0fa7p+894, 0x1.d76p+4,
                 -0x1.eaa51d31197c3p+894},
        // 1 + 2^-53 + 2^-64: the tie at 64 bits goes down onto a tie between doubles.
        StepCase{"SumTieAt64BitsToEven", 0x1p+0, 0x1.9032p-47, 0x1p+0},
        StepCase{"SumTieAt64Bits", 0x1.06123cca59957p+179, -0x1.868aebf660d21p-47,
                 0x1.06123cca59956p+179},
        // 1 + 2^-53 + 2^-65 rounds to 64 bits as 1 + 2^-53, then to 1; once rounded, it
        // would be 1 + 2^-52.
        StepCase{"DoubleRoundingToEven", 0x1p+0, 0x1.9019p-47, 0x1p+0},
        StepCase{"DoubleRoundingNegativeCapital", -0x1.34fcc4d067452p+21, 0x1.4b7c6c9c3c0a6p-47,
                 -0x1.34fcc4d067452p+21},
        StepCase{"QuotientJustAboveATie", 0x1.8b9a2f5b4465fp-814, 0x1.a36p+4,
                 0x1.f34b192b4a06bp-814},
        StepCase{"QuotientJustAboveATieNearMinusHundred", -0x1.31981f760f4f2p+720,
                 -0x1.9000000000017p+6, 0x1.1926p+672},
        // 1.25 K, exact at 64 bits, halfway between two doubles.
        StepCase{"ExactTieAtTheStore", 0x1.c000000000004p+0, 0x1.9p+4, 0x1.1800000000002p+1},
        StepCase{"ExactTieAtTheStoreUp", 0x1.c00000000000cp+0, 0x1.9p+4, 0x1.1800000000008p+1},
        StepCase{"LargestFiniteResult", 0x1.59bc9cbe9bcfap+1023, 0x1.80b762a5ff1e8p+5,
                 0x1.ffffffffffffep+1023},
        StepCase{"JustBelowOverflow", 0x1.fffffffffffffp+1023, 0x1.8f38000000001p-48,
                 0x1.fffffffffffffp+1023},
        // Below the overflow threshold, but rounded to 64 bits onto it.
        StepCase{"DoubleRoundingOverflows", 0x1.fffffffffffffp+1023, 0x1.8fe7000000001p-48,
                 Infinity},
        StepCase{"DoublesTheLargest", 0x1.fffffffffffffp+1023, 0x1.9p+6, Infinity},
        StepCase{"NegativeOverflow", -0x1.7e43c8800759cp+996, 0x1.7e43c8800759cp+996, -Infinity},
        StepCase{"SmallestSubnormalCapital", 0x0.0000000000001p-1022, 0x1.9p+5,
                 0x0.0000000000002p-1022},
        StepCase{"SubnormalCapitalShrinks", 0x0.fffffffffffffp-1022, -0x1.8p+0,
                 0x0.fc28f5c28f5c2p-1022},
        StepCase{"SubnormalRate", 0x1p+0, 0x0.0000000000001p-1022, 0x1p+0},
        StepCase{"SubnormalResult", 0x1.fe7ef346d9e6fp-1013, -0x1.8fffffffffff6p+6,
                 0x0.0000000001986p-1022},
        StepCase{"NegativeSubnormalResult", 0x1.88b39b45109fdp-1014, -0x1.900000000000ep+6,
                 -0x0.0000000000dbep-1022},
        StepCase{"HalfTheSmallestSubnormalGivesZero", 0x0.0000000000001p-1022, -0x1.9p+5, 0x0p+0},
        StepCase{"JustAboveHalfTheSmallestSubnormal", 0x0.0000000000001p-1022, -0x1.8fffff79c843p+5,
                 0x0.0000000000001p-1022},
        StepCase{"UnderflowToZero", 0x0.0000000000001p-1022, -0x1.8cp+6, 0x0p+0},
        StepCase{"TinyCapitalLargestRate", 0x0.0000000000001p-1022, 0x1.fffffffffffffp+1023,
                 0x1.47ae147ae147ap-57},
        StepCase{"MinusHundredGivesZero", 0x1.81cd6c8b43958p+13, -0x1.9p+6, 0x0p+0},
        StepCase{"NegativeCapitalMinusHundredGivesZero", -0x1.8p+1, -0x1.9p+6, 0x0p+0},
        StepCase{"ZeroRate", 0x1.23456789abcdep-3, 0x0p+0, 0x1.23456789abcdep-3},
        StepCase{"NegativeZeroCapital", -0x0p+0, 0x1.4p+2, -0x0p+0},
        StepCase{"NegativeZeroCapitalNegativeRate", -0x0p+0, -0x1.4p+2, 0x0p+0},
        StepCase{"ZeroCapitalNegativeRate", 0x0p+0, -0x1.4p+2, 0x0p+0},
        StepCase{"RateBelowMinusHundredFlipsSign", 0x1p+0, -0x1.2cp+8, -0x1p+1}),
    RowName());

TEST(SoftwareStep, NonFiniteArgumentsGiveWhatTheDoubleOperationsGive) {
    EXPECT_PRED_FORMAT2(SameBits, platform::SoftwareInterestStep(Infinity, 5), Infinity);
    EXPECT_PRED_FORMAT2(SameBits, platform::SoftwareInterestStep(-Infinity, 5), -Infinity);
    EXPECT_PRED_FORMAT2(SameBits, platform::SoftwareInterestStep(1, Infinity), Infinity);
    EXPECT_TRUE(std::isnan(platform::SoftwareInterestStep(Infinity, -5)));
    EXPECT_TRUE(std::isnan(platform::SoftwareInterestStep(Infinity, 0)));
    EXPECT_TRUE(std::isnan(platform::SoftwareInterestStep(1, std::nan(""))));
}

#ifdef REKURSION_HARDWARE_STEP
// Seeded draws of every family against the processor; the long run is the benchmark build's.
constexpr int DrawsPerFamily = 100'000;

class SoftwareStepAgainstX87 : public testing::TestWithParam<InterestFamily> {};

TEST_P(SoftwareStepAgainstX87, AgreesOnSeededDraws) {
    testsupport::InterestCases cases(20261222);
    for (int i = 0; i < DrawsPerFamily; ++i) {
        const auto [K, p] = cases.Next(GetParam());
        ASSERT_PRED_FORMAT2(SameBits, platform::SoftwareInterestStep(K, p),
                            platform::HardwareInterestStep(K, p))
            << "K = " << Hex(K) << ", p = " << Hex(p);
    }
}

INSTANTIATE_TEST_SUITE_P(InterestStep, SoftwareStepAgainstX87,
                         testing::ValuesIn(testsupport::InterestFamilies),
                         [](const auto& row) { return testsupport::FamilyName(row.param); });
#endif

} // namespace
