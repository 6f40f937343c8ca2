#include "funktionen/Ggt.h"

#include "course/Hooks.h"
#include "funktionen/CourseText.h"
#include "funktionen/growth/Sizes.h"

#include <algorithm>
#include <array>
#include <limits>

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

constexpr std::array<std::string_view, 5> RekProgram{
    "funktion GgtRek(a, b)",          "  wenn b = 0 dann", "    liefere a", "  sonst",
    "    liefere GgtRek(b, a mod b)",
};

constexpr std::array<std::string_view, 7> IterProgram{
    "funktion GgtIter(a, b)",
    "  wenn a = 0 dann liefere 0",
    "  solange a > 0",
    "    r := b mod a",
    "    b := a",
    "    a := r",
    "  liefere b",
};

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
        {.routine = "GgtRek",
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
         .paceBack = false,
         .baseLine = 3,
         .callLine = 5,
         .returnLine = 5});
}

CourseSteps IterCourse(const Record& course, char32_t separator) {
    const NumberText numbers(separator);
    const Record::Entry first = FirstEntry(course);
    const std::int64_t a = course.First().numbers[0];
    const std::int64_t b = course.First().numbers[1];
    return LoopCourse(course, numbers,
                      {.call = "GgtIter(" + ArgumentsText(Pair(), 0, first, numbers) + ")",
                       .start = NamedText(Pair(), 0, first),
                       .variables = Pair(),
                       .startLine = 2,
                       .stepLine = 6,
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
               .callsWithoutTable = false},
};

} // namespace funktionen
