#include "funktionen/Palindrom.h"

#include "course/Hooks.h"
#include "funktionen/CourseText.h"
#include "funktionen/Dice.h"
#include "funktionen/growth/Sizes.h"
#include "platform/core/NumberStyle.h"
#include "platform/core/convert.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace funktionen {

using course::Record;
using course::RunWithHooks;
using course::Shape;
using platform::GroupedIntToStr;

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

// The first `count` characters of a text, or all of them in reverse order.
Text Prefix(const Text& text, std::size_t count) {
    Text out;
    for (std::size_t position = 1; position <= std::min(count, text.size()); ++position)
        out.AppendCharacter(text, position);
    return out;
}

Text Reversed(const Text& text) {
    Text out;
    for (std::size_t position = text.size(); position >= 1; --position)
        out.AppendCharacter(text, position);
    return out;
}

// The texts whole, for the questions: a course keeps them so where s is no longer than the head
// it keeps.
struct WholeTexts {
    Text s, acc, mirror;

    static std::optional<WholeTexts> Of(const KeptTexts& texts) {
        if (texts.s.length > Record::TextHead)
            return std::nullopt;
        return WholeTexts{texts.s.head, texts.acc.head, texts.mirrored.head};
    }

    // acc with `count` characters of the mirror appended.
    Text Accumulator(std::size_t count) const { return acc + Prefix(mirror, count); }
    Text Palindrome() const { return s + acc + mirror; }
};

Question TextQuestion(std::string text, const Text& value) {
    return {.text = std::move(text),
            .form = AnswerForm::Text,
            .textValue = std::string(value.utf8()),
            .shown = Quoted(value, value.size())};
}

void AddWrongText(Question& question, Mistake mistake, const Text& text, std::string feedback) {
    AddWrong(
        question,
        {.mistake = mistake, .text = std::string(text.utf8()), .feedback = std::move(feedback)});
}

// The accumulator level − 1 calls level with: its own with s[d] appended.
std::optional<Question> CallQuestion(const WholeTexts& texts, std::int64_t level,
                                     std::int64_t deepest) {
    const auto appended = static_cast<std::size_t>(level - 1);
    Question question = TextQuestion("Mit welchem acc ruft " + LevelName(level - 1) + " auf?",
                                     texts.Accumulator(appended));
    AddWrongText(question, Mistake::CharacterOrder,
                 texts.acc + Reversed(Prefix(texts.mirror, appended)),
                 "Die Zeichen stehen in falscher Reihenfolge: acc + s[d] hängt jedes neue Zeichen "
                 "hinten an.");
    const std::string fromTheStart = "Das sind Zeichen vom Anfang von s; mit d = Länge(s) − "
                                     "Länge(acc) nimmt PalindromRek sie von hinten.";
    AddWrongText(question, Mistake::WrongEnd, texts.acc + Prefix(texts.s, appended), fromTheStart);
    AddWrongText(question, Mistake::WrongEnd, texts.acc + Reversed(Prefix(texts.s, appended)),
                 fromTheStart);
    AddWrongText(question, Mistake::OneLevelOff, texts.Accumulator(appended - 1),
                 "Damit wurde " + LevelName(level - 1) +
                     " selbst aufgerufen; sie hängt noch s[d] an.");
    if (level < deepest)
        AddWrongText(question, Mistake::OneLevelOff, texts.Accumulator(appended + 1),
                     "Das ist schon der Aufruf von " + LevelName(level) + ", eine Ebene tiefer.");
    return question;
}

// What a level returns: the palindrome the deepest makes, handed on unchanged.
std::optional<Question> ReturnQuestion(const WholeTexts& texts, std::int64_t level) {
    Question question = TextQuestion("Was liefert " + LevelName(level) + "?", texts.Palindrome());
    AddWrongText(question, Mistake::CharacterOrder, texts.s + texts.acc + Reversed(texts.mirror),
                 "Die Spiegelung hängt die Zeichen von s rückwärts an, das letzte zuerst.");
    AddWrongText(question, Mistake::WrongEnd, texts.acc + texts.mirror + texts.s,
                 "Die Spiegelung gehört hinter s: der Basisfall liefert s + acc.");
    return question;
}

