#include "funktionen.h"
#include "funktionen/Exercises.h"
#include "funktionen/growth/Guess.h"

#include "NamedRows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using funktionen::GrowthFit;
using funktionen::GrowthGuess;
using Law = funktionen::GrowthFit::Law;
using testsupport::PrintTo;
using testsupport::RowName;

struct GuessRow {
    const char* name;
    GrowthFit fit;
    GrowthGuess guess;
    const char* line;
};

constexpr const char* Halving = "Euklids Schritte halbieren die Zahlen";

const GuessRow GuessRows[] = {
    {"LinearRight", {Law::Power, 1.04, 0}, GrowthGuess::Linear, "Richtig: wie n"},
    {"LinearAtTheEdge", {Law::Power, 0.76, 0}, GrowthGuess::Linear, "Richtig: wie n"},
    {"QuadraticRight", {Law::Power, 1.9, 0}, GrowthGuess::Quadratic, "Richtig: wie n²"},
    {"ConstantRight", {Law::Constant, 0, 0}, GrowthGuess::Constant, "Richtig: bleibt gleich"},
    {"LogarithmRight", {Law::Logarithmic, 0, 0}, GrowthGuess::Logarithmic, "Richtig: wie log n"},
    {"ExponentialRight", {Law::Exponential, 0, 1.6}, GrowthGuess::Exponential, "Richtig: wie 2ⁿ"},
    {"LogarithmGuessedLinear",
     {Law::Logarithmic, 0, 0},
     GrowthGuess::Linear,
     "Gemessen: wie log n – Euklids Schritte halbieren die Zahlen"},
    {"LinearGuessedQuadratic",
     {Law::Power, 1.0, 0},
     GrowthGuess::Quadratic,
     "Gemessen: wie n – Euklids Schritte halbieren die Zahlen"},
    {"ExponentialGuessedQuadratic",
     {Law::Exponential, 0, 1.6},
     GrowthGuess::Quadratic,
     "Gemessen: wie 2ⁿ – Euklids Schritte halbieren die Zahlen"},
    // A law between the choices is said as the slope line says it.
    {"BetweenTheChoices",
     {Law::Power, 1.5, 0},
     GrowthGuess::Linear,
     "Gemessen: wie n^1,5 – Euklids Schritte halbieren die Zahlen"},
    {"NothingFitted",
     {Law::None, 0, 0},
     GrowthGuess::Linear,
     "Gemessen: zu wenige Punkte für eine Aussage"},
};

class GuessLine : public testing::TestWithParam<GuessRow> {};

TEST_P(GuessLine, ComparesTheGuessWithTheFittedLaw) {
    const GuessRow& row = GetParam();
    EXPECT_EQ(funktionen::GuessLine(row.guess, row.fit, Halving, U','), row.line);
}

INSTANTIATE_TEST_SUITE_P(Funktionen, GuessLine, testing::ValuesIn(GuessRows), RowName());

// Every exercise asks about its recursion's time, Hofstadter Q about its calls with and without
// the table; each question has its reason.
TEST(GrowthQuestions, EveryExerciseAsksWithAReason) {
    for (const funktionen::Exercise* exercise : funktionen::Exercises()) {
        const auto questions = funktionen::GrowthQuestions(*exercise);
        ASSERT_EQ(questions.size(), exercise->growth.extra.Counted() ? 2u : 1u) << exercise->name;
        for (const funktionen::GrowthQuestion& question : questions) {
            EXPECT_NE(question.text.find(exercise->recursive.routine), std::string::npos);
            EXPECT_FALSE(question.reason.empty()) << question.text;
        }
    }
    EXPECT_EQ(funktionen::GrowthQuestions(funktionen::KapitalExercise).front().text,
              "Wie wächst die Zeit von KapitalRek mit C?");
}

} // namespace
