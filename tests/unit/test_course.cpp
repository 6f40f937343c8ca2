#include "course/Observers.h"
#include "course/Record.h"
#include "funktionen.h"

#include "BigStack.h"
#include "NamedRows.h"
#include "Twins.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

using testsupport::PrintTo;
using testsupport::RowName;

using course::Record;
using course::Tally;
using funktionen::Exercise;
using funktionen::Text;
using funktionen::Way;
using Lines = std::vector<std::string>;

const Exercise& Kapital = funktionen::KapitalExercise;
const Exercise& Ggt = funktionen::GgtExercise;
const Exercise& Palindrom = funktionen::PalindromExercise;
const Exercise& Hofstadter = funktionen::HofstadterQExercise;

Lines RekLines(const Exercise& exercise, const std::function<void()>& routine, char32_t separator) {
    return testsupport::LinesOf(exercise, Way::Recursive, routine, separator);
}

Lines IterLines(const Exercise& exercise, const std::function<void()>& routine,
                char32_t separator) {
    return testsupport::LinesOf(exercise, Way::Iterative, routine, separator);
}

// A recursion's lines but the stack's, which depends on the compiler's frames; a single level
// has none.
Lines WithoutStack(Lines lines) {
    if (!lines.empty() && lines.back().starts_with("Stapel: "))
        lines.pop_back();
    return lines;
}

// The twins from the same inputs: the recursion's way down and back, the loop's steps.
struct TwinCourse {
    const char* name;
    const Exercise* exercise;
    std::function<void()> recursive;
    std::function<void()> iterative;
    char32_t separator;
    Lines recursiveLines; // without the stack's
    Lines iterativeLines;
};

class TwinCourses : public testing::TestWithParam<TwinCourse> {};

TEST_P(TwinCourses, RecursionGoesDownAndBack) {
    EXPECT_EQ(
        WithoutStack(RekLines(*GetParam().exercise, GetParam().recursive, GetParam().separator)),
        GetParam().recursiveLines);
}

TEST_P(TwinCourses, LoopShowsEachStep) {
    EXPECT_EQ(IterLines(*GetParam().exercise, GetParam().iterative, GetParam().separator),
              GetParam().iterativeLines);
}

