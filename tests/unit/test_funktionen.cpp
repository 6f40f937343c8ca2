#include "course/Observers.h"
#include "course/Record.h"
#include "course/Tally.h"
#include "funktionen.h"
#include "platform/core/InterestStep.h"
#include "platform/core/StackGuard.h"

#include "BigStack.h"
#include "LongTexts.h"
#include "NamedRows.h"
#include "Raises.h"
#include "SameBits.h"
#include "TextPrinter.h"
#include "Twins.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using funktionen::Integer;
using funktionen::Real;
using funktionen::Text;
using testsupport::Hex;
using testsupport::MillionCharacters;
using testsupport::PrintTo;
using testsupport::Raises;
using testsupport::RowName;
using testsupport::SameBits;

constexpr Real Infinity = std::numeric_limits<Real>::infinity();

// Hofstadter Q

// The definition word for word: exponential, for small n only.
Integer LiteralQ(Integer n) {
    if (n < 3)
        return 1;
    const Integer t = LiteralQ(n - 1);
    const Integer s = LiteralQ(n - t);
    const Integer u = LiteralQ(n - 2);
    return s + LiteralQ(n - u);
}

struct QCase {
    const char* name;
    Integer n;
    Integer q;
};

class HofstadterQValues : public testing::TestWithParam<QCase> {};

TEST_P(HofstadterQValues, AreThoseOfTheDefinition) {
    EXPECT_EQ(funktionen::HofstadterQ(GetParam().n), GetParam().q);
}

INSTANTIATE_TEST_SUITE_P(Funktionen, HofstadterQValues,
                         testing::Values(QCase{"One", 1, 1}, QCase{"Two", 2, 1},
                                         QCase{"ThreeIsQ2PlusQ2", 3, 2}, QCase{"Four", 4, 3},
                                         QCase{"Seven", 7, 5}, QCase{"Ten", 10, 6},
                                         QCase{"Twenty", 20, 12}, QCase{"Thirty", 30, 16},
                                         QCase{"Zero", 0, 1}, QCase{"MinusSeven", -7, 1},
                                         QCase{"SmallestInteger", INT_MIN, 1},
                                         // Both large values from a plain bottom-up loop.
                                         QCase{"OneMillion", 1'000'000, 512066},
                                         QCase{"Bound", funktionen::HofstadterQMax, 50166508}),
                         RowName());

TEST(HofstadterQ, AgreesWithTheLiteralRecursion) {
    for (Integer n = -2; n <= 25; ++n)
        EXPECT_EQ(funktionen::HofstadterQ(n), LiteralQ(n)) << "n = " << n;
}

struct BeyondBound {
    const char* name;
    Integer n;
};

class HofstadterQBeyondBound : public testing::TestWithParam<BeyondBound> {};

TEST_P(HofstadterQBeyondBound, IsARangeErrorNamingTheBound) {
    EXPECT_THAT(
        [] { funktionen::HofstadterQ(GetParam().n); },
        Raises<platform::ERangeError>("Hofstadter Q ist nur für n bis 100000000 berechenbar"));
}

INSTANTIATE_TEST_SUITE_P(Funktionen, HofstadterQBeyondBound,
                         testing::Values(BeyondBound{"JustAbove", funktionen::HofstadterQMax + 1},
                                         BeyondBound{"LargestInteger", INT_MAX}),
                         RowName());

// Compound interest

using Twin = testsupport::Twin<testsupport::KapitalRoutine>;
using testsupport::KapitalTwins;

struct KapitalCase {
    const char* name;
    Integer n;
    Real K0;
    Real p;
    Real K;
};

using KapitalParam = std::tuple<KapitalCase, Twin>;

class KapitalValues : public testing::TestWithParam<KapitalParam> {};

TEST_P(KapitalValues, AreBitExact) {
    const auto& [row, twin] = GetParam();
    EXPECT_PRED_FORMAT2(SameBits, twin.routine(row.n, row.K0, row.p), row.K);
}

