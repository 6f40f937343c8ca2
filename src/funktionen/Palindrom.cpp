#include "funktionen/Palindrom.h"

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

namespace {

// The course keeps s, acc and the first characters the mirror appends, s[d], s[d − 1], …
void Start(Record& course, const Text& s, const Text& acc) {
    Text mirrored;
    const std::size_t d = s.size() - acc.size();
    for (std::size_t position = d; position >= 1 && d - position < Record::TextHead; --position)
        mirrored.AppendCharacter(s, position);
    course.Start({.texts = {&s, &acc, &mirrored}});
}

} // namespace

Text PalindromRek(const Text& s, const Text& acc) {
    if (acc.size() > s.size())
        throw platform::Exception("PalindromRek: Der Akkumulator ist länger als der Text");
    const std::size_t d = s.size() - acc.size();
    return RunWithHooks<Shape::Levels>(
        static_cast<std::int64_t>(d) + 1, [&](Record& course) { Start(course, s, acc); },
        [&](auto& w) {
            Text mirror = acc;
            mirror.Reserve(acc.utf8().size() + s.Bytes(d), acc.size() + d);
            return PalindromRek(s, mirror, w);
        });
}

Text PalindromIter(const Text& s) {
    return RunWithHooks<Shape::Steps>(
        static_cast<std::int64_t>(s.size()), [&](Record& course) { Start(course, s, Text()); },
        [&](auto& w) { return PalindromIter(s, w); });
}

namespace {

constexpr std::array<FieldRead, 1> Reads{{{'A', Reading::AsText}}};

// A tail recursion: the call is its last statement, so it executes the way back too.
constexpr auto RekProgram = Function(
    "PalindromRek", "s, acc", RecursionTags,           //
    Set("d", "Länge(s) − Länge(acc)"),                 //
    If("d = 0", Then(Give("s + acc").Runs(Tag::Base)), //
       Else(Give("PalindromRek(s, acc + s[d])").Recursive().Runs(Tag::Call, Tag::Return))));

constexpr auto IterProgram =
    Function("PalindromIter", "s", LoopTags,                                           //
             Set("r", "\"\"").Runs(Tag::Start),                                        //
             For("i := Länge(s) abwärts bis 1", Set("r", "r + s[i]").Runs(Tag::Step)), //
             Give("s + r"));

// What the course kept of the texts: s, acc and the mirror's first characters.
struct KeptTexts {
    const Record::KeptText& s;
    const Record::KeptText& acc;
    const Record::KeptText& mirrored;

    explicit KeptTexts(const Record& course)
        : s(course.TextArgument(0)), acc(course.TextArgument(1)), mirrored(course.TextArgument(2)) {
    }

    std::string S() const { return Quoted(s.head, s.length); }

    // acc followed by the first `appended` characters of the mirror.
    std::string Accumulator(std::size_t appended) const {
        Text head;
        AppendHead(head, acc.head, acc.length);
        AppendHead(head, mirrored.head, appended);
        return Quoted(head, acc.length + appended);
    }

