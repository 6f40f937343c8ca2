#pragma once

// A law of growth and a chart's curves in German words, as the slope line says them. No Qt.

#include "funktionen/growth/Curves.h"
#include "funktionen/growth/Fit.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace funktionen {

// The law as the slope line writes it: "n", "n^2", "n^1,5", "1,6^n", "log n"; empty where it
// states no law.
std::string GrowthWords(const GrowthFit& fit, char32_t decimalSeparator);

// The slope line: "Rekursiv: Zeit wächst wie n; Iterativ: wie n", the noun said again only where
// it changes; "bleibt gleich" for a constant, "zu kurz für eine Aussage" for a series that tells
// no law, "kein Gesetz erkennbar" where none rising fits, "zu wenige Punkte" for no fit.
std::string GrowthSentence(const std::vector<GrowthCurve>& curves, char32_t decimalSeparator);

// A size as the window says it: "C = 10 000 000", "max(|A|, |B|) = 13"; where the size's name is
// a word, after the number: "2 500 Zeichen".
std::string SizeWords(std::string_view sizeName, std::int64_t size);

} // namespace funktionen