INSTANTIATE_TEST_SUITE_P(
    Course, TwinCourses,
    testing::Values(
        TwinCourse{"KapitalTenYears",
                   &Kapital,
                   [] { funktionen::KapitalRek(10, 1000, 5); },
                   [] { funktionen::KapitalIter(10, 1000, 5); },
                   U',',
                   {"Ebene 1: KapitalRek(10; 1000; 5)",
                    "Ebene 2: KapitalRek(9; 1000; 5)",
                    "Ebene 3: KapitalRek(8; 1000; 5)",
                    "Ebene 4: KapitalRek(7; 1000; 5)",
                    "Ebene 5: KapitalRek(6; 1000; 5)",
                    "Ebene 6: KapitalRek(5; 1000; 5)",
                    "Ebene 7: KapitalRek(4; 1000; 5)",
                    "Ebene 8: KapitalRek(3; 1000; 5)",
                    "Ebene 9: KapitalRek(2; 1000; 5)",
                    "Ebene 10: KapitalRek(1; 1000; 5)",
                    "Ebene 11: KapitalRek(0; 1000; 5) – Basisfall, liefert 1000",
                    "Ebene 11 liefert 1000",
                    "Ebene 10 liefert 1050",
                    "Ebene 9 liefert 1102,5",
                    "Ebene 8 liefert 1157,625",
                    "Ebene 7 liefert 1215,50625",
                    "Ebene 6 liefert 1276,2815625",
                    "Ebene 5 liefert 1340,095640625",
                    "Ebene 4 liefert 1407,10042265625",
                    "Ebene 3 liefert 1477,45544378906",
                    "Ebene 2 liefert 1551,32821597852",
                    "Ebene 1 liefert 1628,89462677744"},
                   {"KapitalIter(10; 1000; 5)", "Schritt 1: K = 1050", "Schritt 2: K = 1102,5",
                    "Schritt 3: K = 1157,625", "Schritt 4: K = 1215,50625",
                    "Schritt 5: K = 1276,2815625", "Schritt 6: K = 1340,095640625",
                    "Schritt 7: K = 1407,10042265625", "Schritt 8: K = 1477,45544378906",
                    "Schritt 9: K = 1551,32821597852", "Schritt 10: K = 1628,89462677744"}},
        // A point as the separator parts the arguments with commas.
        TwinCourse{"KapitalPointSeparator",
                   &Kapital,
                   [] { funktionen::KapitalRek(2, 1000.5, 2.5); },
                   [] { funktionen::KapitalIter(2, 1000.5, 2.5); },
                   U'.',
                   {"Ebene 1: KapitalRek(2, 1000.5, 2.5)", "Ebene 2: KapitalRek(1, 1000.5, 2.5)",
                    "Ebene 3: KapitalRek(0, 1000.5, 2.5) – Basisfall, liefert 1000.5",
                    "Ebene 3 liefert 1000.5", "Ebene 2 liefert 1025.5125",
                    "Ebene 1 liefert 1051.1503125"},
                   {"KapitalIter(2, 1000.5, 2.5)", "Schritt 1: K = 1025.5125",
                    "Schritt 2: K = 1051.1503125"}},
        TwinCourse{
            "KapitalNoYears",
            &Kapital,
            [] { funktionen::KapitalRek(-3, 1000, 5); },
            [] { funktionen::KapitalIter(-3, 1000, 5); },
            U',',
            {"Ebene 1: KapitalRek(-3; 1000; 5) – Basisfall, liefert 1000", "Ebene 1 liefert 1000"},
            {"KapitalIter(-3; 1000; 5)"}},
        // The loop runs every year, also those that leave the capital unchanged.
        TwinCourse{"KapitalZeroRate",
                   &Kapital,
                   [] { funktionen::KapitalRek(2, 1000, 0); },
                   [] { funktionen::KapitalIter(2, 1000, 0); },
                   U',',
                   {"Ebene 1: KapitalRek(2; 1000; 0)", "Ebene 2: KapitalRek(1; 1000; 0)",
                    "Ebene 3: KapitalRek(0; 1000; 0) – Basisfall, liefert 1000",
                    "Ebene 3 liefert 1000", "Ebene 2 liefert 1000", "Ebene 1 liefert 1000"},
                   {"KapitalIter(2; 1000; 0)", "Schritt 1: K = 1000", "Schritt 2: K = 1000"}},
        // The twins differ: the recursion's remainders keep the signs, the loop stops at once.
        TwinCourse{"GgtNegativeFirst",
                   &Ggt,
                   [] { funktionen::GgtRek(-4, 6); },
                   [] { funktionen::GgtIter(-4, 6); },
                   U',',
                   {"Ebene 1: GgtRek(-4; 6)", "Ebene 2: GgtRek(6; -4)", "Ebene 3: GgtRek(-4; 2)",
                    "Ebene 4: GgtRek(2; 0) – Basisfall, liefert 2", "Ebene 4 liefert 2",
                    "Ebene 3 liefert 2", "Ebene 2 liefert 2", "Ebene 1 liefert 2"},
                   {"GgtIter(-4; 6)"}},
        TwinCourse{"GgtTwelveEighteen",
                   &Ggt,
                   [] { funktionen::GgtRek(12, 18); },
                   [] { funktionen::GgtIter(12, 18); },
                   U'.',
                   {"Ebene 1: GgtRek(12, 18)", "Ebene 2: GgtRek(18, 12)", "Ebene 3: GgtRek(12, 6)",
                    "Ebene 4: GgtRek(6, 0) – Basisfall, liefert 6", "Ebene 4 liefert 6",
                    "Ebene 3 liefert 6", "Ebene 2 liefert 6", "Ebene 1 liefert 6"},
                   {"GgtIter(12, 18)", "Schritt 1: a = 6, b = 12", "Schritt 2: a = 0, b = 6"}},
        TwinCourse{"GgtZeroFirst",
                   &Ggt,
                   [] { funktionen::GgtRek(0, 18); },
                   [] { funktionen::GgtIter(0, 18); },
                   U',',
                   {"Ebene 1: GgtRek(0; 18)", "Ebene 2: GgtRek(18; 0) – Basisfall, liefert 18",
                    "Ebene 2 liefert 18", "Ebene 1 liefert 18"},
                   {"GgtIter(0; 18)"}},
        TwinCourse{"PalindromAbc",
                   &Palindrom,
                   [] { funktionen::PalindromRek(Text("abc"), Text()); },
                   [] { funktionen::PalindromIter(Text("abc")); },
                   U',',
                   {"Ebene 1: PalindromRek(„abc“; „“)", "Ebene 2: PalindromRek(„abc“; „c“)",
                    "Ebene 3: PalindromRek(„abc“; „cb“)",
                    "Ebene 4: PalindromRek(„abc“; „cba“) – Basisfall, liefert „abccba“",
                    "Ebene 4 liefert „abccba“", "Ebene 3 liefert „abccba“",
                    "Ebene 2 liefert „abccba“", "Ebene 1 liefert „abccba“"},
                   {"PalindromIter(„abc“)", "Schritt 1: i = 3; r = „c“",
                    "Schritt 2: i = 2; r = „cb“", "Schritt 3: i = 1; r = „cba“"}},
        // Whole characters, not bytes, and the accumulator the recursion starts from.
        TwinCourse{
            "PalindromCharactersAndAccumulator",
            &Palindrom,
            [] { funktionen::PalindromRek(Text("Zoë👍🏽"), Text("x")); },
            [] { funktionen::PalindromIter(Text("Zoë👍🏽")); },
            U'.',
            {"Ebene 1: PalindromRek(„Zoë👍🏽“, „x“)",
             "Ebene 2: PalindromRek(„Zoë👍🏽“, „xë“)",
             "Ebene 3: PalindromRek(„Zoë👍🏽“, „xëo“)",
             "Ebene 4: PalindromRek(„Zoë👍🏽“, „xëoZ“) – Basisfall, liefert "
             "„Zoë👍🏽xëoZ“",
             "Ebene 4 liefert „Zoë👍🏽xëoZ“", "Ebene 3 liefert „Zoë👍🏽xëoZ“",
             "Ebene 2 liefert „Zoë👍🏽xëoZ“", "Ebene 1 liefert „Zoë👍🏽xëoZ“"},
            {"PalindromIter(„Zoë👍🏽“)", "Schritt 1: i = 4, r = „👍🏽“",
             "Schritt 2: i = 3, r = „👍🏽ë“", "Schritt 3: i = 2, r = „👍🏽ëo“",
             "Schritt 4: i = 1, r = „👍🏽ëoZ“"}},
        TwinCourse{"PalindromEmpty",
                   &Palindrom,
                   [] { funktionen::PalindromRek(Text(), Text()); },
                   [] { funktionen::PalindromIter(Text()); },
                   U',',
                   {"Ebene 1: PalindromRek(„“; „“) – Basisfall, liefert „“", "Ebene 1 liefert „“"},
                   {"PalindromIter(„“)"}}),
    RowName());

