#include "course/Observers.h"
#include "course/Tally.h"
#include "funktionen.h"

#include "NamedRows.h"
#include "Twins.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>

namespace {

using testsupport::PrintTo;
using testsupport::RowName;

using course::Tally;
using funktionen::Integer;
using funktionen::Real;
using funktionen::Text;
using testsupport::CountedBy;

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

// A recursive routine and its iterative twin on the same arguments: the calls of the recursion
// and the steps of the loop.
struct TwinCount {
    const char* name;
    std::function<void()> rek;
    std::function<void()> iter;
    std::int64_t calls;
    std::int64_t steps;
};

// Compound interest on 1000: one level a year and the year 0 below them; one step a year.
TwinCount Kapital(const char* name, Integer n, Real p, std::int64_t calls, std::int64_t steps) {
    return {name, [=] { funktionen::KapitalRek(n, 1000, p); },
            [=] { funktionen::KapitalIter(n, 1000, p); }, calls, steps};
}

// Greatest common divisor: GgtRek(a, b) calls itself until b is 0; the loop runs while a > 0.
TwinCount Ggt(const char* name, Integer a, Integer b, std::int64_t calls, std::int64_t steps) {
    return {name, [=] { funktionen::GgtRek(a, b); }, [=] { funktionen::GgtIter(a, b); }, calls,
            steps};
}

// Mirror palindrome: len(s) - len(acc) + 1 levels; one step per character of s, which the loop
// mirrors alone.
TwinCount Palindrom(const char* name, const char* s, const char* acc, std::int64_t calls,
                    std::int64_t steps) {
    return {name, [=] { funktionen::PalindromRek(Text(s), Text(acc)); },
            [=] { funktionen::PalindromIter(Text(s)); }, calls, steps};
}

class TwinCounts : public testing::TestWithParam<TwinCount> {};

TEST_P(TwinCounts, RecursionNestsEachCallInTheOneBefore) {
    ExpectLinearCalls(CountedBy(GetParam().rek), GetParam().calls);
}

TEST_P(TwinCounts, LoopCountsItsSteps) {
    ExpectSteps(CountedBy(GetParam().iter), GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Funktionen, TwinCounts,
    testing::Values(Kapital("KapitalZeroYears", 0, 5, 1, 0),
                    Kapital("KapitalNegativeYears", -3, 5, 1, 0),
                    Kapital("KapitalOneYear", 1, 5, 2, 1), Kapital("KapitalTwoYears", 2, 5, 3, 2),
                    Kapital("KapitalThousandYears", 1000, 0.001, 1001, 1000),
                    // Every year is a step, also where nothing changes.
                    Kapital("KapitalZeroRate", 1000, 0, 1001, 1000),
                    // (12, 18), (18, 12), (12, 6), (6, 0); the loop: 18 mod 12, 12 mod 6.
                    Ggt("GgtTwelveEighteen", 12, 18, 4, 2), Ggt("GgtEighteenTwelve", 18, 12, 3, 3),
                    Ggt("GgtSecondZero", 7, 0, 1, 1), Ggt("GgtFirstZero", 0, 18, 2, 0),
                    Ggt("GgtNegativeFirst", -4, 6, 4, 0),
                    // Consecutive Fibonacci numbers take the most remainders.
                    Ggt("GgtFibonacci", 1836311903, 1134903170, 45, 45),
                    Ggt("GgtSmallestIntegerByMinusOne", INT_MIN, -1, 2, 0),
                    Palindrom("PalindromAbc", "abc", "", 4, 3),
                    Palindrom("PalindromAbcWithAccumulator", "abc", "x", 3, 3),
                    Palindrom("PalindromEmpty", "", "", 1, 0),
                    // Characters, not bytes.
                    Palindrom("PalindromWholeCharacters", "Zoë👍🏽", "", 5, 4)),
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
        EXPECT_EQ(CountedBy([n] { funktionen::HofstadterQ(n); }).extra, calls) << "n = " << n;
    }
}

struct QCount {
    const char* name;
    Integer n;
    std::int64_t callsWithoutTable;
};

class HofstadterQCallsWithoutTable : public testing::TestWithParam<QCount> {};

TEST_P(HofstadterQCallsWithoutTable, FollowFromTheTerms) {
    EXPECT_EQ(CountedBy([] { funktionen::HofstadterQ(GetParam().n); }).extra,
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
    Tally tally;
    {
        const course::ThreadObservers watch({.tally = &tally});
        funktionen::GgtRek(12, 18);
    }
    funktionen::GgtRek(12, 18);
    funktionen::GgtIter(12, 18);
    funktionen::HofstadterQ(30);
    funktionen::KapitalRek(10, 1000, 5);
    funktionen::PalindromIter(Text("abc"));
    EXPECT_EQ(tally.calls, 4);
    EXPECT_EQ(tally.levels, 4);
    EXPECT_EQ(tally.steps, 0);
    EXPECT_EQ(tally.extra, 0);
}

} // namespace

namespace {

// The button's loop over Hofstadter's table against the textbook recursion it stands in for:
// the same terms, counts and course.
struct QForms {
    const char* name;
    Integer n;
};

class HofstadterQLoop : public testing::TestWithParam<QForms> {};

TEST_P(HofstadterQLoop, IsTheRecursionsTermsCountsAndCourse) {
    const Integer n = GetParam().n;
    Integer byLoop = 0;
    Integer byRecursion = 0;
    const Tally loop = CountedBy([&] { byLoop = funktionen::HofstadterQ(n); });
    const Tally recursion = CountedBy([&] { byRecursion = funktionen::HofstadterQByRecursion(n); });
    EXPECT_EQ(byLoop, byRecursion);
    EXPECT_EQ(loop.calls, recursion.calls);
    EXPECT_EQ(loop.levels, recursion.levels);
    EXPECT_EQ(loop.steps, recursion.steps);
    EXPECT_EQ(loop.extra, recursion.extra);
    const funktionen::Exercise& q = funktionen::HofstadterQExercise;
    EXPECT_EQ(
        testsupport::LinesOf(
            q, funktionen::Way::Recursive, [n] { funktionen::HofstadterQ(n); }, U','),
        testsupport::LinesOf(
            q, funktionen::Way::Recursive, [n] { funktionen::HofstadterQByRecursion(n); }, U','));
}

INSTANTIATE_TEST_SUITE_P(Funktionen, HofstadterQLoop,
                         testing::Values(QForms{"Negative", -7}, QForms{"One", 1}, QForms{"Two", 2},
                                         QForms{"Three", 3}, QForms{"Six", 6}, QForms{"Ten", 10},
                                         QForms{"TwentyOne", 21}, QForms{"Thirty", 30},
                                         QForms{"OneMillion", 1'000'000}),
                         RowName());

} // namespace
