#include "funktionen/Ggt.h"

#include "course/Hooks.h"
#include "funktionen/CourseText.h"
#include "funktionen/Dice.h"
#include "funktionen/growth/Sizes.h"
#include "platform/core/NumberStyle.h"
#include "platform/core/convert.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace funktionen {

using course::Record;
using course::RunWithHooks;
using course::Shape;
using platform::GroupedIntToStr;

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

// A tail recursion: the call is its last statement, so it executes the way back too. The
// remainder is said as the machine takes it, which for a negative a is not school's.
constexpr auto RekProgram =
    Function("GgtRek", "a, b", RecursionTags,             //
             If("b = 0", Then(Give("a").Runs(Tag::Base)), //
                Else(Set("r", "a mod b (Rest von a durch b, mit dem Vorzeichen von a)"),
                     Give("GgtRek(b, r)").Recursive().Runs(Tag::Call, Tag::Return))));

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

// The remainders a school would take where the program's has the sign of a: the one of at least
// 0, and the one with the sign of b; those that differ from the program's.
std::vector<std::int64_t> SchoolRemainders(std::int64_t a, std::int64_t b) {
    std::vector<std::int64_t> remainders;
    if (b == 0)
        return remainders;
    const std::int64_t r = a % b;
    const std::int64_t magnitude = b < 0 ? -b : b;
    for (const std::int64_t school :
         {r < 0 ? r + magnitude : r, r != 0 && (r < 0) != (b < 0) ? r + b : r})
        if (school != r)
            remainders.push_back(school);
    return remainders;
}

std::string SignFeedback(const char* dividend, std::int64_t x, std::int64_t y) {
    return std::string("Hier hat der Rest das Vorzeichen von ") + dividend + ": " + ProseWhole(x) +
           " mod " + ProseWhole(y) + " = " +
           ProseWhole(Remainder(static_cast<Integer>(x), static_cast<Integer>(y))) + ".";
}

Question PairQuestion(std::string text, std::int64_t a, std::int64_t b, const NumberText& numbers) {
    return {.text = std::move(text),
            .form = AnswerForm::IntegerPair,
            .integers = {a, b},
            .shown = numbers.List({NumberText::Whole(a), NumberText::Whole(b)})};
}

void AddWrongPair(Question& question, Mistake mistake, std::int64_t a, std::int64_t b,
                  std::string feedback) {
    AddWrong(question, {.mistake = mistake, .integers = {a, b}, .feedback = std::move(feedback)});
}

// The arguments level − 1 calls level with: its b and its a mod b. The caller's own arguments,
// which some wrong models need, are gone where the course left it out.
std::optional<Question> CallQuestion(const Record& course, const NumberText& numbers,
                                     std::int64_t level) {
    const Record::Entry& called = *course.At(level);
    const std::int64_t b = called.numbers[0];
    const std::int64_t r = called.numbers[1];
    Question question = PairQuestion("Womit ruft " + LevelName(level - 1) + " auf?", b, r, numbers);
    AddWrongPair(question, Mistake::ArgumentOrder, r, b, "GgtRek ruft mit (b, a mod b) auf.");
    if (const Record::Entry* caller = course.At(level - 1)) {
        const std::int64_t a = caller->numbers[0];
        for (const std::int64_t school : SchoolRemainders(a, b))
            AddWrongPair(question, Mistake::RemainderSign, b, school, SignFeedback("a", a, b));
        AddWrongPair(question, Mistake::OneLevelOff, a, b,
                     "Damit wurde " + LevelName(level - 1) +
                         " selbst aufgerufen; sie ruft mit (b, a mod b) weiter.");
    }
    if (const Record::Entry* next = level < course.Count() ? course.At(level + 1) : nullptr)
        AddWrongPair(question, Mistake::OneLevelOff, next->numbers[0], next->numbers[1],
                     "Das ist schon der Aufruf von " + LevelName(level) + ", eine Ebene tiefer.");
    return question;
}

// What a level returns: what the deepest returns, handed on unchanged.
std::optional<Question> ReturnQuestion(const Record& course, std::int64_t level) {
    const std::int64_t g = course.At(course.Count())->returned;
    return Question{.text = "Was liefert " + LevelName(level) + "?",
                    .form = AnswerForm::Integer,
                    .integers = {g},
                    .shown = NumberText::Whole(g)};
}

