// Measures Wachstum's series for a few computations, as the window does, and prints each
// quantity's slope line: what repeated runs say for the same inputs.

#include "course/Observers.h"
#include "funktionen.h"
#include "funktionen/growth/Curves.h"
#include "funktionen/growth/Measure.h"
#include "funktionen/growth/Plan.h"
#include "funktionen/growth/Words.h"
#include "platform/core/Progress.h"

#include "BigStack.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using funktionen::GrowthQuantity;
using funktionen::Inputs;

struct Case {
    const char* name;
    const funktionen::Exercise* exercise;
    Inputs inputs;
};

void Print(const Case& one) {
    const funktionen::GrowthPlan plan = funktionen::PlanGrowth(*one.exercise, one.inputs, U',');
    std::vector<funktionen::GrowthSeries> series;
    RunOnComputationStack([&] {
        platform::Progress progress;
        const course::ThreadObservers observers({.progress = &progress});
        series = funktionen::MeasureSeries(plan.twins, plan.sizes, plan.run);
    });
    if (std::getenv("GROWTH_POINTS") != nullptr)
        for (const funktionen::GrowthSeries& one_series : series) {
            std::printf("%s %s:", one.name, one_series.twin.c_str());
            for (const funktionen::GrowthPoint& point : one_series.points)
                std::printf(" %lld:%.0f", static_cast<long long>(point.size), point.seconds * 1e9);
            std::printf("\n");
        }
    for (const GrowthQuantity quantity :
         {GrowthQuantity::Time, GrowthQuantity::Work, GrowthQuantity::Stack})
        std::printf(
            "%s\t%s\n", one.name,
            funktionen::GrowthSentence(
                funktionen::GrowthCurves(series, quantity, plan.extra, plan.unfittedSize), U',')
                .c_str());
}

} // namespace

int main() {
    const std::vector<Case> cases = {
        {"ggT 12/18", &funktionen::GgtExercise, Inputs{{12, 18}, {}, {}}},
        {"Kapital C = 10", &funktionen::KapitalExercise, Inputs{{10, 0}, {1000, 5}, {}}},
        {"Q 6", &funktionen::HofstadterQExercise, Inputs{{6, 0}, {}, {}}},
        {"Q 10", &funktionen::HofstadterQExercise, Inputs{{10, 0}, {}, {}}},
        {"Palindrom 2 500", &funktionen::PalindromExercise,
         Inputs{{}, {}, funktionen::Text(std::string(2500, 'a'))}},
        {"Kapital C = 1000", &funktionen::KapitalExercise, Inputs{{1000, 0}, {1000, 5}, {}}},
    };
    for (const Case& one : cases)
        Print(one);
}
