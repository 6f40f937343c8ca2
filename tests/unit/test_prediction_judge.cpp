#include "funktionen/Prediction.h"

#include "NamedRows.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using testsupport::PrintTo;
using testsupport::RowName;

using funktionen::AnswerForm;
using funktionen::Judge;
using funktionen::Mistake;
using funktionen::Question;
using funktionen::Verdict;
using funktionen::WrongModel;
using Outcome = Verdict::Outcome;

// The reading of an answer by the rules every question shares, on questions made by hand.
Question RealQuestion(double value) {
    return {.text = "Was liefert Ebene 9?",
            .form = AnswerForm::Real,
            .real = value,
            .wrong = {{.mistake = Mistake::WayBackForgotten, .real = 1102.5, .feedback = "erhält"}},
            .hint = "Zeile"};
}

Question IntegerQuestion() {
    return {.text = "Q(7) = ?",
            .form = AnswerForm::Integer,
            .integers = {31},
            .wrong = {{.mistake = Mistake::Fibonacci, .integers = {-7}, .feedback = "Fibonacci"}},
            .hint = "Zeile"};
}

Question PairQuestion() {
    return {.text = "Womit ruft Ebene 1 auf?",
            .form = AnswerForm::IntegerPair,
            .integers = {18, 12},
            .wrong = {{.mistake = Mistake::ArgumentOrder, .integers = {12, 18}, .feedback = "b"}},
            .hint = "Zeile"};
}

Question TextQuestion() {
    return {
        .text = "Mit welchem acc ruft Ebene 2 auf?",
        .form = AnswerForm::Text,
        .textValue = "c\u0308b", // c with a combining umlaut: one character
        .wrong = {{.mistake = Mistake::CharacterOrder, .text = "bc\u0308", .feedback = "Folge"}},
        .hint = "Zeile"};
}

struct JudgeRow {
    const char* name;
    Question question;
    std::string typed;
    char32_t separator;
    Outcome outcome;
    Mistake mistake;
    std::string line;
};

const std::string Number = "Bitte eine Zahl wie 1157,63 eingeben";
const std::string ThreeDigits = "Bitte mindestens drei Stellen angeben";

class JudgeRules : public testing::TestWithParam<JudgeRow> {};

TEST_P(JudgeRules, ReadsAndJudges) {
    const JudgeRow& row = GetParam();
    const Verdict verdict = Judge(row.question, row.typed, row.separator);
    EXPECT_EQ(verdict.outcome, row.outcome);
    EXPECT_EQ(verdict.mistake, row.mistake);
    EXPECT_EQ(verdict.line, row.line);
}