// A text argument shows 20 characters, then its length.
TEST(CourseText, LongerThanTwentyCharactersEndsInItsLength) {
    const Text s("abcdefghijklmnopqrstuvwxyz");
    const Lines rek = RekLines(
        Palindrom, [&] { funktionen::PalindromRek(s, Text()); }, U',');
    EXPECT_EQ(rek[0], "Ebene 1: PalindromRek(„abcdefghijklmnopqrst…“ (26\u00a0Zeichen); „“)");
    EXPECT_EQ(rek[10], "… 7\u00a0Ebenen ausgelassen …");
    EXPECT_EQ(rek[11], "Ebene 18: PalindromRek(„abcdefghijklmnopqrst…“ (26\u00a0Zeichen); "
                       "„zyxwvutsrqponmlkj“)");
    EXPECT_EQ(rek[20], "Ebene 27: PalindromRek(„abcdefghijklmnopqrst…“ (26\u00a0Zeichen); "
                       "„zyxwvutsrqponmlkjihg…“ (26\u00a0Zeichen)) – Basisfall, liefert "
                       "„abcdefghijklmnopqrst…“ (52\u00a0Zeichen)");
    const Lines iter = IterLines(
        Palindrom, [&] { funktionen::PalindromIter(s); }, U',');
    EXPECT_EQ(iter[0], "PalindromIter(„abcdefghijklmnopqrst…“ (26\u00a0Zeichen))");
    EXPECT_EQ(iter[11], "… 6\u00a0Schritte ausgelassen …");
    EXPECT_EQ(iter[15], "Schritt 20: i = 7; r = „zyxwvutsrqponmlkjihg“");
    EXPECT_EQ(iter[16], "Schritt 21: i = 6; r = „zyxwvutsrqponmlkjihg…“ (21\u00a0Zeichen)");
    EXPECT_EQ(iter.back(), "Schritt 26: i = 1; r = „zyxwvutsrqponmlkjihg…“ (26\u00a0Zeichen)");
}

