#include "funktionen.h"
#include "funktionen/CourseSteps.h"
#include "funktionen/Prediction.h"
#include "platform/core/convert.h"

#include "BigStack.h"
#include "NamedRows.h"
#include "Twins.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::PrintTo;
using testsupport::RowName;

using funktionen::AnswerForm;
using funktionen::CourseEvent;
using funktionen::CourseSteps;
using funktionen::Exercise;
using funktionen::Judge;
using funktionen::Mistake;
using funktionen::Question;
using funktionen::Verdict;
using funktionen::Way;
using funktionen::WrongModel;
using Outcome = Verdict::Outcome;
using Kind = CourseEvent::Kind;

const Exercise* const Kapital = &funktionen::KapitalExercise;
const Exercise* const Ggt = &funktionen::GgtExercise;
const Exercise* const Palindrom = &funktionen::PalindromExercise;
const Exercise* const Q = &funktionen::HofstadterQExercise;

CourseSteps Recorded(const Exercise& exercise, Way way, const std::function<void()>& run,
                     char32_t separator) {
    CourseSteps steps;
    RunOnComputationStack([&] { steps = testsupport::StepsOf(exercise, way, run, separator); });
    return steps;
}

// The one question of the course with this text.
const Question* Asked(const CourseSteps& steps, const std::string& text) {
    const Question* found = nullptr;
    for (const CourseEvent& event : steps.events)
        if (event.question && event.question->text == text) {
            if (found != nullptr)
                return nullptr;
            found = &*event.question;
        }
    return found;
}

// An exercise's course, one of its questions, an answer as typed, and the verdict: right, the
// kind of mistake with its line, or the line that asks for another form.
struct AnswerRow {
    const char* name;
    const Exercise* exercise;
    Way way;
    std::function<void()> run;
    char32_t separator;
    std::string question;
    std::string typed;
    Outcome outcome;
    Mistake mistake;
    std::optional<std::string> line; // none: any line
};

class Answers : public testing::TestWithParam<AnswerRow> {};

TEST_P(Answers, AreJudgedByTheirModel) {
    const AnswerRow& row = GetParam();
    const CourseSteps steps = Recorded(*row.exercise, row.way, row.run, row.separator);
    const Question* question = Asked(steps, row.question);
    ASSERT_NE(question, nullptr) << row.question;
    const Verdict verdict = Judge(*question, row.typed, row.separator);
    EXPECT_EQ(verdict.outcome, row.outcome);
    EXPECT_EQ(verdict.mistake, row.mistake);
    if (row.line)
        EXPECT_EQ(verdict.line, *row.line);
    else
        EXPECT_FALSE(verdict.line.empty());
}

void KapitalRek() {
    funktionen::KapitalRek(10, 1000, 5);
}
void KapitalIter() {
    funktionen::KapitalIter(10, 1000, 5);
}
void GgtRek() {
    funktionen::GgtRek(12, 18);
}
void GgtIter() {
    funktionen::GgtIter(12, 18);
}
void GgtRekNegative() {
    funktionen::GgtRek(-4, 6);
}
void GgtIterNegative() {
    funktionen::GgtIter(6, -4);
}
void PalindromRek() {
    funktionen::PalindromRek(funktionen::Text("abc"), funktionen::Text());
}
void PalindromIter() {
    funktionen::PalindromIter(funktionen::Text("abc"));
}
void Q7() {
    funktionen::HofstadterQ(7);
}

constexpr Way Rek = Way::Recursive;
constexpr Way Iter = Way::Iterative;
const std::string Number = "Bitte eine Zahl wie 1157,63 eingeben";
const std::string Received10 = "Das erhält Ebene 10 von Ebene 11. Bevor sie es weitergibt, rechnet "
                               "sie noch K · p / 100 + K.";
const std::string Final = "Das ist das Endergebnis; das liefert erst Ebene 1.";
const std::string Order = "GgtRek ruft mit (b, a mod b) auf.";