INSTANTIATE_TEST_SUITE_P(
    Prediction, JudgeRules,
    testing::Values(
        // A tie at the last digit typed is right either way; one more or less is not.
        JudgeRow{"TieUp", RealQuestion(1157.625), "1157,63", U',', Outcome::Right, Mistake::Other,
                 "Richtig."},
        JudgeRow{"TieDown", RealQuestion(1157.625), "1157,62", U',', Outcome::Right, Mistake::Other,
                 "Richtig."},
        JudgeRow{"FourDigits", RealQuestion(1157.625), "1158", U',', Outcome::Right, Mistake::Other,
                 "Richtig."},
        JudgeRow{"AllDigits", RealQuestion(1157.625), " 1157,625 ", U',', Outcome::Right,
                 Mistake::Other, "Richtig."},
        JudgeRow{"Exponent", RealQuestion(1157.625), "1,16E3", U',', Outcome::Right, Mistake::Other,
                 "Richtig."},
        JudgeRow{"PastTheTie", RealQuestion(1157.625), "1157,64", U',', Outcome::Wrong,
                 Mistake::Other, "Zeile"},
        JudgeRow{"MoreDigitsThanRight", RealQuestion(1157.625), "1157,6251", U',', Outcome::Wrong,
                 Mistake::Other, "Zeile"},
        JudgeRow{"TrailingZeroIsADigit", RealQuestion(1157.625), "1158,0", U',', Outcome::Wrong,
                 Mistake::Other, "Zeile"},
        JudgeRow{"WrongModel", RealQuestion(1157.625), "1102,5", U',', Outcome::Wrong,
                 Mistake::WayBackForgotten, "erhält"},
        JudgeRow{"WrongModelRounded", RealQuestion(1157.625), "1103", U',', Outcome::Wrong,
                 Mistake::WayBackForgotten, "erhält"},
        JudgeRow{"TwoDigits", RealQuestion(1157.625), "1,2E3", U',', Outcome::Unreadable,
                 Mistake::Other, ThreeDigits},
        JudgeRow{"ValueOfOneDigit", RealQuestion(5), "5", U',', Outcome::Right, Mistake::Other,
                 "Richtig."},
        JudgeRow{"ValueOfFourDigits", RealQuestion(1000), "1000", U',', Outcome::Right,
                 Mistake::Other, "Richtig."},
        JudgeRow{"ValueOfFourDigitsTooShort", RealQuestion(1000), "1E3", U',', Outcome::Unreadable,
                 Mistake::Other, ThreeDigits},
        JudgeRow{"Negative", RealQuestion(-1157.625), "−1157,6", U',', Outcome::Right,
                 Mistake::Other, "Richtig."},
        JudgeRow{"Point", RealQuestion(1157.625), "1157.63", U'.', Outcome::Right, Mistake::Other,
                 "Richtig."},
        JudgeRow{"PointUnderComma", RealQuestion(1157.625), "1157.63", U',', Outcome::Unreadable,
                 Mistake::Other, Number},
        JudgeRow{"CommaUnderPoint", RealQuestion(1157.625), "1157,63", U'.', Outcome::Unreadable,
                 Mistake::Other, "Bitte eine Zahl wie 1157.63 eingeben"},
        JudgeRow{"Letters", RealQuestion(1157.625), "abc", U',', Outcome::Unreadable,
                 Mistake::Other, Number},
        JudgeRow{"Empty", RealQuestion(1157.625), "", U',', Outcome::Unreadable, Mistake::Other,
                 Number},
        JudgeRow{"Spaces", RealQuestion(1157.625), "   ", U',', Outcome::Unreadable, Mistake::Other,
                 Number},
        JudgeRow{"Overlong", RealQuestion(1157.625), std::string(5000, '1'), U',',
                 Outcome::Unreadable, Mistake::Other, Number},
        JudgeRow{"Overflow", RealQuestion(1157.625), "1E999", U',', Outcome::Unreadable,
                 Mistake::Other, Number},
        JudgeRow{"HugeExponentOfZero", RealQuestion(1157.625), "0E99999999999999999999", U',',
                 Outcome::Wrong, Mistake::Other, "Zeile"},
        JudgeRow{"IntegerExact", IntegerQuestion(), "31", U',', Outcome::Right, Mistake::Other,
                 "Richtig."},
        JudgeRow{"IntegerHex", IntegerQuestion(), "$1F", U',', Outcome::Right, Mistake::Other,
                 "Richtig."},
        JudgeRow{"IntegerProseMinus", IntegerQuestion(), "−7", U',', Outcome::Wrong,
                 Mistake::Fibonacci, "Fibonacci"},
        JudgeRow{"IntegerNotReal", IntegerQuestion(), "31,0", U',', Outcome::Unreadable,
                 Mistake::Other, "Bitte eine ganze Zahl wie 42 eingeben"},
        JudgeRow{"IntegerOutOfRange", IntegerQuestion(), "99999999999", U',', Outcome::Unreadable,
                 Mistake::Other, "Bitte eine ganze Zahl wie 42 eingeben"},
        JudgeRow{"PairSemicolon", PairQuestion(), "18; 12", U',', Outcome::Right, Mistake::Other,
                 "Richtig."},
        JudgeRow{"PairCommaInBrackets", PairQuestion(), "(18, 12)", U'.', Outcome::Right,
                 Mistake::Other, "Richtig."},
        JudgeRow{"PairOtherOrder", PairQuestion(), "12;18", U',', Outcome::Wrong,
                 Mistake::ArgumentOrder, "b"},
        JudgeRow{"PairOfOne", PairQuestion(), "18", U',', Outcome::Unreadable, Mistake::Other,
                 "Bitte zwei ganze Zahlen wie 18; 12 eingeben"},
        JudgeRow{"PairOfThree", PairQuestion(), "18; 12; 6", U'.', Outcome::Unreadable,
                 Mistake::Other, "Bitte zwei ganze Zahlen wie 18, 12 eingeben"},
        JudgeRow{"TextQuoted", TextQuestion(), "„c\u0308b“", U',', Outcome::Right, Mistake::Other,
                 "Richtig."},
        JudgeRow{"TextReversedByCharacter", TextQuestion(), "bc\u0308", U',', Outcome::Wrong,
                 Mistake::CharacterOrder, "Folge"},
        // Reversed by bytes or code points, the umlaut would sit on the b.
        JudgeRow{"TextReversedByCodePoint", TextQuestion(), "b\u0308c", U',', Outcome::Wrong,
                 Mistake::Other, "Zeile"},
        JudgeRow{"TextEmpty", TextQuestion(), "", U',', Outcome::Unreadable, Mistake::Other,
                 "Bitte einen Text eingeben"},
        JudgeRow{"TextOverlong", TextQuestion(), std::string(5000, 'c'), U',', Outcome::Unreadable,
                 Mistake::Other, "Bitte einen Text eingeben"}),
    RowName());

TEST(Prediction, TallyAndSummary) {
    EXPECT_EQ(funktionen::TallyLine(7, 9), "Richtig beim ersten Versuch: 7 von 9");
    EXPECT_EQ(funktionen::MistakeSummary({}), "");
    EXPECT_EQ(
        funktionen::MistakeSummary(
            {{Mistake::OneLevelOff, 1}, {Mistake::WayBackForgotten, 2}, {Mistake::TooEarly, 0}}),
        "2\u00a0× auf dem Rückweg nicht weitergerechnet; 1\u00a0× eine Ebene daneben");
}

} // namespace