// The stack line: the distance between the first and the deepest level's frames, per level.
TEST(CourseStack, IsMeasuredPerLevelAndForAllLevels) {
    const Lines lines = RekLines(
        Kapital, [] { funktionen::KapitalRek(10, 1000, 5); }, U',');
    std::smatch parts;
    // Eleven levels of a sanitized build's frames pass a kilobyte.
    ASSERT_TRUE(
        std::regex_match(lines.back(), parts,
                         std::regex("Stapel: ≈\u00a0([1-9][0-9]*)\u00a0B je Ebene, "
                                    "([1-9][0-9]*)(,([0-9]+))?\u00a0(k?)B bei 11\u00a0Ebenen")))
        << lines.back();
    double total = std::stod(parts[2].str() + "." + parts[4].str());
    if (parts[5] == "k")
        total *= 1000;
    // The per-level figure is rounded, the total to three digits; a compiler may fold levels
    // into one frame.
    EXPECT_NEAR(total, 11 * std::stoi(parts[1]), 6 + total / 200);
}

TEST(CourseStack, NeedsTwoLevels) {
    const Lines lines = RekLines(
        Kapital, [] { funktionen::KapitalRek(0, 1000, 5); }, U',');
    EXPECT_EQ(lines.back(), "Ebene 1 liefert 1000");
}

// Hofstadter Q: the table's terms, and for n up to 10 the plain recursion's calls.

struct HofstadterCourse {
    const char* name;
    funktionen::Integer n;
    Lines lines;
};

class HofstadterCourses : public testing::TestWithParam<HofstadterCourse> {};

