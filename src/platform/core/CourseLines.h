#pragma once

#include "platform/core/Course.h"

#include <string>
#include <vector>

namespace platform {

// The course as the user reads it, one UTF-8 line each; the routines' arguments and values are
// written as the program writes numbers (IntToStr, FloatToStr with `decimalSeparator`) and
// separated by "; " where the separator is ",", by ", " otherwise; counts and sizes in the
// German number style of convert.h.
//   A recursion: "Ebene 1: KapitalRek(10; 1000; 5)" for each level down, the deepest one ending
//   in " – Basisfall, liefert 1000"; "Ebene 11 liefert 1000" for each level back up; then
//   "Stapel: ≈ 48 B je Ebene, 528 B bei 11 Ebenen" once there are two levels to measure by.
//   A loop: the call "KapitalIter(10; 1000; 5)", "Schritt 1: K = 1050" for each step with its
//   variables after it ("Schritt 1: a = 6; b = 12"), then "Ergebnis: 1628,89462677744".
//   Hofstadter Q: "Q(1) = 1", "Q(2) = 1", then each term as its table got it,
//   "Q(6) = Q(6 − Q(5)) + Q(6 − Q(4)) = Q(3) + Q(3) = 2 + 2 = 4"; for n ≤ 10 also
//   "Aufrufe ohne Tabelle:" and the plain recursion's call tree, two spaces further in per
//   level, a call it makes again marked " (wiederholt)" and not followed further.
// More than 2 × Course::Head levels, steps or terms show the first and the last ten of them
// with "… 9 999 980 Ebenen ausgelassen …" (or "Schritte", "Terme") between: some 50 lines at
// most, formatted from the recorded entries alone, whatever the depth. A text shows at most
// Course::ShownCharacters characters, then "…“ (1 000 000 Zeichen)". Empty for a course that
// recorded nothing.
std::vector<std::string> CourseLines(const Course& course, char32_t decimalSeparator);

} // namespace platform