INSTANTIATE_TEST_SUITE_P(
    Funktionen, KapitalValues,
    testing::Combine(
        testing::Values(KapitalCase{"TwoYearsAtFivePercent", 2, 1000, 5, 1102.5},
                        KapitalCase{"ThreeYearsAtTenPercent", 3, 100, 10, 133.1},
                        KapitalCase{"ZeroYears", 0, 1234.5, 7, 1234.5},
                        KapitalCase{"NegativeYears", -3, 1234.5, 7, 1234.5},
                        KapitalCase{"SmallestIntegerYears", INT_MIN, -0.0, 7, -0.0},
                        KapitalCase{"ZeroRate", 1000, 1234.5, 0, 1234.5},
                        KapitalCase{"MinusHundredPercentEmpties", 5, 1000, -100, 0},
                        KapitalCase{"BelowMinusHundredAlternates", 3, 8, -150, -1},
                        KapitalCase{"NoOverflowBeforeTheStore", 1, 1.7E307, 100, 2 * 1.7E307},
                        KapitalCase{"LastYearBeforeOverflow", 27, 1E300, 100, 0x1p27 * 1E300},
                        KapitalCase{"UnderflowIsSilent", 200, 1E-300, -99, 0},
                        KapitalCase{"SubnormalResult", 1, 0x1p-1060, 50, 0x1.8p-1060},
                        KapitalCase{"InfiniteCapitalStaysInfinite", 3, Infinity, 5, Infinity},
                        // Negative zero loses its sign in the first year at a negative rate.
                        KapitalCase{"NegativeZeroAtNegativeRate", 4, -0.0, -5, 0.0}),
        testing::ValuesIn(KapitalTwins)),
    RowName());

// The step in other plausible forms: each must give a different double for the rows below, so
// they show the step is the extended one, in its order, rounded once a year.
Real DoubleOnly(Integer n, Real K, Real p) {
    for (Integer year = 0; year < n; ++year) {
        volatile Real interest = K * p;
        interest = interest / 100;
        K = interest + K;
    }
    return K;
}

// Other orders and roundings of the x87 format itself.
#ifdef REKURSION_HARDWARE_STEP
Real RoundedOnlyAtTheEnd(Integer n, Real K0, Real p) {
    long double K = K0;
    for (Integer year = 0; year < n; ++year)
        K = (K * p) / 100 + K;
    return static_cast<Real>(K);
}

Real RateDividedFirst(Integer n, Real K, Real p) {
    for (Integer year = 0; year < n; ++year) {
        const long double k = K;
        K = static_cast<Real>(k * (p / 100.0L) + k);
    }
    return K;
}
#endif

class KapitalExtendedStep : public testing::TestWithParam<KapitalParam> {};

TEST_P(KapitalExtendedStep, GivesWhatCheaperFormsDoNot) {
    const auto& [row, twin] = GetParam();
    EXPECT_PRED_FORMAT2(SameBits, twin.routine(row.n, row.K0, row.p), row.K);
    EXPECT_NE(DoubleOnly(row.n, row.K0, row.p), row.K);
#ifdef REKURSION_HARDWARE_STEP
    if (row.n > 1) {
        EXPECT_NE(RoundedOnlyAtTheEnd(row.n, row.K0, row.p), row.K);
    } else {
        EXPECT_NE(RateDividedFirst(row.n, row.K0, row.p), row.K);
    }
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Funktionen, KapitalExtendedStep,
    testing::Combine(testing::Values(KapitalCase{"OneYear", 1, 1266.3, 6.48, 0x1.5116cca2db61bp+10},
                                     KapitalCase{"TenYears", 10, 1000, 6, 0x1.bfb640a9001f3p+10},
                                     KapitalCase{"TwentyYears", 20, 0.1, 7, 0x1.8c4174d4e312p-2},
                                     KapitalCase{"ThirtyYears", 30, 1234.56, 7,
                                                 0x1.25ae48e108c7p+13}),
                     testing::ValuesIn(KapitalTwins)),
    RowName());

TEST(Kapital, TheFpuCarriesA64BitSignificand) {
    volatile long double one = 1.0L;
    volatile long double epsilon = LDBL_EPSILON;
    volatile long double sum = one + epsilon;
    EXPECT_NE(sum, one) << "long double arithmetic is rounded to fewer than 64 bits";
}

