#include "funktionen.h"
#include "funktionen/CourseSteps.h"
#include "funktionen/Pace.h"

#include "BigStack.h"
#include "NamedRows.h"
#include "Twins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::PrintTo;
using testsupport::RowName;

using funktionen::CourseEvent;
using funktionen::CourseSteps;
using funktionen::Exercise;
using funktionen::StackBox;
using funktionen::Text;
using funktionen::Way;
using Role = StackBox::Role;

// A box as the test reads it: its role, its call and its value; the frame depends on the
// compiler.
struct Box {
    Role role;
    std::string call;
    std::string value;
    // EXPECT_EQ on two vectors of boxes compares them element by element through this operator, so
    // the order of the boxes counts as well as their contents.
    friend bool operator==(const Box&, const Box&) = default;
    // GoogleTest finds this by argument-dependent lookup when a comparison fails and then prints
    // readable boxes. The role appears as its number in the enumeration.
    friend void PrintTo(const Box& box, std::ostream* out) {
        *out << static_cast<int>(box.role) << " " << box.call << " | " << box.value;
    }
};

// Keeps the order of the event's stack, oldest call first, so back() of the result is the newest
// level and index 7 is level 8.
std::vector<Box> Boxes(const CourseEvent& event) {
    std::vector<Box> boxes;
    for (const StackBox& box : event.stack)
        boxes.push_back({box.role, box.call, box.value});
    return boxes;
}

// The line of the listing that shows the statement an event executes, from 1; 0 for none.
std::size_t ListedLine(const CourseSteps& steps, const CourseEvent& event) {
    const std::size_t part = steps.routine.Find(event.part);
    return part < steps.routine.parts.size() ? funktionen::ListingOf(steps.routine).lineOf[part]
                                             : 0;
}

// One event of a twin's course: the stack's boxes, the listing's line of its statement, the
// twin's event that keeps pace with it.
struct EventRow {
    const char* name;
    const Exercise* exercise;
    Way way;
    std::function<void()> run;
    std::function<void()> twin; // the other way with the same inputs, or none
    std::size_t event;
    std::vector<Box> boxes;
    std::size_t listedLine;
    std::optional<std::size_t> partner;
};

class CourseEvents : public testing::TestWithParam<EventRow> {};

TEST_P(CourseEvents, GiveTheStackTheLineAndThePartner) {
    const EventRow& row = GetParam();
    CourseSteps steps;
    CourseSteps twin;
    RunOnComputationStack([&] {
        steps = testsupport::StepsOf(*row.exercise, row.way, row.run, U',');
        if (row.twin)
            twin = testsupport::StepsOf(*row.exercise,
                                        row.way == Way::Recursive ? Way::Iterative : Way::Recursive,
                                        row.twin, U',');
    });
    ASSERT_LT(row.event, steps.events.size());
    const CourseEvent& event = steps.events[row.event];
    EXPECT_EQ(Boxes(event), row.boxes);
    EXPECT_EQ(ListedLine(steps, event), row.listedLine);
    EXPECT_EQ(steps.lines[event.line].empty(), false);
    std::optional<std::size_t> partner;
    if (row.twin) {
        const funktionen::Pace pace = row.way == Way::Recursive ? funktionen::PaceOf(steps, twin)
                                                                : funktionen::PaceOf(twin, steps);
        partner = row.way == Way::Recursive ? pace.loopOf[row.event] : pace.recursionOf[row.event];
    }
    EXPECT_EQ(partner, row.partner);
}

// Only the addresses are stored, so the rows, which are built before main runs, can hold them
// without reading the exercises.
const Exercise* const Kapital = &funktionen::KapitalExercise;
const Exercise* const Ggt = &funktionen::GgtExercise;
const Exercise* const Palindrom = &funktionen::PalindromExercise;

// Ten years make eleven levels, n = 10 down to n = 0. The indices, boxes and descriptions expected
// below depend on these inputs, and the loop must be given the same ones to keep pace.
void KapitalRek() {
    funktionen::KapitalRek(10, 1000, 5);
}
void KapitalIter() {
    funktionen::KapitalIter(10, 1000, 5);
}
// Only n differs from level to level: level 3 has n = 8 and reads "KapitalRek  n = 8  K0 = 1000  p
// = 5". The two blanks between the parts belong to the expected text.
std::string KapitalBox(int n) {
    return "KapitalRek  n = " + std::to_string(n) + "  K0 = 1000  p = 5";
}

