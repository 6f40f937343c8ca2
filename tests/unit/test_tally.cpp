#include "funktionen.h"
#include "platform/core/Progress.h"

#include "NamedRows.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>

namespace {

using testsupport::PrintTo;
using testsupport::RowName;

using funktionen::Integer;
using funktionen::Real;
using funktionen::Text;
using platform::Progress;
using platform::Tally;

// What `routine` counts while a Progress watches it.
Tally CountedBy(const std::function<void()>& routine) {
    Progress progress;
    Progress::Watch watch(progress);
    routine();
    return progress.Counted();
}

// A linear recursion nests each call in the one before: its levels are its calls.
void ExpectLinearCalls(const Tally& tally, std::int64_t calls) {
    EXPECT_EQ(tally.calls, calls);
    EXPECT_EQ(tally.levels, calls);
    EXPECT_EQ(tally.steps, 0);
}

void ExpectSteps(const Tally& tally, std::int64_t steps) {
    EXPECT_EQ(tally.steps, steps);
    EXPECT_EQ(tally.calls, 0);
    EXPECT_EQ(tally.levels, 0);
}

// Compound interest: one level a year and the year 0 below them; one step a year, up to the
// first that leaves the capital unchanged.

struct KapitalCount {
    const char* name;
    Integer n;
    Real p;
    std::int64_t calls; // KapitalRek
    std::int64_t steps; // KapitalIter
};

class KapitalCounts : public testing::TestWithParam<KapitalCount> {};

TEST_P(KapitalCounts, RecursionHasALevelPerYearAndOneMore) {
    const KapitalCount& row = GetParam();
    ExpectLinearCalls(CountedBy([&] { funktionen::KapitalRek(row.n, 1000, row.p); }), row.calls);
}

TEST_P(KapitalCounts, LoopHasAStepPerYearComputed) {
    const KapitalCount& row = GetParam();
    ExpectSteps(CountedBy([&] { funktionen::KapitalIter(row.n, 1000, row.p); }), row.steps);
}

INSTANTIATE_TEST_SUITE_P(Funktionen, KapitalCounts,
                         testing::Values(KapitalCount{"ZeroYears", 0, 5, 1, 0},
                                         KapitalCount{"NegativeYears", -3, 5, 1, 0},
                                         KapitalCount{"OneYear", 1, 5, 2, 1},
                                         KapitalCount{"TwoYears", 2, 5, 3, 2},
                                         KapitalCount{"ThousandYears", 1000, 0.001, 1001, 1000},
                                         // The loop stops after the first year: nothing changed.
                                         KapitalCount{"ZeroRate", 1000, 0, 1001, 1}),
                         RowName());

// Greatest common divisor: GgtRek(a, b) calls itself until b is 0; the loop runs while a > 0.

struct GgtCount {
    const char* name;
    Integer a;
    Integer b;
    std::int64_t calls; // GgtRek
    std::int64_t steps; // GgtIter
};

class GgtCounts : public testing::TestWithParam<GgtCount> {};

TEST_P(GgtCounts, RecursionCallsOncePerRemainder) {
    const GgtCount& row = GetParam();
    ExpectLinearCalls(CountedBy([&] { funktionen::GgtRek(row.a, row.b); }), row.calls);
}

TEST_P(GgtCounts, LoopStepsOncePerRemainder) {
    const GgtCount& row = GetParam();
    ExpectSteps(CountedBy([&] { funktionen::GgtIter(row.a, row.b); }), row.steps);
}

INSTANTIATE_TEST_SUITE_P(Funktionen, GgtCounts,
                         testing::Values(
                             // (12, 18), (18, 12), (12, 6), (6, 0); the loop: 18 mod 12, 12 mod 6.
                             GgtCount{"TwelveEighteen", 12, 18, 4, 2},
                             GgtCount{"EighteenTwelve", 18, 12, 3, 3},
                             GgtCount{"SecondZero", 7, 0, 1, 1}, GgtCount{"FirstZero", 0, 18, 2, 0},
                             GgtCount{"NegativeFirst", -4, 6, 4, 0},
                             // Consecutive Fibonacci numbers take the most remainders.
                             GgtCount{"Fibonacci", 1836311903, 1134903170, 45, 45},
                             GgtCount{"SmallestIntegerByMinusOne", INT_MIN, -1, 2, 0}),
                         RowName());

// Mirror palindrome: len(s) - len(acc) + 1 levels; one step per character of s.

struct PalindromCount {
    const char* name;
    const char* s;
    const char* acc;
    std::int64_t calls; // PalindromRek
    std::int64_t steps; // PalindromIter, of s alone
};

class PalindromCounts : public testing::TestWithParam<PalindromCount> {};

TEST_P(PalindromCounts, RecursionHasALevelPerMissingCharacterAndOneMore) {
    const PalindromCount& row = GetParam();
    ExpectLinearCalls(CountedBy([&] { funktionen::PalindromRek(Text(row.s), Text(row.acc)); }),
                      row.calls);
}

TEST_P(PalindromCounts, LoopStepsOncePerCharacter) {
    const PalindromCount& row = GetParam();
    ExpectSteps(CountedBy([&] { funktionen::PalindromIter(Text(row.s)); }), row.steps);
}

INSTANTIATE_TEST_SUITE_P(Funktionen, PalindromCounts,
                         testing::Values(PalindromCount{"Abc", "abc", "", 4, 3},
                                         PalindromCount{"AbcWithAccumulator", "abc", "x", 3, 3},
                                         PalindromCount{"Empty", "", "", 1, 0},
                                         // Characters, not bytes.
                                         PalindromCount{"WholeCharacters", "Zoë👍🏽", "", 5,
                                                        4}),
                         RowName());

// Hofstadter Q

// The plain recursion of the definition, counting its own calls: exponential, small n only.
Integer CountingQ(Integer n, std::int64_t& calls) {
    ++calls;
    if (n < 3)
        return 1;
    const Integer t = CountingQ(n - 1, calls);
    const Integer s = CountingQ(n - t, calls);
    const Integer u = CountingQ(n - 2, calls);
    return s + CountingQ(n - u, calls);
}

TEST(HofstadterQCounts, WithoutTableAreThoseOfThePlainRecursion) {
    for (Integer n = -2; n <= 25; ++n) {
        std::int64_t calls = 0;
        CountingQ(n, calls);
        EXPECT_EQ(CountedBy([n] { funktionen::HofstadterQ(n); }).callsWithoutTable, calls)
            << "n = " << n;
    }
}

struct QCount {
    const char* name;
    Integer n;
    std::int64_t callsWithoutTable;
};

class HofstadterQCallsWithoutTable : public testing::TestWithParam<QCount> {};

TEST_P(HofstadterQCallsWithoutTable, FollowFromTheTerms) {
    EXPECT_EQ(CountedBy([] { funktionen::HofstadterQ(GetParam().n); }).callsWithoutTable,
              GetParam().callsWithoutTable);
}

INSTANTIATE_TEST_SUITE_P(Funktionen, HofstadterQCallsWithoutTable,
                         testing::Values(QCount{"Thirty", 30, 9229053},
                                         QCount{"Sixty", 60, 17209718842057},
                                         QCount{"LastWithin64Bits", 87, 7558591930049878537},
                                         QCount{"FirstBeyond64Bits", 88, Tally::CountLimit},
                                         QCount{"OneMillion", 1'000'000, Tally::CountLimit}),
                         RowName());

struct QTableCount {
    const char* name;
    Integer n;
    std::int64_t calls;
    std::int64_t levels;
};

class HofstadterQTableCounts : public testing::TestWithParam<QTableCount> {};

TEST_P(HofstadterQTableCounts, AreFiveCallsPerTermTwoLevelsDeep) {
    const Tally tally = CountedBy([] { funktionen::HofstadterQ(GetParam().n); });
    EXPECT_EQ(tally.calls, GetParam().calls);
    EXPECT_EQ(tally.levels, GetParam().levels);
    EXPECT_EQ(tally.steps, 0);
}

// Each term from 3 to n: its call and the definition's four below it; then n once more.
INSTANTIATE_TEST_SUITE_P(Funktionen, HofstadterQTableCounts,
                         testing::Values(QTableCount{"One", 1, 1, 1},
                                         QTableCount{"NegativeIsAnInitialTerm", -7, 1, 1},
                                         QTableCount{"Three", 3, 6, 2},
                                         QTableCount{"Thirty", 30, 141, 2},
                                         QTableCount{"OneMillion", 1'000'000, 4'999'991, 2}),
                         RowName());

TEST(Tally, NothingIsCountedUnwatched) {
    Progress progress;
    {
        Progress::Watch watch(progress);
        funktionen::GgtRek(12, 18);
    }
    funktionen::GgtRek(12, 18);
    funktionen::GgtIter(12, 18);
    funktionen::HofstadterQ(30);
    funktionen::KapitalRek(10, 1000, 5);
    funktionen::PalindromIter(Text("abc"));
    const Tally& tally = progress.Counted();
    EXPECT_EQ(tally.calls, 4);
    EXPECT_EQ(tally.levels, 4);
    EXPECT_EQ(tally.steps, 0);
    EXPECT_EQ(tally.callsWithoutTable, 0);
}

} // namespace