INSTANTIATE_TEST_SUITE_P(
    Prediction, Answers,
    testing::Values(
        // Kapital 1000 / 5 / 10: level 11 is the base case, level 1 gives 1628,89.
        AnswerRow{"KapitalBaseRight", Kapital, Rek, KapitalRek, U',', "Was liefert Ebene 11?",
                  "1000", Outcome::Right, Mistake::Other, "Richtig."},
        AnswerRow{"KapitalBaseAbove", Kapital, Rek, KapitalRek, U',', "Was liefert Ebene 11?",
                  "1050", Outcome::Wrong, Mistake::OneLevelOff, std::nullopt},
        AnswerRow{"KapitalBaseFinal", Kapital, Rek, KapitalRek, U',', "Was liefert Ebene 11?",
                  "1628,89", Outcome::Wrong, Mistake::TooEarly, Final},
        AnswerRow{"KapitalTenRight", Kapital, Rek, KapitalRek, U',', "Was liefert Ebene 10?",
                  "1050", Outcome::Right, Mistake::Other, "Richtig."},
        AnswerRow{"KapitalTenReceived", Kapital, Rek, KapitalRek, U',', "Was liefert Ebene 10?",
                  "1000", Outcome::Wrong, Mistake::WayBackForgotten, Received10},
        AnswerRow{"KapitalNineRight", Kapital, Rek, KapitalRek, U',', "Was liefert Ebene 9?",
                  "1102,5", Outcome::Right, Mistake::Other, "Richtig."},
        AnswerRow{"KapitalNineReceived", Kapital, Rek, KapitalRek, U',', "Was liefert Ebene 9?",
                  "1050", Outcome::Wrong, Mistake::WayBackForgotten,
                  "Das erhält Ebene 9 von Ebene 10. Bevor sie es weitergibt, rechnet sie noch K · "
                  "p / 100 + K."},
        AnswerRow{"KapitalNineBase", Kapital, Rek, KapitalRek, U',', "Was liefert Ebene 9?", "1000",
                  Outcome::Wrong, Mistake::BaseEverywhere, std::nullopt},
        AnswerRow{"KapitalNineAbove", Kapital, Rek, KapitalRek, U',', "Was liefert Ebene 9?",
                  "1157,63", Outcome::Wrong, Mistake::OneLevelOff, std::nullopt},
        AnswerRow{"KapitalNineFinal", Kapital, Rek, KapitalRek, U',', "Was liefert Ebene 9?",
                  "1628,89", Outcome::Wrong, Mistake::TooEarly, Final},
        AnswerRow{"KapitalNineOther", Kapital, Rek, KapitalRek, U',', "Was liefert Ebene 9?",
                  "1200", Outcome::Wrong, Mistake::Other,
                  "Schau auf die Zeile „liefere K · p / 100 + K“."},
        AnswerRow{"KapitalNineLetters", Kapital, Rek, KapitalRek, U',', "Was liefert Ebene 9?",
                  "abc", Outcome::Unreadable, Mistake::Other, Number},
        AnswerRow{"KapitalNineEmpty", Kapital, Rek, KapitalRek, U',', "Was liefert Ebene 9?", "",
                  Outcome::Unreadable, Mistake::Other, Number},
        AnswerRow{"KapitalNineTwoDigits", Kapital, Rek, KapitalRek, U',', "Was liefert Ebene 9?",
                  "1,2E3", Outcome::Unreadable, Mistake::Other,
                  "Bitte mindestens drei Stellen angeben"},
        AnswerRow{"KapitalNineOverlong", Kapital, Rek, KapitalRek, U',', "Was liefert Ebene 9?",
                  std::string(5000, '9'), Outcome::Unreadable, Mistake::Other, Number},
        AnswerRow{"KapitalNinePoint", Kapital, Rek, KapitalRek, U'.', "Was liefert Ebene 9?",
                  "1102.5", Outcome::Right, Mistake::Other, "Richtig."},
        AnswerRow{"KapitalNineAbovePoint", Kapital, Rek, KapitalRek, U'.', "Was liefert Ebene 9?",
                  "1157.63", Outcome::Wrong, Mistake::OneLevelOff, std::nullopt},
        AnswerRow{"KapitalNineCommaUnderPoint", Kapital, Rek, KapitalRek, U'.',
                  "Was liefert Ebene 9?", "1102,5", Outcome::Unreadable, Mistake::Other,
                  "Bitte eine Zahl wie 1157.63 eingeben"},
        AnswerRow{"KapitalTwoRight", Kapital, Rek, KapitalRek, U',', "Was liefert Ebene 2?",
                  "1551,33", Outcome::Right, Mistake::Other, "Richtig."},
        AnswerRow{"KapitalTwoReceived", Kapital, Rek, KapitalRek, U',', "Was liefert Ebene 2?",
                  "1477,46", Outcome::Wrong, Mistake::WayBackForgotten, std::nullopt},
        AnswerRow{"KapitalTwoFinal", Kapital, Rek, KapitalRek, U',', "Was liefert Ebene 2?",
                  "1628,89", Outcome::Wrong, Mistake::TooEarly, Final},
        AnswerRow{"KapitalTwoBase", Kapital, Rek, KapitalRek, U',', "Was liefert Ebene 2?", "1000",
                  Outcome::Wrong, Mistake::BaseEverywhere, std::nullopt},
        AnswerRow{"KapitalLoopRight", Kapital, Iter, KapitalIter, U',',
                  "Welchen Wert hat K nach Schritt 3?", "1157,63", Outcome::Right, Mistake::Other,
                  "Richtig."},
        AnswerRow{"KapitalLoopBefore", Kapital, Iter, KapitalIter, U',',
                  "Welchen Wert hat K nach Schritt 3?", "1102,5", Outcome::Wrong,
                  Mistake::OneStepOff, std::nullopt},
        AnswerRow{"KapitalLoopAfter", Kapital, Iter, KapitalIter, U',',
                  "Welchen Wert hat K nach Schritt 3?", "1215,51", Outcome::Wrong,
                  Mistake::OneStepOff, std::nullopt},
        AnswerRow{"KapitalLoopFirstBefore", Kapital, Iter, KapitalIter, U',',
                  "Welchen Wert hat K nach Schritt 1?", "1000", Outcome::Wrong, Mistake::OneStepOff,
                  std::nullopt},
        // ggT 12 / 18 on the way down: 18; 12, then 12; 6, then the base case 6; 0.
        AnswerRow{"GgtDownRight", Ggt, Rek, GgtRek, U',', "Womit ruft Ebene 1 auf?", "18; 12",
                  Outcome::Right, Mistake::Other, "Richtig."},
        AnswerRow{"GgtDownOrder", Ggt, Rek, GgtRek, U',', "Womit ruft Ebene 1 auf?", "12; 18",
                  Outcome::Wrong, Mistake::ArgumentOrder, Order},
        AnswerRow{"GgtDownSecondOrder", Ggt, Rek, GgtRek, U',', "Womit ruft Ebene 2 auf?", "6; 12",
                  Outcome::Wrong, Mistake::ArgumentOrder, Order},
        AnswerRow{"GgtDownDeeper", Ggt, Rek, GgtRek, U',', "Womit ruft Ebene 1 auf?", "12; 6",
                  Outcome::Wrong, Mistake::OneLevelOff, std::nullopt},
        AnswerRow{"GgtDownPoint", Ggt, Rek, GgtRek, U'.', "Womit ruft Ebene 2 auf?", "12, 6",
                  Outcome::Right, Mistake::Other, "Richtig."},
        AnswerRow{"GgtDownHalf", Ggt, Rek, GgtRek, U',', "Womit ruft Ebene 2 auf?", "12",
                  Outcome::Unreadable, Mistake::Other,
                  "Bitte zwei ganze Zahlen wie 18; 12 eingeben"},
        AnswerRow{"GgtBaseRight", Ggt, Rek, GgtRek, U',', "Was liefert Ebene 4?", "6",
                  Outcome::Right, Mistake::Other, "Richtig."},
        AnswerRow{"GgtBackRight", Ggt, Rek, GgtRek, U',', "Was liefert Ebene 1?", "6",
                  Outcome::Right, Mistake::Other, "Richtig."},
        AnswerRow{"GgtBackOwnA", Ggt, Rek, GgtRek, U',', "Was liefert Ebene 1?", "12",
                  Outcome::Wrong, Mistake::Other, "Schau auf die Zeile „liefere GgtRek(b, r)“."},
        // −4 / 6: the program's remainder has the sign of a, −4 mod 6 = −4, a school's is 2.
        AnswerRow{"GgtNegativeRight", Ggt, Rek, GgtRekNegative, U',', "Womit ruft Ebene 1 auf?",
                  "6; -4", Outcome::Right, Mistake::Other, "Richtig."},
        AnswerRow{"GgtNegativeProseMinus", Ggt, Rek, GgtRekNegative, U',',
                  "Womit ruft Ebene 1 auf?", "6; −4", Outcome::Right, Mistake::Other, "Richtig."},
        AnswerRow{"GgtNegativeSchool", Ggt, Rek, GgtRekNegative, U',', "Womit ruft Ebene 1 auf?",
                  "6; 2", Outcome::Wrong, Mistake::RemainderSign,
                  "Hier hat der Rest das Vorzeichen von a: −4 mod 6 = −4."},
        AnswerRow{"GgtNegativeDivisorRight", Ggt, Rek, GgtRekNegative, U',',
                  "Womit ruft Ebene 2 auf?", "-4; 2", Outcome::Right, Mistake::Other, "Richtig."},
        AnswerRow{"GgtNegativeDivisorSchool", Ggt, Rek, GgtRekNegative, U',',
                  "Womit ruft Ebene 2 auf?", "-4; -2", Outcome::Wrong, Mistake::RemainderSign,
                  "Hier hat der Rest das Vorzeichen von a: 6 mod −4 = 2."},
        // GgtIter(12, 18): 6; 12 after step 1, 0; 6 after step 2.
        AnswerRow{"GgtLoopRight", Ggt, Iter, GgtIter, U',', "a; b nach Schritt 2?", "0; 6",
                  Outcome::Right, Mistake::Other, "Richtig."},
        AnswerRow{"GgtLoopBefore", Ggt, Iter, GgtIter, U',', "a; b nach Schritt 2?", "6; 12",
                  Outcome::Wrong, Mistake::OneStepOff, std::nullopt},
        AnswerRow{"GgtLoopAfter", Ggt, Iter, GgtIter, U',', "a; b nach Schritt 1?", "0; 6",
                  Outcome::Wrong, Mistake::OneStepOff, std::nullopt},
        AnswerRow{"GgtLoopOrder", Ggt, Iter, GgtIter, U',', "a; b nach Schritt 1?", "12; 6",
                  Outcome::Wrong, Mistake::ArgumentOrder, std::nullopt},
        AnswerRow{"GgtLoopPoint", Ggt, Iter, GgtIter, U'.', "a, b nach Schritt 2?", "0, 6",
                  Outcome::Right, Mistake::Other, "Richtig."},
        AnswerRow{"GgtLoopSchool", Ggt, Iter, GgtIterNegative, U',', "a; b nach Schritt 1?", "2; 6",
                  Outcome::Wrong, Mistake::RemainderSign,
                  "Hier hat der Rest das Vorzeichen von b: −4 mod 6 = −4."},
        // Palindrom "abc": level 1 calls with acc "c", level 2 with "cb"; all return "abccba".
        AnswerRow{"PalindromDownRight", Palindrom, Rek, PalindromRek, U',',
                  "Mit welchem acc ruft Ebene 2 auf?", "cb", Outcome::Right, Mistake::Other,
                  "Richtig."},
        AnswerRow{"PalindromDownQuoted", Palindrom, Rek, PalindromRek, U',',
                  "Mit welchem acc ruft Ebene 2 auf?", "„cb“", Outcome::Right, Mistake::Other,
                  "Richtig."},
        AnswerRow{"PalindromDownReversed", Palindrom, Rek, PalindromRek, U',',
                  "Mit welchem acc ruft Ebene 2 auf?", "bc", Outcome::Wrong,
                  Mistake::CharacterOrder, std::nullopt},
        AnswerRow{"PalindromDownWrongEnd", Palindrom, Rek, PalindromRek, U',',
                  "Mit welchem acc ruft Ebene 2 auf?", "ab", Outcome::Wrong, Mistake::WrongEnd,
                  std::nullopt},
        AnswerRow{"PalindromDownAbove", Palindrom, Rek, PalindromRek, U',',
                  "Mit welchem acc ruft Ebene 2 auf?", "c", Outcome::Wrong, Mistake::OneLevelOff,
                  std::nullopt},
        AnswerRow{"PalindromBackRight", Palindrom, Rek, PalindromRek, U',', "Was liefert Ebene 2?",
                  "abccba", Outcome::Right, Mistake::Other, "Richtig."},
        AnswerRow{"PalindromBackReversed", Palindrom, Rek, PalindromRek, U',',
                  "Was liefert Ebene 2?", "abcabc", Outcome::Wrong, Mistake::CharacterOrder,
                  std::nullopt},
        AnswerRow{"PalindromBackWrongEnd", Palindrom, Rek, PalindromRek, U',',
                  "Was liefert Ebene 4?", "cbaabc", Outcome::Wrong, Mistake::WrongEnd,
                  std::nullopt},
        AnswerRow{"PalindromLoopRight", Palindrom, Iter, PalindromIter, U',',
                  "Welchen Wert hat r nach Schritt 2?", "cb", Outcome::Right, Mistake::Other,
                  "Richtig."},
        AnswerRow{"PalindromLoopReversed", Palindrom, Iter, PalindromIter, U',',
                  "Welchen Wert hat r nach Schritt 2?", "bc", Outcome::Wrong,
                  Mistake::CharacterOrder, std::nullopt},
        AnswerRow{"PalindromLoopWrongEnd", Palindrom, Iter, PalindromIter, U',',
                  "Welchen Wert hat r nach Schritt 2?", "ab", Outcome::Wrong, Mistake::WrongEnd,
                  std::nullopt},
        AnswerRow{"PalindromLoopBefore", Palindrom, Iter, PalindromIter, U',',
                  "Welchen Wert hat r nach Schritt 2?", "c", Outcome::Wrong, Mistake::OneStepOff,
                  std::nullopt},
        AnswerRow{"PalindromLoopAfter", Palindrom, Iter, PalindromIter, U',',
                  "Welchen Wert hat r nach Schritt 2?", "cba", Outcome::Wrong, Mistake::OneStepOff,
                  std::nullopt},
        // Q(7) = Q(7 − Q(6)) + Q(7 − Q(5)) = Q(3) + Q(4) = 5; Q(6) + Q(5) would be 7.
        AnswerRow{"QRight", Q, Rek, Q7, U',', "Q(7) = ?", "5", Outcome::Right, Mistake::Other,
                  "Richtig."},
        AnswerRow{"QHex", Q, Rek, Q7, U',', "Q(7) = ?", "0x5", Outcome::Right, Mistake::Other,
                  "Richtig."},
        AnswerRow{"QFibonacci", Q, Rek, Q7, U',', "Q(7) = ?", "7", Outcome::Wrong,
                  Mistake::Fibonacci,
                  "Q(7) ist nicht Q(6) + Q(5): Q springt zurück, zu Q(7 − Q(6)) + Q(7 − Q(5))."},
        AnswerRow{"QBefore", Q, Rek, Q7, U',', "Q(7) = ?", "4", Outcome::Wrong, Mistake::OneStepOff,
                  std::nullopt},
        AnswerRow{"QOther", Q, Rek, Q7, U',', "Q(7) = ?", "9", Outcome::Wrong, Mistake::Other,
                  "Schau auf die Zeile „Tabelle[n] := s + Q(n − u)“."}),
    RowName());

