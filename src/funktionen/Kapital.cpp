#include "funktionen/Kapital.h"

#include "course/Hooks.h"
#include "funktionen/CourseText.h"
#include "funktionen/Dice.h"
#include "funktionen/growth/Sizes.h"
#include "platform/core/NumberStyle.h"
#include "platform/core/convert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace funktionen {

using course::Record;
using course::RunWithHooks;
using course::Shape;
using platform::GroupedIntToStr;

Real KapitalRek(Integer n, Real K0, Real p) {
    const Real K = RunWithHooks<Shape::Levels>(
        std::int64_t{std::max(n, 0)} + 1,
        [&](Record& course) {
            course.Start({.numbers = {n}, .reals = {K0, p}});
        },
        [&](auto& w) { return KapitalRek(n, K0, p, w); });
    // A year that left the double range left K infinite, or past a change of sign not a
    // number at all.
    if (!std::isfinite(K) && std::isfinite(K0))
        throw platform::EOverflow();
    return K;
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

// K as the course kept it: what level or step `index` returned or left, none where the course
// kept nothing; step 0 of the loop is K0.
std::optional<double> KeptK(const Record& course, std::int64_t index) {
    if (index == 0)
        return course.First().reals[0];
    if (index < 1 || index > course.Count())
        return std::nullopt;
    const Record::Entry* entry = course.At(index);
    return entry ? std::optional<double>(entry->real) : std::nullopt;
}

Question KQuestion(std::string text, double K, const NumberText& numbers) {
    return {.text = std::move(text), .form = AnswerForm::Real, .real = K, .shown = numbers.Real(K)};
}

void AddWrongK(Question& question, Mistake mistake, std::optional<double> K, std::string feedback) {
    if (K)
        AddWrong(question, {.mistake = mistake, .real = *K, .feedback = std::move(feedback)});
}

// What a level returns, with what each wrong model of the way back gives instead.
std::optional<Question> ReturnQuestion(const Record& course, const NumberText& numbers,
                                       std::int64_t level) {
    const std::int64_t deepest = course.Count();
    const auto K = [&](std::int64_t at) { return at >= 1 ? KeptK(course, at) : std::nullopt; };
    Question question = KQuestion("Was liefert " + LevelName(level) + "?", *K(level), numbers);
    AddWrongK(question, Mistake::WayBackForgotten, K(level + 1),
              "Das erhält " + LevelName(level) + " von " + LevelName(level + 1) +
                  ". Bevor sie es weitergibt, rechnet sie noch K · p / 100 + K.");
    if (level > 1)
        AddWrongK(question, Mistake::TooEarly, K(1),
                  "Das ist das Endergebnis; das liefert erst Ebene 1.");
    if (level < deepest)
        AddWrongK(question, Mistake::BaseEverywhere, course.First().reals[0],
                  "Das ist K0, der Wert des Basisfalls, und den liefert nur " + LevelName(deepest) +
                      ". Jede Ebene darüber rechnet noch ein Jahr Zinsen dazu.");
    AddWrongK(question, Mistake::OneLevelOff, K(level - 1),
              "Das liefert " + LevelName(level - 1) +
                  ", die Ebene darüber: sie rechnet auf den Wert von " + LevelName(level) +
                  " noch ein Jahr Zinsen.");
    return question;
}

// K after a step of the loop, with the steps before and after it as the wrong models.
std::optional<Question> StepQuestion(const Record& course, const NumberText& numbers,
                                     std::int64_t step) {
    const std::string after = "nach Schritt " + GroupedIntToStr(step);
    Question question =
        KQuestion("Welchen Wert hat K " + after + "?", *KeptK(course, step), numbers);
    AddWrongK(question, Mistake::OneStepOff, KeptK(course, step - 1),
              "Das ist K vor Schritt " + GroupedIntToStr(step) +
                  "; der Schritt rechnet noch K · p / 100 + K.");
    AddWrongK(question, Mistake::OneStepOff, KeptK(course, step + 1),
              "Das ist K nach Schritt " + GroupedIntToStr(step + 1) + ", einen Schritt zu weit.");
    AddWrongK(question, Mistake::TooEarly, KeptK(course, course.Count()),
              "Das ist K nach dem letzten Schritt, das Endergebnis.");
    return question;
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
         .askReturn = [&](std::int64_t level) { return ReturnQuestion(course, numbers, level); },
         .askCall = nullptr,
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
         .ask = [&](std::int64_t step) { return StepQuestion(course, numbers, step); },
         .pace =
             [](std::int64_t year) {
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
    .hint = "A: Kapital, B: Zinssatz in %, C: Jahre",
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
               .reason = "jedes Jahr ist eine Ebene mehr, ein Aufruf und ein Schritt",
               .extra = {},
               .worstCase = ""},
    .newTask = NewTask,
};

} // namespace funktionen