// The text r after a step of the loop: s[n], s[n − 1], … appended one by one.
std::optional<Question> StepQuestion(const WholeTexts& texts, std::int64_t step,
                                     std::int64_t steps) {
    const auto r = [&](std::int64_t after) {
        return Prefix(texts.mirror, static_cast<std::size_t>(after));
    };
    Question question =
        TextQuestion("Welchen Wert hat r nach Schritt " + GroupedIntToStr(step) + "?", r(step));
    AddWrongText(question, Mistake::CharacterOrder, Reversed(r(step)),
                 "Die Zeichen stehen in falscher Reihenfolge: r + s[i] hängt jedes neue Zeichen "
                 "hinten an.");
    const std::string fromTheStart = "Das sind Zeichen vom Anfang von s; die Schleife zählt "
                                     "abwärts, i beginnt bei Länge(s).";
    const auto count = static_cast<std::size_t>(step);
    AddWrongText(question, Mistake::WrongEnd, Prefix(texts.s, count), fromTheStart);
    AddWrongText(question, Mistake::WrongEnd, Reversed(Prefix(texts.s, count)), fromTheStart);
    AddWrongText(question, Mistake::OneStepOff, r(step - 1),
                 "Das ist r vor Schritt " + GroupedIntToStr(step) +
                     "; der Schritt hängt noch s[i] an.");
    if (step < steps)
        AddWrongText(question, Mistake::OneStepOff, r(step + 1),
                     "Das ist r nach Schritt " + GroupedIntToStr(step + 1) +
                         ", einen Schritt zu weit.");
    return question;
}

CourseSteps RekCourse(const Record& course, char32_t separator) {
    const NumberText numbers(separator);
    const KeptTexts texts(course);
    const std::string palindrome = texts.Palindrome();
    const std::optional<WholeTexts> whole = WholeTexts::Of(texts);
    const auto accumulator = [&](std::int64_t, const Record::Entry& level) {
        return texts.Accumulator(texts.s.length - static_cast<std::size_t>(level.numbers[0]) -
                                 texts.acc.length);
    };
    CourseSteps steps = RecursionCourse(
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
         .askReturn = [&](std::int64_t level) -> std::optional<Question> {
             if (!whole)
                 return std::nullopt;
             return ReturnQuestion(*whole, level);
         },
         .askCall = [&](std::int64_t level) -> std::optional<Question> {
             if (!whole)
                 return std::nullopt;
             return CallQuestion(*whole, level, course.Count());
         },
         .tail = false,
         // Level L has appended L − 1 characters, as step L − 1 of the loop.
         .pace = [](std::int64_t level, bool) -> std::optional<std::array<std::int64_t, 2>> {
             return std::array<std::int64_t, 2>{level - 1, 0};
         },
         .paceBack = false});
    // The call stands last, as in ggT's tail recursion, yet each level keeps its frame.
    if (course.Count() >= 2)
        steps.stackNote = "Jede Ebene hat ihren eigenen Rahmen: sie reicht den Text, den sie "
                          "zurückerhält, selbst an die aufrufende Ebene weiter, darum hat der "
                          "Compiler den Aufruf nicht in einen Sprung übersetzt";
    return steps;
}

CourseSteps IterCourse(const Record& course, char32_t separator) {
    const NumberText numbers(separator);
    const KeptTexts texts(course);
    const std::optional<WholeTexts> whole = WholeTexts::Of(texts);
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
                       .ask = [&](std::int64_t step) -> std::optional<Question> {
                           if (!whole)
                               return std::nullopt;
                           return StepQuestion(*whole, step, course.Count());
                       },
                       .pace =
                           [](std::int64_t step) {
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
    .hint = "A: Text",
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
               .reason = "jede Ebene hängt ein Zeichen an, ein Aufruf je Zeichen",
               .extra = {},
               .worstCase = ""},
    .newTask = NewTask,
};

} // namespace funktionen