INSTANTIATE_TEST_SUITE_P(
    Course, CourseEvents,
    testing::Values(
        // Down to level 3 of 11: three boxes, the newest last; no step of the loop goes there.
        EventRow{"KapitalDown",
                 Kapital,
                 Way::Recursive,
                 KapitalRek,
                 KapitalIter,
                 2,
                 {{Role::Level, KapitalBox(10), ""},
                  {Role::Level, KapitalBox(9), ""},
                  {Role::Level, KapitalBox(8), ""}},
                 3,
                 std::nullopt},
        EventRow{"KapitalLoopYearThree",
                 Kapital,
                 Way::Iterative,
                 KapitalIter,
                 KapitalRek,
                 3,
                 {{Role::Loop, "KapitalIter  Jahr = 3  K = 1157,625", ""}},
                 4,
                 14},
        // The recursion first swaps 12, 18; then the loop holds its pairs the other way round.
        EventRow{"GgtSwap",
                 Ggt,
                 Way::Recursive,
                 [] { funktionen::GgtRek(12, 18); },
                 [] { funktionen::GgtIter(12, 18); },
                 0,
                 {{Role::Level, "GgtRek  a = 12  b = 18", ""}},
                 6,
                 std::nullopt},
        EventRow{"GgtBase",
                 Ggt,
                 Way::Recursive,
                 [] { funktionen::GgtRek(12, 18); },
                 [] { funktionen::GgtIter(12, 18); },
                 3,
                 {{Role::Level, "GgtRek  a = 12  b = 18", ""},
                  {Role::Level, "GgtRek  a = 18  b = 12", ""},
                  {Role::Level, "GgtRek  a = 12  b = 6", ""},
                  {Role::Base, "GgtRek  a = 6  b = 0", "Basisfall, liefert 6"}},
                 3,
                 2},
        // -4, 6: the loop stops at once; only level 2's pair is its start.
        EventRow{"GgtNegativeParts",
                 Ggt,
                 Way::Recursive,
                 [] { funktionen::GgtRek(-4, 6); },
                 [] { funktionen::GgtIter(-4, 6); },
                 2,
                 {{Role::Level, "GgtRek  a = -4  b = 6", ""},
                  {Role::Level, "GgtRek  a = 6  b = -4", ""},
                  {Role::Level, "GgtRek  a = -4  b = 2", ""}},
                 6,
                 std::nullopt},
        EventRow{"GgtNegativeLoop",
                 Ggt,
                 Way::Iterative,
                 [] { funktionen::GgtIter(-4, 6); },
                 [] { funktionen::GgtRek(-4, 6); },
                 0,
                 {{Role::Loop, "GgtIter  a = -4  b = 6", ""}},
                 2,
                 1},
        // Level k + 1 has appended what step k has.
        EventRow{"PalindromLevelTwo",
                 Palindrom,
                 Way::Recursive,
                 [] { funktionen::PalindromRek(Text("abc"), Text()); },
                 [] { funktionen::PalindromIter(Text("abc")); },
                 1,
                 {{Role::Level, "PalindromRek  s = „abc“  acc = „“  d = 3", ""},
                  {Role::Level, "PalindromRek  s = „abc“  acc = „c“  d = 2", ""}},
                 6,
                 1},
        EventRow{
            "PalindromReturns",
            Palindrom,
            Way::Recursive,
            [] { funktionen::PalindromRek(Text("abc"), Text()); },
            [] { funktionen::PalindromIter(Text("abc")); },
            6,
            {{Role::Receiving, "PalindromRek  s = „abc“  acc = „“  d = 3",
              "erhält „abccba“, liefert es weiter"},
             {Role::Returning, "PalindromRek  s = „abc“  acc = „c“  d = 2", "liefert „abccba“"}},
            6,
            std::nullopt},
        EventRow{"PalindromEmpty",
                 Palindrom,
                 Way::Recursive,
                 [] { funktionen::PalindromRek(Text(), Text()); },
                 [] { funktionen::PalindromIter(Text()); },
                 0,
                 {{Role::Base, "PalindromRek  s = „“  acc = „“  d = 0", "Basisfall, liefert „“"}},
                 4,
                 0},
        // Ten million levels: the omitted ones are one box between the first and the last ten.
        EventRow{"KapitalTenMillionLevels",
                 Kapital,
                 Way::Recursive,
                 [] { funktionen::KapitalRek(9'999'999, 1, 0); },
                 nullptr,
                 10,
                 {{Role::Level, "KapitalRek  n = 9999999  K0 = 1  p = 0", ""},
                  {Role::Level, "KapitalRek  n = 9999998  K0 = 1  p = 0", ""},
                  {Role::Level, "KapitalRek  n = 9999997  K0 = 1  p = 0", ""},
                  {Role::Level, "KapitalRek  n = 9999996  K0 = 1  p = 0", ""},
                  {Role::Level, "KapitalRek  n = 9999995  K0 = 1  p = 0", ""},
                  {Role::Level, "KapitalRek  n = 9999994  K0 = 1  p = 0", ""},
                  {Role::Level, "KapitalRek  n = 9999993  K0 = 1  p = 0", ""},
                  {Role::Level, "KapitalRek  n = 9999992  K0 = 1  p = 0", ""},
                  {Role::Level, "KapitalRek  n = 9999991  K0 = 1  p = 0", ""},
                  {Role::Level, "KapitalRek  n = 9999990  K0 = 1  p = 0", ""},
                  {Role::Omitted, "… 9\u202f999\u202f980\u00a0Ebenen …", ""}},
                 3,
                 std::nullopt}),
    RowName());