// A course of an exercise, and which of its events ask.
struct CourseRow {
    const char* name;
    const Exercise* exercise;
    Way way;
    std::function<void()> run;
    bool callsAsk; // the calls of the way down, the first one's apart
    bool nothing;  // too long a text to know: no event asks
};

class Questions : public testing::TestWithParam<CourseRow> {};

// What typing a wrong model's answer as the course writes it gives.
std::string Typed(const Question& question, const WrongModel& model, char32_t separator) {
    switch (question.form) {
    case AnswerForm::Integer:
        return platform::IntToStr(model.integers.at(0));
    case AnswerForm::IntegerPair:
        return platform::IntToStr(model.integers.at(0)) + "; " +
               platform::IntToStr(model.integers.at(1));
    case AnswerForm::Real:
        return platform::FloatToStr(model.real, separator);
    case AnswerForm::Text:
        return model.text;
    }
    return {};
}

// Every event that brings a value asks, the first kept one after an omitted middle too, and
// none other; the value as the course writes it is right, each wrong model's answer is that
// model, and the question marks the line that the event executes.
TEST_P(Questions, AskWhereAValueIsNew) {
    const CourseRow& row = GetParam();
    const CourseSteps steps = Recorded(*row.exercise, row.way, row.run, U',');
    bool firstCall = true;
    bool firstReturn = true;
    std::size_t terms = 0;
    std::size_t asked = 0;
    for (std::size_t i = 0; i < steps.events.size(); ++i) {
        const CourseEvent& event = steps.events[i];
        bool asks = false;
        switch (event.kind) {
        case Kind::Call:
            asks = row.callsAsk && !firstCall;
            firstCall = false;
            break;
        case Kind::Base:
            asks = true;
            break;
        case Kind::Return:
            asks = !firstReturn;
            firstReturn = false;
            break;
        case Kind::Step:
            asks = true;
            break;
        case Kind::Term:
            asks = ++terms > 2;
            break;
        case Kind::TreeCall:
        case Kind::Omitted:
            break;
        }
        asks = asks && !row.nothing;
        EXPECT_EQ(event.question.has_value(), asks) << "event " << i << ": " << event.description;
        if (!event.question)
            continue;
        ++asked;
        const Question& question = *event.question;
        EXPECT_EQ(question.part, event.part) << question.text;
        EXPECT_EQ(Judge(question, question.shown, U',').outcome, Outcome::Right) << question.text;
        for (const WrongModel& model : question.wrong) {
            const Verdict verdict = Judge(question, Typed(question, model, U','), U',');
            EXPECT_EQ(verdict.outcome, Outcome::Wrong) << question.text << " " << model.feedback;
            EXPECT_EQ(verdict.mistake, model.mistake) << question.text << " " << model.feedback;
            EXPECT_EQ(verdict.line, model.feedback);
        }
        EXPECT_NE(question.hint, "") << question.text;
    }
    EXPECT_EQ(asked > 0, !row.nothing);
}

