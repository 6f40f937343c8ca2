#pragma once

// What the "Wachstum" chart draws: a curve per twin and quantity, each with its law. No Qt.

#include "funktionen/Exercise.h"
#include "funktionen/growth/Fit.h"
#include "funktionen/growth/Measure.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace funktionen {

// What a series is drawn and fitted by.
enum class GrowthQuantity {
    Time, // "Zeit": seconds
    Work, // "Aufrufe/Schritte": a recursion's calls, a loop's steps
    Stack // "Stapel": bytes
};

// What the chart draws as one line: a twin's values of one quantity at its sizes, or the
// exercise's own count (ExtraCount: Hofstadter Q's calls without the table, "ohne Tabelle";
// sizes whose count passed course::Tally::CountLimit are left out).
struct GrowthCurve {
    std::string name;       // the twin's, or the extra count's curve: "ohne Tabelle"
    std::string noun;       // "Zeit", "Aufrufe", "Schritte", "Stapel"
    std::size_t series = 0; // the index of its series
    bool extra = false;     // the exercise's own count
    std::vector<std::pair<std::int64_t, double>> points; // size, positive value
    GrowthFit fit;
};

// The curves of a quantity, a series' after it and the exercise's own count after the first
// series' where it counts one and the quantity is Work; each with its fit, which leaves out the
// points at unfittedSize (a computation's own run beside a series of worst cases; 0: none).
std::vector<GrowthCurve> GrowthCurves(const std::vector<GrowthSeries>& series,
                                      GrowthQuantity quantity, const ExtraCount& extra,
                                      std::int64_t unfittedSize = 0);

} // namespace funktionen