// Events with too many boxes to list: the base case's and the way back's. Level 9 hands 1102,5 to
// level 8, which makes its step with it, as year 2 of the loop does.
TEST(CourseEvents, KapitalBaseAndWayBackBoxes) {
    const CourseSteps steps = testsupport::StepsOf(*Kapital, Way::Recursive, KapitalRek, U',');
    const CourseSteps loop = testsupport::StepsOf(*Kapital, Way::Iterative, KapitalIter, U',');
    const CourseEvent& base = steps.events[10];
    EXPECT_EQ(ListedLine(steps, base), 2u);
    ASSERT_EQ(base.stack.size(), 11u);
    EXPECT_EQ(base.stack.back().role, Role::Base);
    EXPECT_EQ(base.stack.back().value, "Basisfall, liefert 1000");
    const CourseEvent& back = steps.events[13];
    EXPECT_EQ(ListedLine(steps, back), 4u);
    EXPECT_EQ(funktionen::PaceOf(steps, loop).loopOf[13], 2u);
    ASSERT_EQ(back.stack.size(), 9u);
    EXPECT_EQ(Boxes(back).back(), (Box{Role::Returning, KapitalBox(2), "liefert 1102,5"}));
    EXPECT_EQ(Boxes(back)[7], (Box{Role::Receiving, KapitalBox(3),
                                   "erhält 1102,5, liefert 1102,5 · 5 / 100 + 1102,5 = 1157,625"}));
    EXPECT_EQ(back.description,
              "Schritt 14 von 22: Ebene 9 liefert 1102,5 an Ebene 8; 9\u00a0Ebenen auf dem Stapel");
    EXPECT_FALSE(back.stack.front().frame.empty());
}

