#include "funktionen/Kapital.h"

#include "course/Hooks.h"
#include "funktionen/CourseText.h"
#include "funktionen/Dice.h"
#include "funktionen/growth/Sizes.h"
#include "platform/core/convert.h"

#include <algorithm>
#include <array>

namespace funktionen {

using course::Record;
using course::RunWithHooks;
using course::Shape;

Real KapitalRek(Integer n, Real K0, Real p) {
    return RunWithHooks<Shape::Levels>(
        std::int64_t{std::max(n, 0)} + 1,
        [&](Record& course) {
            course.Start({.numbers = {n}, .reals = {K0, p}});
        },
        [&](auto& w) { return KapitalRek(n, K0, p, w); });
}

Real KapitalIter(Integer n, Real K0, Real p) {
    return RunWithHooks<Shape::Steps>(
        std::max(n, 0),
        [&](Record& course) {
            course.Start({.numbers = {n}, .reals = {K0, p}});
        },
        [&](auto& w) { return KapitalIter(n, K0, p, w); });
}

namespace {

constexpr std::array<FieldRead, 3> Reads{
    {{'A', Reading::AsReal}, {'B', Reading::AsReal}, {'C', Reading::AsInteger}}};

constexpr auto RekProgram =
    Function("KapitalRek", "n, K0, p", RecursionTags,                          //
             If("n ≤ 0", Then(Give("K0").Runs(Tag::Base))),                    //
             Set("K", "KapitalRek(n − 1, K0, p)").Recursive().Runs(Tag::Call), //
             Give("K · p / 100 + K").Runs(Tag::Return));

constexpr auto IterProgram =
    Function("KapitalIter", "n, K0, p", LoopTags,                                 //
             Set("K", "K0").Runs(Tag::Start),                                     //
             For("Jahr := 1 bis n", Set("K", "K · p / 100 + K").Runs(Tag::Step)), //
             Give("K"));

// KapitalRek's arguments: the years a level has left, the capital and the rate of the first call.
NamedValues Arguments(const NumberText& numbers, const Record& course) {
    const std::string K0 = numbers.Real(course.First().reals[0]);
    const std::string p = numbers.Real(course.First().reals[1]);
    return {{"n", [](std::int64_t,
                     const Record::Entry& level) { return NumberText::Whole(level.numbers[0]); }},
            {"K0", [K0](std::int64_t, const Record::Entry&) { return K0; }},
            {"p", [p](std::int64_t, const Record::Entry&) { return p; }}};
}

CourseSteps RekCourse(const Record& course, char32_t separator) {
    const NumberText numbers(separator);
    const std::string p = numbers.Real(course.First().reals[1]);
    return RecursionCourse(
        course, numbers,
        {.routine = RekProgram,
         .arguments = Arguments(numbers, course),
         .returned = [&](std::int64_t,
                         const Record::Entry& level) { return numbers.Real(level.real); },
         .step = [&](std::int64_t,
                     const std::string& K) { return K + " · " + p + " / 100 + " + K; },
         .tail = false,
         // Level L returns K after Count() − L years: what step Count() − L of the loop computes.
         .pace = [&course](std::int64_t level, bool) -> std::optional<std::array<std::int64_t, 2>> {
             return std::array<std::int64_t, 2>{course.Count() - level, 0};
         },
         .paceBack = true});
}

CourseSteps IterCourse(const Record& course, char32_t separator) {
    const NumberText numbers(separator);
    const std::string K0 = numbers.Real(course.First().reals[0]);
    return LoopCourse(
        course, numbers,
        {.routine = IterProgram,
         .arguments = ArgumentsText(Arguments(numbers, course), 1, FirstEntry(course), numbers),
         .start = "Jahr = 0  K = " + K0,
         .variables = {{"Jahr",
                        [](std::int64_t year, const Record::Entry&) {
                            return NumberText::Whole(year);
                        },
                        false},
                       {"K", [&](std::int64_t,
                                 const Record::Entry& step) { return numbers.Real(step.real); }}},
         .pace = [](std::int64_t year) {
             return std::array<std::int64_t, 2>{year, 0};
         }});
}

std::int64_t Years(const Inputs& inputs) {
    return std::max(inputs.integers[0], 0);
}

// A capital in fifties, a whole rate and a few years.
std::vector<std::string> NewTask(std::uint64_t seed, char32_t separator) {
    Dice dice(seed);
    const auto capital = static_cast<Real>(50 * dice.Between(2, 100));
    const auto rate = static_cast<Real>(dice.Between(1, 10));
    return {platform::FloatToStr(capital, separator), platform::FloatToStr(rate, separator),
            platform::IntToStr(static_cast<Integer>(dice.Between(3, 8)))};
}

} // namespace

const Exercise KapitalExercise{
    .name = "Kapital",
    .button = "Button2",
    .reads = Reads,
    .recursive = {.routine = "KapitalRek",
                  .compute = [](const Inputs& in) -> Value {
                      return KapitalRek(in.integers[0], in.reals[0], in.reals[1]);
                  },
                  // Down the levels, then back up.
                  .totalSteps = [](const Inputs& in) { return 2 * (Years(in) + 1); },
                  .cost = RecursionCost,
                  .course = RekCourse,
                  .program = RekProgram},
    .iterative = Twin{.routine = "KapitalIter",
                      .compute = [](const Inputs& in) -> Value {
                          return KapitalIter(in.integers[0], in.reals[0], in.reals[1]);
                      },
                      .totalSteps = Years,
                      .cost = LoopCost,
                      .course = IterCourse,
                      .program = IterProgram},
    // The years, with the capital and the rate as given.
    .growth = {.sizeName = "C",
               .size = [](const Inputs& in) { return std::max<std::int64_t>(Years(in), 1); },
               .sizes = SeriesSizes,
               .at = WithFirstInteger,
               .callsWithoutTable = false,
               .reason = "jedes Jahr ist eine Ebene mehr, ein Aufruf und ein Schritt",
               .reasonWithoutTable = ""},
    .newTask = NewTask,
};

} // namespace funktionen