TEST(Kapital, TwinsAgreeBitForBitOverManyInputs) {
    std::mt19937_64 random(20240229);
    std::uniform_int_distribution<int> decade(-20, 20);
    std::uniform_real_distribution<Real> mantissa(1, 10);
    std::uniform_real_distribution<Real> rate(-150, 150);
    std::uniform_int_distribution<Integer> years(-2, 300);
    int differFromDouble = 0;
    for (int i = 0; i < 20000; ++i) {
        const Real K0 = mantissa(random) * std::pow(10.0, decade(random));
        const Real p = std::round(rate(random) * 100) / 100;
        const Integer n = years(random);
        const Real rek = funktionen::KapitalRek(n, K0, p);
        EXPECT_PRED_FORMAT2(SameBits, funktionen::KapitalIter(n, K0, p), rek)
            << "n = " << n << ", K0 = " << Hex(K0) << ", p = " << Hex(p);
        if (DoubleOnly(n, K0, p) != rek)
            ++differFromDouble;
    }
    EXPECT_GT(differFromDouble, 0) << "no input tells the extended step from a double one";
}

struct Overflow {
    const char* name;
    Integer n;
    Real K0;
    Real p;
};

using OverflowParam = std::tuple<Overflow, Twin>;

class KapitalOverflow : public testing::TestWithParam<OverflowParam> {};

TEST_P(KapitalOverflow, RaisesFloatingPointOverflow) {
    const auto& row = std::get<Overflow>(GetParam());
    const auto& twin = std::get<Twin>(GetParam());
    EXPECT_THAT([&] { twin.routine(row.n, row.K0, row.p); },
                Raises<platform::EOverflow>("Floating point overflow"));
}

INSTANTIATE_TEST_SUITE_P(
    Funktionen, KapitalOverflow,
    testing::Combine(testing::Values(Overflow{"InYear28", 28, 1E300, 100},
                                     Overflow{"Year28Of30", 30, 1E300, 100},
                                     Overflow{"LargestDoubleGrows", 1, DBL_MAX, 1},
                                     Overflow{"Negative", 1, -1E308, 100},
                                     Overflow{"AlternatingSign", 2000, 1, -250},
                                     Overflow{"InfiniteRate", 1, 1, Infinity}),
                     testing::ValuesIn(KapitalTwins)),
    RowName());