TEST_P(HofstadterCourses, ShowTheTableAndThePlainCalls) {
    EXPECT_EQ(RekLines(
                  Hofstadter, [] { funktionen::HofstadterQ(GetParam().n); }, U','),
              GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Course, HofstadterCourses,
    testing::Values(
        // The terms 1 1 2 3 3 4; each term below 6 is computed once, every other call repeats.
        HofstadterCourse{"Six",
                         6,
                         {"Q(1) = 1",
                          "Q(2) = 1",
                          "Q(3) = Q(3 − Q(2)) + Q(3 − Q(1)) = Q(2) + Q(2) = 1 + 1 = 2",
                          "Q(4) = Q(4 − Q(3)) + Q(4 − Q(2)) = Q(2) + Q(3) = 1 + 2 = 3",
                          "Q(5) = Q(5 − Q(4)) + Q(5 − Q(3)) = Q(2) + Q(3) = 1 + 2 = 3",
                          "Q(6) = Q(6 − Q(5)) + Q(6 − Q(4)) = Q(3) + Q(3) = 2 + 2 = 4",
                          "Aufrufe ohne Tabelle:",
                          "Q(6) = 4",
                          "  Q(5) = 3",
                          "    Q(4) = 3",
                          "      Q(3) = 2",
                          "        Q(2) = 1",
                          "        Q(2) = 1 (wiederholt)",
                          "        Q(1) = 1",
                          "        Q(2) = 1 (wiederholt)",
                          "      Q(2) = 1 (wiederholt)",
                          "      Q(2) = 1 (wiederholt)",
                          "      Q(3) = 2 (wiederholt)",
                          "    Q(2) = 1 (wiederholt)",
                          "    Q(3) = 2 (wiederholt)",
                          "    Q(3) = 2 (wiederholt)",
                          "  Q(3) = 2 (wiederholt)",
                          "  Q(4) = 3 (wiederholt)",
                          "  Q(3) = 2 (wiederholt)"}},
        HofstadterCourse{"Three",
                         3,
                         {"Q(1) = 1", "Q(2) = 1",
                          "Q(3) = Q(3 − Q(2)) + Q(3 − Q(1)) = Q(2) + Q(2) = 1 + 1 = 2",
                          "Aufrufe ohne Tabelle:", "Q(3) = 2", "  Q(2) = 1",
                          "  Q(2) = 1 (wiederholt)", "  Q(1) = 1", "  Q(2) = 1 (wiederholt)"}},
        HofstadterCourse{"Two", 2, {"Q(1) = 1", "Q(2) = 1", "Aufrufe ohne Tabelle:", "Q(2) = 1"}},
        HofstadterCourse{"Negative", -7, {"Q(-7) = 1", "Aufrufe ohne Tabelle:", "Q(-7) = 1"}},
        // Beyond 10 no call tree; beyond 20 terms the first and last ten.
        HofstadterCourse{"Thirty",
                         30,
                         {"Q(1) = 1",
                          "Q(2) = 1",
                          "Q(3) = Q(3 − Q(2)) + Q(3 − Q(1)) = Q(2) + Q(2) = 1 + 1 = 2",
                          "Q(4) = Q(4 − Q(3)) + Q(4 − Q(2)) = Q(2) + Q(3) = 1 + 2 = 3",
                          "Q(5) = Q(5 − Q(4)) + Q(5 − Q(3)) = Q(2) + Q(3) = 1 + 2 = 3",
                          "Q(6) = Q(6 − Q(5)) + Q(6 − Q(4)) = Q(3) + Q(3) = 2 + 2 = 4",
                          "Q(7) = Q(7 − Q(6)) + Q(7 − Q(5)) = Q(3) + Q(4) = 2 + 3 = 5",
                          "Q(8) = Q(8 − Q(7)) + Q(8 − Q(6)) = Q(3) + Q(4) = 2 + 3 = 5",
                          "Q(9) = Q(9 − Q(8)) + Q(9 − Q(7)) = Q(4) + Q(4) = 3 + 3 = 6",
                          "Q(10) = Q(10 − Q(9)) + Q(10 − Q(8)) = Q(4) + Q(5) = 3 + 3 = 6",
                          "… 10\u00a0Terme ausgelassen …",
                          "Q(21) = Q(21 − Q(20)) + Q(21 − Q(19)) = Q(9) + Q(10) = 6 + 6 = 12",
                          "Q(22) = Q(22 − Q(21)) + Q(22 − Q(20)) = Q(10) + Q(10) = 6 + 6 = 12",
                          "Q(23) = Q(23 − Q(22)) + Q(23 − Q(21)) = Q(11) + Q(11) = 6 + 6 = 12",
                          "Q(24) = Q(24 − Q(23)) + Q(24 − Q(22)) = Q(12) + Q(12) = 8 + 8 = 16",
                          "Q(25) = Q(25 − Q(24)) + Q(25 − Q(23)) = Q(9) + Q(13) = 6 + 8 = 14",
                          "Q(26) = Q(26 − Q(25)) + Q(26 − Q(24)) = Q(12) + Q(10) = 8 + 6 = 14",
                          "Q(27) = Q(27 − Q(26)) + Q(27 − Q(25)) = Q(13) + Q(13) = 8 + 8 = 16",
                          "Q(28) = Q(28 − Q(27)) + Q(28 − Q(26)) = Q(12) + Q(14) = 8 + 8 = 16",
                          "Q(29) = Q(29 − Q(28)) + Q(29 − Q(27)) = Q(13) + Q(13) = 8 + 8 = 16",
                          "Q(30) = Q(30 − Q(29)) + Q(30 − Q(28)) = Q(14) + Q(14) = 8 + 8 = 16"}}),
    RowName());

TEST(HofstadterCourse, CallTreeStopsAtTen) {
    const Lines ten = RekLines(
        Hofstadter, [] { funktionen::HofstadterQ(10); }, U',');
    EXPECT_THAT(ten, testing::Contains("Aufrufe ohne Tabelle:"));
    EXPECT_EQ(ten.size(), 44u);
    EXPECT_THAT(RekLines(
                    Hofstadter, [] { funktionen::HofstadterQ(11); }, U','),
                testing::Not(testing::Contains("Aufrufe ohne Tabelle:")));
}

// Ten million levels or steps: the first and the last ten, the count left out between.

TEST(CourseHeadAndTail, TenMillionLevelsDownAndBack) {
    Lines lines;
    RunOnComputationStack([&] {
        lines = RekLines(
            Kapital, [] { funktionen::KapitalRek(9'999'999, 1, 0); }, U',');
    });
    ASSERT_EQ(lines.size(), 43u);
    EXPECT_EQ(lines[0], "Ebene 1: KapitalRek(9999999; 1; 0)");
    EXPECT_EQ(lines[9], "Ebene 10: KapitalRek(9999990; 1; 0)");
    EXPECT_EQ(lines[10], "… 9\u202f999\u202f980\u00a0Ebenen ausgelassen …");
    EXPECT_EQ(lines[11], "Ebene 9\u202f999\u202f991: KapitalRek(9; 1; 0)");
    EXPECT_EQ(lines[20], "Ebene 10\u202f000\u202f000: KapitalRek(0; 1; 0) – Basisfall, liefert 1");
    EXPECT_EQ(lines[21], "Ebene 10\u202f000\u202f000 liefert 1");
    EXPECT_EQ(lines[30], "Ebene 9\u202f999\u202f991 liefert 1");
    EXPECT_EQ(lines[31], "… 9\u202f999\u202f980\u00a0Ebenen ausgelassen …");
    EXPECT_EQ(lines[32], "Ebene 10 liefert 1");
    EXPECT_EQ(lines[41], "Ebene 1 liefert 1");
    EXPECT_TRUE(
        std::regex_match(lines[42], std::regex("Stapel: ≈\u00a0[1-9][0-9]*\u00a0B je Ebene, "
                                               "[1-9][0-9,]*\u00a0(MB|GB) bei "
                                               "10\u202f000\u202f000\u00a0Ebenen")))
        << lines[42];
}

TEST(CourseHeadAndTail, TenMillionSteps) {
    const Text s(std::string(10'000'000, 'a'));
    const Lines lines = IterLines(
        Palindrom, [&] { funktionen::PalindromIter(s); }, U',');
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[10], "Schritt 10: i = 9999991; r = „aaaaaaaaaa“");
    EXPECT_EQ(lines[11], "… 9\u202f999\u202f980\u00a0Schritte ausgelassen …");
    EXPECT_EQ(lines[12], "Schritt 9\u202f999\u202f991: i = 10; r = „aaaaaaaaaaaaaaaaaaaa…“ "
                         "(9\u202f999\u202f991\u00a0Zeichen)");
    EXPECT_EQ(lines[21], "Schritt 10\u202f000\u202f000: i = 1; r = „aaaaaaaaaaaaaaaaaaaa…“ "
                         "(10\u202f000\u202f000\u00a0Zeichen)");
}