INSTANTIATE_TEST_SUITE_P(
    Prediction, Questions,
    testing::Values(CourseRow{"KapitalDeepRek", Kapital, Rek,
                              [] { funktionen::KapitalRek(30, 1000, 5); }, false, false},
                    CourseRow{"KapitalDeepIter", Kapital, Iter,
                              [] { funktionen::KapitalIter(30, 1000, 5); }, false, false},
                    // Consecutive Fibonacci numbers: 45 levels.
                    CourseRow{"GgtDeepRek", Ggt, Rek,
                              [] { funktionen::GgtRek(1836311903, 1134903170); }, true, false},
                    CourseRow{"GgtDeepIter", Ggt, Iter,
                              [] { funktionen::GgtIter(1134903170, 1836311903); }, false, false},
                    CourseRow{"GgtNegativeRek", Ggt, Rek, GgtRekNegative, true, false},
                    CourseRow{"PalindromRek", Palindrom, Rek,
                              [] {
                                  funktionen::PalindromRek(funktionen::Text("Bär ✌🏽"),
                                                           funktionen::Text());
                              },
                              true, false},
                    CourseRow{"PalindromIter", Palindrom, Iter,
                              [] { funktionen::PalindromIter(funktionen::Text("Bär ✌🏽")); },
                              false, false},
                    CourseRow{"PalindromLongRek", Palindrom, Rek,
                              [] {
                                  funktionen::PalindromRek(funktionen::Text(std::string(30, 'x')),
                                                           funktionen::Text());
                              },
                              true, true},
                    CourseRow{
                        "PalindromLongIter", Palindrom, Iter,
                        [] { funktionen::PalindromIter(funktionen::Text(std::string(30, 'x'))); },
                        false, true},
                    CourseRow{"QDeep", Q, Rek, [] { funktionen::HofstadterQ(40); }, false, false},
                    CourseRow{"QTree", Q, Rek, Q7, false, false}),
    RowName());

} // namespace