// The pair a, b after a step of the loop: b the old a, a the remainder of the old b by it.
std::optional<Question> StepQuestion(const Record& course, const NumberText& numbers,
                                     std::int64_t step) {
    const auto pair = [&](std::int64_t at) -> std::optional<std::array<std::int64_t, 2>> {
        if (at == 0)
            return std::array<std::int64_t, 2>{course.First().numbers[0],
                                               course.First().numbers[1]};
        const Record::Entry* entry = at <= course.Count() ? course.At(at) : nullptr;
        if (entry == nullptr)
            return std::nullopt;
        return std::array<std::int64_t, 2>{entry->numbers[0], entry->numbers[1]};
    };
    const auto [a, b] = *pair(step);
    const std::string after = " nach Schritt " + GroupedIntToStr(step);
    Question question = PairQuestion(numbers.List({"a", "b"}) + after + "?", a, b, numbers);
    AddWrongPair(question, Mistake::ArgumentOrder, b, a,
                 "Nach dem Schritt ist b das alte a, und a ist der Rest r = b mod a.");
    if (const auto before = pair(step - 1)) {
        const auto [oldA, oldB] = *before;
        for (const std::int64_t school : SchoolRemainders(oldB, oldA))
            AddWrongPair(question, Mistake::RemainderSign, school, oldA,
                         SignFeedback("b", oldB, oldA));
        AddWrongPair(question, Mistake::OneStepOff, oldA, oldB,
                     "Das sind a und b vor Schritt " + GroupedIntToStr(step) + ".");
    }
    if (const auto next = step < course.Count() ? pair(step + 1) : std::nullopt)
        AddWrongPair(question, Mistake::OneStepOff, (*next)[0], (*next)[1],
                     "Das sind a und b nach Schritt " + GroupedIntToStr(step + 1) +
                         ", einen Schritt zu weit.");
    return question;
}

// Why the twins part at once, where the loop's first test already ends it otherwise than the
// recursion: for a = 0 it gives 0, for a < 0 it does not run and gives b.
std::string PartedAtOnce(std::int64_t a, std::int64_t b) {
    if (a == 0 && b != 0)
        return "; für a = 0 liefert die Schleife sofort 0, die Rekursion b: die Ergebnisse "
               "trennen sich sofort";
    if (a < 0 && b == 0)
        return "; für a < 0 läuft die Schleife nicht und liefert sofort b = 0, die Rekursion für "
               "b = 0 sofort a: die Ergebnisse trennen sich sofort";
    return {};
}

CourseSteps RekCourse(const Record& course, char32_t separator) {
    const NumberText numbers(separator);
    // Every level returns what the deepest returned.
    const std::string returned = course.Count() == 0
                                     ? std::string()
                                     : NumberText::Whole(course.At(course.Count())->returned);
    CourseSteps steps = RecursionCourse(
        course, numbers,
        {.routine = RekProgram,
         .arguments = Pair(),
         .returned = [&](std::int64_t, const Record::Entry&) { return returned; },
         .step = [](std::int64_t, const std::string&) { return std::string(); },
         .askReturn = [&course](std::int64_t level) { return ReturnQuestion(course, level); },
         .askCall = [&](std::int64_t level) { return CallQuestion(course, numbers, level); },
         .tail = true,
         // The loop holds the recursion's pair the other way round: its a, b after a step are a
         // level's b, a.
         .pace = [&course](std::int64_t level, bool) -> std::optional<std::array<std::int64_t, 2>> {
             const auto& pair = course.At(level)->numbers;
             return std::array<std::int64_t, 2>{pair[1], pair[0]};
         },
         .paceBack = false});
    steps.paceLine += PartedAtOnce(course.First().numbers[0], course.First().numbers[1]);
    return steps;
}

CourseSteps IterCourse(const Record& course, char32_t separator) {
    const NumberText numbers(separator);
    const Record::Entry first = FirstEntry(course);
    const std::int64_t a = course.First().numbers[0];
    const std::int64_t b = course.First().numbers[1];
    return LoopCourse(
        course, numbers,
        {.routine = IterProgram,
         .arguments = ArgumentsText(Pair(), 0, first, numbers),
         .start = NamedText(Pair(), 0, first),
         .variables = Pair(),
         .ask = [&](std::int64_t step) { return StepQuestion(course, numbers, step); },
         // For a = 0 the loop gives 0 at once: its start holds nothing of the recursion's,
         // whose level of the same pair goes on to give b.
         .pace = [&course, a, b](std::int64_t step) -> std::optional<std::array<std::int64_t, 2>> {
             if (step == 0)
                 return a == 0 && b != 0 ? std::nullopt
                                         : std::optional(std::array<std::int64_t, 2>{a, b});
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
    .hint = "A, B: ganze Zahlen",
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
               .reason = "Euklids Schritte halbieren die Zahlen: nach zwei Schritten ist a "
                         "höchstens halb so groß",
               .extra = {},
               .worstCase = "Die Reihe nimmt aufeinanderfolgende Fibonacci-Zahlen, den "
                            "ungünstigsten Fall: mit ihnen braucht Euklid für ihre Größe die "
                            "meisten Schritte."},
    .newTask = NewTask,
};

} // namespace funktionen