// Twenty-one steps still show all: leaving out one would save nothing. Twenty-two leave two out.
TEST(CourseHeadAndTail, BeginsAboveTwentyOne) {
    const Lines all = IterLines(
        Kapital, [] { funktionen::KapitalIter(21, 1, 0.5); }, U',');
    ASSERT_EQ(all.size(), 22u);
    EXPECT_TRUE(all[11].starts_with("Schritt 11: K = ")) << all[11];
    const Lines lines = IterLines(
        Kapital, [] { funktionen::KapitalIter(22, 1, 0.5); }, U',');
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[11], "… 2\u00a0Schritte ausgelassen …");
    EXPECT_TRUE(lines[12].starts_with("Schritt 13: K = ")) << lines[12];
}

// Recording changes no result and no count.

struct Routine {
    const char* name;
    std::function<void()> run;
};

class RecordedRoutines : public testing::TestWithParam<Routine> {};

Tally CountedBy(const std::function<void()>& routine, bool recorded) {
    Record course;
    Tally tally;
    const course::ThreadObservers watch({.tally = &tally, .record = recorded ? &course : nullptr});
    routine();
    return tally;
}

TEST_P(RecordedRoutines, CountAsCountedOnly) {
    const Tally recorded = CountedBy(GetParam().run, true);
    const Tally counted = CountedBy(GetParam().run, false);
    EXPECT_EQ(recorded.calls, counted.calls);
    EXPECT_EQ(recorded.levels, counted.levels);
    EXPECT_EQ(recorded.steps, counted.steps);
    EXPECT_EQ(recorded.extra, counted.extra);
}

