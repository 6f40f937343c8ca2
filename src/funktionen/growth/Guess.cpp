#include "funktionen/growth/Guess.h"

#include <cmath>

namespace funktionen {

std::string_view GuessWords(GrowthGuess guess) {
    switch (guess) {
    case GrowthGuess::Constant:
        return "bleibt gleich";
    case GrowthGuess::Logarithmic:
        return "wie log n";
    case GrowthGuess::Linear:
        return "wie n";
    case GrowthGuess::Quadratic:
        return "wie n²";
    case GrowthGuess::Exponential:
        return "wie 2ⁿ";
    }
    return {};
}

std::vector<GrowthQuestion> GrowthQuestions(const Exercise& exercise) {
    const std::string routine(exercise.recursive.routine);
    const std::string size(exercise.growth.sizeName);
    const ExtraCount& extra = exercise.growth.extra;
    if (!extra.Counted())
        return {{.text = "Wie wächst die Zeit von " + routine + " mit " + size + "?",
                 .quantity = GrowthQuantity::Time,
                 .extra = false,
                 .reason = exercise.growth.reason,
                 .told = ""}};
    const std::string calls = "Wie wächst die Zahl der Aufrufe von " + routine + " mit " + size;
    return {{.text = calls + " " + std::string(extra.calls) + "?",
             .quantity = GrowthQuantity::Work,
             .extra = false,
             .reason = exercise.growth.reason,
             .told = extra.callsTold},
            {.text = calls + " " + std::string(extra.counted) + "?",
             .quantity = GrowthQuantity::Work,
             .extra = true,
             .reason = extra.reason,
             .told = extra.countedTold}};
}

std::optional<GrowthGuess> GuessOf(const GrowthFit& fit) {
    switch (fit.law) {
    case GrowthFit::Law::Constant:
        return GrowthGuess::Constant;
    case GrowthFit::Law::Logarithmic:
        return GrowthGuess::Logarithmic;
    case GrowthFit::Law::Exponential:
        return GrowthGuess::Exponential;
    case GrowthFit::Law::Power:
        if (std::abs(fit.exponent - 1) <= 0.25)
            return GrowthGuess::Linear;
        if (std::abs(fit.exponent - 2) <= 0.25)
            return GrowthGuess::Quadratic;
        return std::nullopt;
    case GrowthFit::Law::None:
    case GrowthFit::Law::TooShort:
    case GrowthFit::Law::Unclear:
        return std::nullopt;
    }
    return std::nullopt;
}

std::string GuessLine(GrowthGuess guess, const GrowthFit& fit, std::string_view reason,
                      char32_t decimalSeparator) {
    if (fit.law == GrowthFit::Law::None)
        return "Gemessen: zu wenige Punkte für eine Aussage";
    if (fit.law == GrowthFit::Law::TooShort)
        return "Gemessen: zu kurz für eine Aussage";
    if (fit.law == GrowthFit::Law::Unclear)
        return "Gemessen: kein Gesetz erkennbar";
    const std::optional<GrowthGuess> measured = GuessOf(fit);
    if (measured == guess)
        return "Richtig: " + std::string(GuessWords(guess));
    const std::string law =
        measured ? std::string(GuessWords(*measured)) : "wie " + GrowthWords(fit, decimalSeparator);
    return "Gemessen: " + law + (reason.empty() ? "" : " – " + std::string(reason));
}

} // namespace funktionen
