#include "funktionen/growth/Plan.h"

namespace funktionen {

GrowthPlan PlanGrowth(const Exercise& exercise, const Inputs& inputs) {
    GrowthPlan plan;
    plan.exercise = std::string(exercise.name);
    plan.twins = {"Rekursiv"};
    if (exercise.HasTwins())
        plan.twins.emplace_back("Iterativ");
    plan.lastSize = exercise.growth.size(inputs);
    plan.sizes = exercise.growth.sizes(plan.lastSize);
    plan.sizeName = std::string(exercise.growth.sizeName);
    plan.hasTableCalls = exercise.growth.callsWithoutTable;
    plan.run = [&exercise, inputs](std::size_t twin, std::int64_t size) -> GrowthRoutine {
        const Twin& routine = exercise.Of(twin == 0 ? Way::Recursive : Way::Iterative);
        return [&routine, at = exercise.growth.at(inputs, size)] { routine.compute(at); };
    };
    return plan;
}

} // namespace funktionen