// 1000 at 5 % leaves the double range after about 14 400 years: on the way back, far above the
// base case. Every level returns, the first one last, as after a cancel.
TEST(KapitalOverflowOnTheWayBack, LeavesTheRecursionLevelByLevel) {
    course::Record record;
    course::Tally tally;
    RunOnComputationStack([&] {
        const course::ThreadObservers watch({.tally = &tally, .record = &record});
        EXPECT_THAT([] { funktionen::KapitalRek(20'000, 1000, 5); },
                    Raises<platform::EOverflow>("Floating point overflow"));
    });
    EXPECT_EQ(tally.levels, 20'001);
    ASSERT_NE(record.At(1), nullptr);
    EXPECT_TRUE(std::isinf(record.At(1)->real));
    ASSERT_NE(record.At(20'001), nullptr);
    EXPECT_EQ(record.At(20'001)->real, 1000);
}

struct LongRun {
    const char* name;
    Real K0;
    Real p;
    Real K;
};

class KapitalIterAllYears : public testing::TestWithParam<LongRun> {};

// The loop runs every one of its years, also those that leave the capital as it is.
TEST_P(KapitalIterAllYears, RunsEveryYear) {
    const course::Tally tally = testsupport::CountedBy([] {
        EXPECT_PRED_FORMAT2(SameBits,
                            funktionen::KapitalIter(1'000'000, GetParam().K0, GetParam().p),
                            GetParam().K);
    });
    EXPECT_EQ(tally.steps, 1'000'000);
}

INSTANTIATE_TEST_SUITE_P(Funktionen, KapitalIterAllYears,
                         testing::Values(LongRun{"ZeroRate", 1000, 0, 1000},
                                         LongRun{"Emptied", 1000, -100, 0},
                                         LongRun{"DecayedToZero", 1E-300, -50, 0},
                                         LongRun{"NegativeZeroBecomesZero", -0.0, -5, 0.0},
                                         LongRun{"NegativeZeroStays", -0.0, 5, -0.0}),
                         RowName());

// A long way down the stack: the years grow by one part in 10^8, so no year is a fixed point.
constexpr Integer DeepYears = 10'000'000;
constexpr Real DeepK0 = 1;
constexpr Real DeepRate = 1E-6;

TEST(KapitalRek, ReachesTenMillionYearsOnAGibibyteStack) {
    Real rek = 0;
    RunOnComputationStack([&] { rek = funktionen::KapitalRek(DeepYears, DeepK0, DeepRate); });
    EXPECT_PRED_FORMAT2(SameBits, rek, funktionen::KapitalIter(DeepYears, DeepK0, DeepRate));
}

TEST(KapitalRek, RaisesStackOverflowOnTheMainThreadAndTheProcessGoesOn) {
    EXPECT_THAT([] { funktionen::KapitalRek(DeepYears, DeepK0, DeepRate); },
                Raises<platform::EStackOverflow>("Stack overflow"));
    EXPECT_PRED_FORMAT2(SameBits, funktionen::KapitalRek(1000, DeepK0, DeepRate),
                        funktionen::KapitalIter(1000, DeepK0, DeepRate));
}

// Greatest common divisor

struct GgtCase {
    const char* name;
    Integer a;
    Integer b;
    Integer rek;
    Integer iter;
};

class Ggt : public testing::TestWithParam<GgtCase> {};

TEST_P(Ggt, FollowsEachTwinsRules) {
    EXPECT_EQ(funktionen::GgtRek(GetParam().a, GetParam().b), GetParam().rek);
    EXPECT_EQ(funktionen::GgtIter(GetParam().a, GetParam().b), GetParam().iter);
}

INSTANTIATE_TEST_SUITE_P(
    Funktionen, Ggt,
    testing::Values(GgtCase{"TwelveEighteen", 12, 18, 6, 6},
                    GgtCase{"EighteenTwelve", 18, 12, 6, 6}, GgtCase{"Coprime", 7, 5, 1, 1},
                    GgtCase{"SecondZero", 12, 0, 12, 12}, GgtCase{"FirstZero", 0, 18, 18, 0},
                    GgtCase{"BothZero", 0, 0, 0, 0}, GgtCase{"FirstNegative", -4, 6, 2, 6},
                    GgtCase{"SecondNegative", 4, -6, -2, 4},
                    GgtCase{"BothNegative", -12, -18, -6, -18},
                    GgtCase{"FibonacciNeighbours", 1836311903, 1134903170, 1, 1},
                    GgtCase{"SmallestByMinusOne", INT_MIN, -1, -1, -1},
                    GgtCase{"MinusOneBySmallest", -1, INT_MIN, -1, INT_MIN},
                    GgtCase{"SmallestBySmallest", INT_MIN, INT_MIN, INT_MIN, INT_MIN},
                    GgtCase{"ZeroBySmallest", 0, INT_MIN, INT_MIN, 0},
                    GgtCase{"LargestBySmallest", INT_MAX, INT_MIN, -1, INT_MAX}),
    RowName());

// Mirror palindrome

struct PalindromCase {
    const char* name;
    std::string s;
    std::string acc;
    std::string result;
};

class Palindrom : public testing::TestWithParam<PalindromCase> {};

// Both twins from an empty accumulator; PalindromRek from the row's accumulator too.
TEST_P(Palindrom, MirrorsCharacterByCharacter) {
    const PalindromCase& row = GetParam();
    const Text s(row.s);
    const Text acc(row.acc);
    const Text rek = funktionen::PalindromRek(s, acc);
    EXPECT_EQ(rek.utf8(), row.result);
    EXPECT_EQ(rek.size(), 2 * s.size());
    if (row.acc.empty()) {
        EXPECT_EQ(funktionen::PalindromIter(s), rek);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Funktionen, Palindrom,
    testing::Values(PalindromCase{"Abc", "abc", "", "abccba"}, PalindromCase{"Empty", "", "", ""},
                    PalindromCase{"OneCharacter", "x", "", "xx"},
                    PalindromCase{"AlreadyAPalindrome", "otto", "", "ottootto"},
                    PalindromCase{"TrailingBlank", "ab ", "", "ab  ba"},
                    PalindromCase{"CaseKept", "AbC", "", "AbCCbA"},
                    PalindromCase{"Digits", "1000,5", "", "1000,55,0001"},
                    PalindromCase{"AccumulatorGiven", "abc", "x", "abcxba"},
                    PalindromCase{"AccumulatorAsLongAsText", "abc", "xyz", "abcxyz"},
                    PalindromCase{"UmlautInTheAccumulatorOnly", "abc", "\u00e4", "abc\u00e4ba"},
                    PalindromCase{"UmlautBeyondTheMirroredPart", "ab\u00e4", "x", "ab\u00e4xba"},
                    PalindromCase{"CombiningAccent", "cafe\u0301", "", "cafe\u0301e\u0301fac"},
                    PalindromCase{"SkinTone", "\U0001F44D\U0001F3FDok", "",
                                  "\U0001F44D\U0001F3FDokko\U0001F44D\U0001F3FD"},
                    PalindromCase{"Flags", "\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7", "",
                                  "\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7\U0001F1EB\U0001F1F7"
                                  "\U0001F1E9\U0001F1EA"},
                    // The halves stay two characters each although their bytes would merge.
                    PalindromCase{"LoneFlagHalf", "\U0001F1E9", "", "\U0001F1E9\U0001F1E9"},
                    PalindromCase{"LeadingAccent", "\u0301a", "", "\u0301aa\u0301"}),
    RowName());

TEST(PalindromRek, AccumulatorLongerThanTextIsAnError) {
    EXPECT_THAT(
        [] { funktionen::PalindromRek(Text("ab"), Text("xyz")); },
        Raises<platform::Exception>("PalindromRek: Der Akkumulator ist länger als der Text"));
}

TEST(PalindromRek, MirrorsAMillionCharactersOnAGibibyteStack) {
    const Text s = MillionCharacters();
    ASSERT_EQ(s.size(), 1'000'000u);
    Text rek;
    RunOnComputationStack([&] { rek = funktionen::PalindromRek(s, Text()); });
    const Text iter = funktionen::PalindromIter(s);
    EXPECT_EQ(rek, iter);
    ASSERT_EQ(iter.size(), 2'000'000u);
    for (std::size_t i : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{999'999},
                          std::size_t{1'000'000}})
        EXPECT_EQ(iter.Character(2'000'001 - i), s.Character(i)) << "position " << i;
}

// A stack smaller than the guard's margin has no room for a single level.
struct Recursion {
    const char* name;
    std::function<void()> run;
};

class RecursionOnAFullStack : public testing::TestWithParam<Recursion> {};

TEST_P(RecursionOnAFullStack, RaisesStackOverflow) {
    RunOnThread(platform::StackGuard::Margin / 2, [] {
        EXPECT_THAT(GetParam().run, Raises<platform::EStackOverflow>("Stack overflow"));
    });
}

INSTANTIATE_TEST_SUITE_P(
    Funktionen, RecursionOnAFullStack,
    testing::Values(Recursion{"HofstadterQ", [] { funktionen::HofstadterQ(30); }},
                    Recursion{"KapitalRek", [] { funktionen::KapitalRek(3, 1000, 5); }},
                    Recursion{"GgtRek", [] { funktionen::GgtRek(12, 18); }},
                    Recursion{"PalindromRek",
                              [] { funktionen::PalindromRek(Text("abc"), Text()); }}),
    RowName());

TEST(PalindromRek, RaisesStackOverflowOnTheMainThreadForAMillionCharacters) {
    const Text s = MillionCharacters();
    EXPECT_THAT([&] { funktionen::PalindromRek(s, Text()); },
                Raises<platform::EStackOverflow>("Stack overflow"));
    EXPECT_EQ(funktionen::PalindromRek(Text("ab"), Text()), Text("abba"));
}

} // namespace