// Hofstadter Q: each term reads two known ones; up to ten, the plain recursion's calls follow.
TEST(CourseEvents, HofstadterTableAndCallTree) {
    const CourseSteps steps = testsupport::StepsOf(
        funktionen::HofstadterQExercise, Way::Recursive, [] { funktionen::HofstadterQ(6); }, U',');
    // Q(6) = Q(6 − Q(5)) + Q(6 − Q(4)) = Q(3) + Q(3).
    const CourseEvent& six = steps.events[5];
    EXPECT_EQ(six.kind, CourseEvent::Kind::Term);
    ASSERT_EQ(six.table.size(), 6u);
    EXPECT_EQ(six.table[2].role, funktionen::TableCell::Role::Read);
    EXPECT_EQ(six.table[2].k, 3);
    EXPECT_EQ(six.table[5].role, funktionen::TableCell::Role::Current);
    EXPECT_EQ(six.table[5].value, "4");
    EXPECT_EQ(steps.callTree.size(), 17u);
    EXPECT_FALSE(steps.callTree[4].repeated);
    EXPECT_TRUE(steps.callTree[5].repeated);
    EXPECT_EQ(steps.events.back().kind, CourseEvent::Kind::TreeCall);
    EXPECT_EQ(steps.events.back().treeNode, 16u);
    EXPECT_EQ(steps.tableCalls, 21);
    EXPECT_EQ(steps.treeCalls, testsupport::CountedBy([] { funktionen::HofstadterQ(6); }).extra);
    // Q(3) = Q(3 − Q(2)) + Q(3 − Q(1)) reads Q(2) for both summands.
    const CourseEvent& three = steps.events[2];
    ASSERT_EQ(three.table.size(), 3u);
    EXPECT_TRUE(three.table[1].twice);
    EXPECT_TRUE(six.table[2].twice);
    // Q(5) = Q(2) + Q(3).
    for (const funktionen::TableCell& cell : steps.events[4].table)
        EXPECT_FALSE(cell.twice) << cell.k;
    EXPECT_EQ(six.tableSize, 6);
    // Beside the call tree, the whole table.
    EXPECT_EQ(steps.events.back().table.size(), 6u);
    EXPECT_EQ(steps.events.back().tableSize, 6);
}

// Each call of the tree executes a statement of the plain recursion, shown beside the tree: the
// base case below 3, else the recursive one; a term of the table executes none of it.
TEST(CourseEvents, HofstadterTreeCallsExecuteThePlainRecursion) {
    const CourseSteps steps = testsupport::StepsOf(
        funktionen::HofstadterQExercise, Way::Recursive, [] { funktionen::HofstadterQ(6); }, U',');
    const funktionen::Listing listing = funktionen::ListingOf(steps.treeRoutine);
    ASSERT_EQ(listing.lines.size(), 4u);
    EXPECT_EQ(listing.lines[1], "  wenn n < 3 dann liefere 1");
    for (const CourseEvent& event : steps.events) {
        const std::size_t part = steps.treeRoutine.Find(event.part);
        if (!event.treeNode) {
            EXPECT_GE(part, steps.treeRoutine.parts.size());
            continue;
        }
        ASSERT_LT(part, steps.treeRoutine.parts.size());
        EXPECT_EQ(listing.lineOf[part], steps.callTree[*event.treeNode].k < 3 ? 2u : 3u)
            << event.description;
    }
}

// Far beyond what a course keeps, each event says how far the table reaches; the omitted terms'
// event shows the kept head.
TEST(CourseEvents, HofstadterTableExtent) {
    CourseSteps steps;
    RunOnComputationStack([&] {
        steps = testsupport::StepsOf(
            funktionen::HofstadterQExercise, Way::Recursive,
            [] { funktionen::HofstadterQ(1'000'000); }, U',');
    });
    const auto omitted = std::find_if(steps.events.begin(), steps.events.end(), [](const auto& e) {
        return e.kind == CourseEvent::Kind::Omitted;
    });
    ASSERT_NE(omitted, steps.events.end());
    ASSERT_FALSE(omitted->table.empty());
    EXPECT_GT(omitted->tableSize, omitted->table.back().k);
    const CourseEvent& after = *(omitted + 1);
    EXPECT_EQ(after.tableSize, omitted->tableSize + 1);
    EXPECT_EQ(steps.events.back().tableSize, 1'000'000);
    EXPECT_EQ(steps.events.back().table.back().k, 1'000'000);
}