INSTANTIATE_TEST_SUITE_P(
    Course, RecordedRoutines,
    testing::Values(Routine{"HofstadterQ", [] { funktionen::HofstadterQ(30); }},
                    Routine{"KapitalRek", [] { funktionen::KapitalRek(1000, 1000, 0.001); }},
                    Routine{"KapitalIter", [] { funktionen::KapitalIter(1000, 1000, 0.001); }},
                    Routine{"GgtRek", [] { funktionen::GgtRek(1836311903, 1134903170); }},
                    Routine{"GgtIter", [] { funktionen::GgtIter(1836311903, 1134903170); }},
                    Routine{"PalindromRek",
                            [] {
                                funktionen::PalindromRek(Text("abcdefghijklmnopqrstuvwxyz"),
                                                         Text());
                            }},
                    Routine{"PalindromIter",
                            [] { funktionen::PalindromIter(Text("abcdefghijklmnopqrstuvwxyz")); }}),
    RowName());

TEST(RecordedRoutine, GivesTheSameResults) {
    const auto recorded = [](const auto& routine) {
        decltype(routine()) result{};
        testsupport::RecordedBy([&] { result = routine(); });
        return result;
    };
    EXPECT_EQ(recorded([] { return funktionen::HofstadterQ(1000); }),
              funktionen::HofstadterQ(1000));
    EXPECT_EQ(recorded([] { return funktionen::KapitalRek(100, 1000, 5); }),
              funktionen::KapitalIter(100, 1000, 5));
    EXPECT_EQ(recorded([] { return funktionen::GgtRek(-4, 6); }), 2);
    EXPECT_EQ(recorded([] { return funktionen::PalindromRek(Text("abc"), Text()); }),
              Text("abccba"));
}

// Nothing recorded: a watcher that only counts, or none.
TEST(RecordedRoutine, OnlyWhenAsked) {
    Record course;
    EXPECT_TRUE(Ggt.recursive.course(course, U',').lines.empty());
    Tally tally;
    {
        const course::ThreadObservers watch({.tally = &tally});
        funktionen::GgtRek(12, 18);
    }
    funktionen::GgtRek(12, 18);
    EXPECT_EQ(course.Count(), 0);
}

// A new computation's course replaces the last one in the same Course.
TEST(RecordedRoutine, ReplacesTheLastCourse) {
    Record course;
    const course::ThreadObservers watch({.record = &course});
    funktionen::KapitalRek(30, 1000, 5);
    funktionen::GgtIter(12, 18);
    EXPECT_EQ(Ggt.Of(Way::Iterative).course(course, U',').lines,
              (Lines{"GgtIter(12; 18)", "Schritt 1: a = 6; b = 12", "Schritt 2: a = 0; b = 6"}));
}

// Every exercise's course begins with its own routine's name, both ways.
struct FirstLine {
    const char* name;
    const Exercise* exercise;
    Way way;
    std::function<void()> run;
};

class CourseBeginning : public testing::TestWithParam<FirstLine> {};

TEST_P(CourseBeginning, NamesItsRoutine) {
    const FirstLine& row = GetParam();
    const Lines lines = testsupport::LinesOf(*row.exercise, row.way, row.run, U',');
    ASSERT_FALSE(lines.empty());
    const std::string routine(row.exercise->Of(row.way).routine);
    const std::string first = lines.front();
    // A recursion's first level, a loop's call, Hofstadter's first term.
    EXPECT_TRUE(first.starts_with(routine + "(") ||
                first.starts_with("Ebene 1: " + routine + "(") ||
                (routine == "HofstadterQ" && first.starts_with("Q(")))
        << first;
}

INSTANTIATE_TEST_SUITE_P(
    Course, CourseBeginning,
    testing::Values(
        FirstLine{"HofstadterQ", &Hofstadter, Way::Recursive, [] { funktionen::HofstadterQ(5); }},
        FirstLine{"KapitalRek", &Kapital, Way::Recursive, [] { funktionen::KapitalRek(2, 1, 5); }},
        FirstLine{"KapitalIter", &Kapital, Way::Iterative,
                  [] { funktionen::KapitalIter(2, 1, 5); }},
        FirstLine{"GgtRek", &Ggt, Way::Recursive, [] { funktionen::GgtRek(12, 18); }},
        FirstLine{"GgtIter", &Ggt, Way::Iterative, [] { funktionen::GgtIter(12, 18); }},
        FirstLine{"PalindromRek", &Palindrom, Way::Recursive,
                  [] { funktionen::PalindromRek(Text("ab"), Text()); }},
        FirstLine{"PalindromIter", &Palindrom, Way::Iterative,
                  [] { funktionen::PalindromIter(Text("ab")); }}),
    RowName());

} // namespace
