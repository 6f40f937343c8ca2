#pragma once

// "Wachstum" guessed first: the questions the window asks of an exercise before it measures, the
// choices, and the line that compares the guess with the law fitted to the measurement. No Qt.

#include "funktionen/Exercise.h"
#include "funktionen/growth/Curves.h"
#include "funktionen/growth/Fit.h"
#include "funktionen/growth/Words.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace funktionen {

// The choices, in the order the window offers them.
enum class GrowthGuess { Constant, Logarithmic, Linear, Quadratic, Exponential };
inline constexpr std::array<GrowthGuess, 5> GrowthGuesses{
    GrowthGuess::Constant, GrowthGuess::Logarithmic, GrowthGuess::Linear, GrowthGuess::Quadratic,
    GrowthGuess::Exponential};

// "bleibt gleich", "wie log n", "wie n", "wie n²", "wie 2ⁿ".
std::string_view GuessWords(GrowthGuess guess);

// One question: its text, and the curve whose fitted law answers it: the first series' curve of
// `quantity`, or the exercise's own count (ExtraCount: Hofstadter Q's calls without the table).
struct GrowthQuestion {
    std::string text; // "Wie wächst die Zeit von KapitalRek mit C?"
    GrowthQuantity quantity = GrowthQuantity::Time;
    bool extra = false;
    std::string_view reason; // why the law is what it is
    std::string_view told;   // how its answer is told beside another's: "Ohne Tabelle"
};

// The time of the recursive routine; for an exercise whose calls are drawn beside those without
// its table, its calls with the table and without it.
std::vector<GrowthQuestion> GrowthQuestions(const Exercise& exercise);

// The choice that names the fitted law, if one does: Constant, Logarithmic and Exponential
// their own, a power law n^1 and n^2 within a quarter of the exponent.
std::optional<GrowthGuess> GuessOf(const GrowthFit& fit);

// The line after the measurement: "Richtig: wie n" where the guess names the fitted law, else
// "Gemessen: wie log n – " and the reason; the measured law in GrowthWords' words where no
// choice names it ("wie n^1,5"), "zu wenige Punkte für eine Aussage" where nothing was fitted,
// "zu kurz für eine Aussage" where the series tells no law, "kein Gesetz erkennbar" where none
// rising fits.
std::string GuessLine(GrowthGuess guess, const GrowthFit& fit, std::string_view reason,
                      char32_t decimalSeparator);

} // namespace funktionen