// The stack as drawn: deeper levels lie lower in memory; a tail recursion that shares one frame
// says why; Palindrom's levels, of the same form, say why they keep theirs.
TEST(CourseEvents, FramesSaidAsDrawn) {
    CourseSteps kapital;
    CourseSteps ggt;
    CourseSteps palindrom;
    RunOnComputationStack([&] {
        kapital = testsupport::StepsOf(
            funktionen::KapitalExercise, Way::Recursive, [] { funktionen::KapitalRek(3, 1000, 5); },
            U',');
        ggt = testsupport::StepsOf(
            funktionen::GgtExercise, Way::Recursive, [] { funktionen::GgtRek(12, 18); }, U',');
        palindrom = testsupport::StepsOf(
            funktionen::PalindromExercise, Way::Recursive,
            [] { funktionen::PalindromRek(Text("abc"), Text()); }, U',');
    });
    const std::string& frame = kapital.events[2].stack.back().frame;
    if (frame.find("Rahmen") == std::string::npos) {
        EXPECT_NE(frame.find(" tiefer im Speicher als Ebene 1"), std::string::npos) << frame;
    }
    // A build that keeps a frame per level has nothing to explain.
    if (!ggt.stackNote.empty()) {
        EXPECT_EQ(ggt.stackNote, "Endrekursion: 4\u00a0Ebenen, ein gemeinsamer Rahmen: der "
                                 "Compiler hat den Endaufruf in einen Sprung übersetzt");
    }
    EXPECT_NE(palindrom.stackNote.find("Jede Ebene hat ihren eigenen Rahmen"), std::string::npos);
}

// ggT where the loop's first test ends it otherwise than the recursion: the pace line says
// where and why the twins part, and only events of the same values are paired.
struct GgtPaceRow {
    const char* name;
    platform::Integer a;
    platform::Integer b;
    std::string line;
    std::vector<std::pair<std::size_t, std::size_t>> pairs; // recursion's event, loop's event
};

class GgtPace : public testing::TestWithParam<GgtPaceRow> {};

TEST_P(GgtPace, SaysWhereAndWhyTheTwinsPart) {
    const GgtPaceRow& row = GetParam();
    CourseSteps recursion;
    CourseSteps loop;
    RunOnComputationStack([&] {
        recursion = testsupport::StepsOf(
            *Ggt, Way::Recursive, [&] { funktionen::GgtRek(row.a, row.b); }, U',');
        loop = testsupport::StepsOf(
            *Ggt, Way::Iterative, [&] { funktionen::GgtIter(row.a, row.b); }, U',');
    });
    const funktionen::Pace pace = funktionen::PaceOf(recursion, loop);
    EXPECT_EQ(pace.line, row.line);
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t r = 0; r < pace.loopOf.size(); ++r)
        if (pace.loopOf[r])
            pairs.emplace_back(r, *pace.loopOf[r]);
    EXPECT_EQ(pairs, row.pairs);
}

const std::string Down = "Die Schleife geht den Hinweg der Rekursion";
const std::string ZeroA = Down + "; für a = 0 liefert die Schleife sofort 0, die Rekursion b: die "
                                 "Ergebnisse trennen sich sofort";
const std::string NegativeA = Down + "; für a < 0 läuft die Schleife nicht und liefert sofort b = "
                                     "0, die Rekursion für b = 0 sofort a: die Ergebnisse trennen "
                                     "sich sofort";

INSTANTIATE_TEST_SUITE_P(
    Course, GgtPace,
    testing::Values(
        GgtPaceRow{"ZeroFive", 0, 5, ZeroA, {}}, GgtPaceRow{"ZeroMinusSeven", 0, -7, ZeroA, {}},
        GgtPaceRow{"ZeroLeast", 0, std::numeric_limits<platform::Integer>::min(), ZeroA, {}},
        GgtPaceRow{"MinusSevenZero", -7, 0, NegativeA, {}},
        GgtPaceRow{"LeastZero", std::numeric_limits<platform::Integer>::min(), 0, NegativeA, {}},
        GgtPaceRow{"ZeroZero", 0, 0, Down, {{0, 0}}},
        GgtPaceRow{"MinusFourSix",
                   -4,
                   6,
                   Down + "; ab „Ebene 3: GgtRek(-4; 2)“ hat die Schleife keinen Schritt mehr "
                          "dazu, die Ergebnisse trennen sich",
                   {{1, 0}}}),
    RowName());

} // namespace