    // s followed by acc and the whole mirror, as both routines return it.
    std::string Palindrome() const {
        Text head;
        AppendHead(head, s.head, s.length);
        AppendHead(head, acc.head, acc.length);
        AppendHead(head, mirrored.head, s.length - acc.length);
        return Quoted(head, 2 * s.length);
    }
};

CourseSteps RekCourse(const Record& course, char32_t separator) {
    const NumberText numbers(separator);
    const KeptTexts texts(course);
    const std::string palindrome = texts.Palindrome();
    const auto accumulator = [&](std::int64_t, const Record::Entry& level) {
        return texts.Accumulator(texts.s.length - static_cast<std::size_t>(level.numbers[0]) -
                                 texts.acc.length);
    };
    return RecursionCourse(
        course, numbers,
        {.routine = RekProgram,
         .arguments = {{"s", [&](std::int64_t, const Record::Entry&) { return texts.S(); }},
                       {"acc", accumulator},
                       {"d",
                        [](std::int64_t, const Record::Entry& level) {
                            return NumberText::Whole(level.numbers[0]);
                        },
                        false}},
         .returned = [&](std::int64_t, const Record::Entry&) { return palindrome; },
         .step = [](std::int64_t, const std::string&) { return std::string(); },
         .tail = false,
         // Level L has appended L − 1 characters, as step L − 1 of the loop.
         .pace = [](std::int64_t level, bool) -> std::optional<std::array<std::int64_t, 2>> {
             return std::array<std::int64_t, 2>{level - 1, 0};
         },
         .paceBack = false});
}

CourseSteps IterCourse(const Record& course, char32_t separator) {
    const NumberText numbers(separator);
    const KeptTexts texts(course);
    return LoopCourse(course, numbers,
                      {.routine = IterProgram,
                       .arguments = texts.S(),
                       .start = "r = „“",
                       .variables = {{"i",
                                      [](std::int64_t, const Record::Entry& entry) {
                                          return NumberText::Whole(entry.numbers[0]);
                                      }},
                                     {"r",
                                      [&](std::int64_t step, const Record::Entry&) {
                                          Text head;
                                          AppendHead(head, texts.mirrored.head,
                                                     static_cast<std::size_t>(step));
                                          return Quoted(head, static_cast<std::size_t>(step));
                                      }}},
                       .pace = [](std::int64_t step) {
                           return std::array<std::int64_t, 2>{step, 0};
                       }});
}

std::int64_t Characters(const Inputs& inputs) {
    return static_cast<std::int64_t>(inputs.text.size());
}

// Words of 3 to 7 letters, some with a letter beyond ASCII.
constexpr std::array<std::string_view, 24> Words{
    "Ast",   "Bär",   "Eis",   "Baum",   "Mond",   "Käse",   "Haus",   "Regen",
    "Sonne", "Wolke", "Stern", "Apfel",  "Vogel",  "Löwe",   "Mühle",  "Insel",
    "Feder", "Kerze", "Ebene", "Garten", "Wasser", "Stapel", "Rahmen", "Schritt"};

std::vector<std::string> NewTask(std::uint64_t seed, char32_t) {
    Dice dice(seed);
    return {std::string(Words[static_cast<std::size_t>(
        dice.Between(0, static_cast<std::int64_t>(Words.size()) - 1))])};
}

} // namespace

const Exercise PalindromExercise{
    .name = "Palindrom",
    .button = "Button4",
    .reads = Reads,
    .recursive = {
        .routine = "PalindromRek",
        .compute = [](const Inputs& in) -> Value { return PalindromRek(in.text, Text()); },
        .totalSteps = [](const Inputs& in) { return 2 * (Characters(in) + 1); },
        .cost = RecursionCost,
        .course = RekCourse,
        .program = RekProgram},
    .iterative = Twin{.routine = "PalindromIter",
                      .compute = [](const Inputs& in) -> Value { return PalindromIter(in.text); },
                      .totalSteps = Characters,
                      .cost = LoopCost,
                      .course = IterCourse,
                      .program = IterProgram},
    // Prefixes of A's text.
    .growth = {.sizeName = "Zeichen",
               .size = [](const Inputs& in) { return std::max<std::int64_t>(Characters(in), 1); },
               .sizes = SeriesSizes,
               .at =
                   [](const Inputs& in, std::int64_t size) {
                       Inputs at = in;
                       at.text = Text();
                       const auto count = std::min(static_cast<std::size_t>(size), in.text.size());
                       for (std::size_t position = 1; position <= count; ++position)
                           at.text.AppendCharacter(in.text, position);
                       return at;
                   },
               .callsWithoutTable = false,
               .reason = "jede Ebene hängt ein Zeichen an, ein Aufruf je Zeichen",
               .reasonWithoutTable = ""},
    .newTask = NewTask,
};

} // namespace funktionen
