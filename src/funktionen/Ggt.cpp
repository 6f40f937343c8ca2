#include "funktionen/Ggt.h"

#include "course/Hooks.h"
#include "funktionen/CourseText.h"
#include "funktionen/Dice.h"
#include "funktionen/growth/Sizes.h"
#include "platform/core/convert.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace funktionen {

using course::Record;
using course::RunWithHooks;
using course::Shape;

namespace {

void Start(Record& course, Integer a, Integer b) {
    course.Start({.numbers = {a, b}});
}

} // namespace

Integer GgtRek(Integer a, Integer b) {
    return RunWithHooks<Shape::Levels>(
        0, [&](Record& course) { Start(course, a, b); }, [&](auto& w) { return GgtRek(a, b, w); });
}

Integer GgtIter(Integer a, Integer b) {
    return RunWithHooks<Shape::Steps>(
        0, [&](Record& course) { Start(course, a, b); }, [&](auto& w) { return GgtIter(a, b, w); });
}

namespace {

constexpr std::array<FieldRead, 2> Reads{{{'A', Reading::AsInteger}, {'B', Reading::AsInteger}}};

// A tail recursion: the call is its last statement, so it executes the way back too.
constexpr auto RekProgram =
    Function("GgtRek", "a, b", RecursionTags,             //
             If("b = 0", Then(Give("a").Runs(Tag::Base)), //
                Else(Give("GgtRek(b, a mod b)").Recursive().Runs(Tag::Call, Tag::Return))));

constexpr auto IterProgram = Function("GgtIter", "a, b", LoopTags,                   //
                                      If("a = 0", Then(Give("0"))).Runs(Tag::Start), //
                                      While("a > 0",                                 //
                                            Set("r", "b mod a"),                     //
                                            Set("b", "a"),                           //
                                            Set("a", "r").Runs(Tag::Step)),          //
                                      Give("b"));

// The pair a, b of a level's call or of a loop's step.
NamedValues Pair() {
    return {{"a", [](std::int64_t,
                     const Record::Entry& entry) { return NumberText::Whole(entry.numbers[0]); }},
            {"b", [](std::int64_t, const Record::Entry& entry) {
                 return NumberText::Whole(entry.numbers[1]);
             }}};
}

CourseSteps RekCourse(const Record& course, char32_t separator) {
    const NumberText numbers(separator);
    // Every level returns what the deepest returned.
    const std::string returned = course.Count() == 0
                                     ? std::string()
                                     : NumberText::Whole(course.At(course.Count())->returned);
    return RecursionCourse(
        course, numbers,
        {.routine = RekProgram,
         .arguments = Pair(),
         .returned = [&](std::int64_t, const Record::Entry&) { return returned; },
         .step = [](std::int64_t, const std::string&) { return std::string(); },
         .tail = true,
         // The loop holds the recursion's pair the other way round: its a, b after a step are a
         // level's b, a.
         .pace = [&course](std::int64_t level, bool) -> std::optional<std::array<std::int64_t, 2>> {
             const auto& pair = course.At(level)->numbers;
             return std::array<std::int64_t, 2>{pair[1], pair[0]};
         },
         .paceBack = false});
}

CourseSteps IterCourse(const Record& course, char32_t separator) {
    const NumberText numbers(separator);
    const Record::Entry first = FirstEntry(course);
    const std::int64_t a = course.First().numbers[0];
    const std::int64_t b = course.First().numbers[1];
    return LoopCourse(course, numbers,
                      {.routine = IterProgram,
                       .arguments = ArgumentsText(Pair(), 0, first, numbers),
                       .start = NamedText(Pair(), 0, first),
                       .variables = Pair(),
                       .pace = [&course, a, b](std::int64_t step) {
                           if (step == 0)
                               return std::array<std::int64_t, 2>{a, b};
                           const auto& pair = course.At(step)->numbers;
                           return std::array<std::int64_t, 2>{pair[0], pair[1]};
                       }});
}

std::int64_t NoSteps(const Inputs&) {
    return 0;
}

// The levels GgtRek(a, b) takes: one, and one more for each remainder until b is 0.
std::int64_t Levels(Integer a, Integer b) {
    std::int64_t levels = 1;
    for (; b != 0; ++levels)
        a = std::exchange(b, Remainder(a, b));
    return levels;
}

// Two numbers up to 200 that take 3 to 6 levels; one in four times one of them negative, where
// the remainder takes the sign of a.
std::vector<std::string> NewTask(std::uint64_t seed, char32_t) {
    Dice dice(seed);
    Integer a = 0;
    Integer b = 0;
    do {
        a = static_cast<Integer>(dice.Between(1, 200));
        b = static_cast<Integer>(dice.Between(1, 200));
    } while (Levels(a, b) < 3 || Levels(a, b) > 6);
    if (dice.OneIn(4))
        (dice.OneIn(2) ? a : b) *= -1;
    return {platform::IntToStr(a), platform::IntToStr(b)};
}

} // namespace

const Exercise GgtExercise{
    .name = "ggT (A,B)",
    .button = "Button3",
    .reads = Reads,
    .recursive = {.routine = "GgtRek",
                  .compute = [](const Inputs& in) -> Value {
                      return GgtRek(in.integers[0], in.integers[1]);
                  },
                  .totalSteps = NoSteps,
                  .cost = RecursionCost,
                  .course = RekCourse,
                  .program = RekProgram},
    .iterative = Twin{.routine = "GgtIter",
                      .compute = [](const Inputs& in) -> Value {
                          return GgtIter(in.integers[0], in.integers[1]);
                      },
                      .totalSteps = NoSteps,
                      .cost = LoopCost,
                      .course = IterCourse,
                      .program = IterProgram},
    // Euclid's worst case: consecutive Fibonacci numbers up to the larger of A and B.
    .growth = {.sizeName = "max(|A|, |B|)",
               .size =
                   [](const Inputs& in) {
                       const auto magnitude = [](Integer x) {
                           return x < 0 ? -std::int64_t{x} : x;
                       };
                       return std::clamp<std::int64_t>(
                           std::max(magnitude(in.integers[0]), magnitude(in.integers[1])), 1,
                           std::numeric_limits<Integer>::max());
                   },
               .sizes = FibonacciSizes,
               .at =
                   [](const Inputs& in, std::int64_t size) {
                       Inputs at = in;
                       const auto [a, b] = FibonacciPair(size);
                       at.integers = {a, b};
                       return at;
                   },
               .callsWithoutTable = false,
               .reason = "Euklids Schritte halbieren die Zahlen: nach zwei Schritten ist a "
                         "höchstens halb so groß",
               .reasonWithoutTable = ""},
    .newTask = NewTask,
};

} // namespace funktionen
