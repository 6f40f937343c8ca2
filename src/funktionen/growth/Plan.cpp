#include "funktionen/growth/Plan.h"

#include "platform/core/convert.h"

#include <cstddef>

namespace funktionen {

namespace {

// The characters of a text the computation's name shows.
constexpr std::size_t ShownCharacters = 20;

std::string Shortened(const Text& text) {
    if (text.size() <= ShownCharacters)
        return std::string(text.utf8());
    return std::string(text.utf8().substr(0, text.Bytes(ShownCharacters))) + "…";
}

} // namespace

GrowthPlan PlanGrowth(const Exercise& exercise, const Inputs& inputs, char32_t decimalSeparator) {
    GrowthPlan plan;
    plan.exercise = std::string(exercise.name);
    plan.twins = {"Rekursiv"};
    if (exercise.HasTwins())
        plan.twins.emplace_back("Iterativ");
    plan.lastSize = exercise.growth.size(inputs);
    plan.sizes = exercise.growth.sizes(plan.lastSize);
    plan.sizeName = std::string(exercise.growth.sizeName);
    plan.extra = exercise.growth.extra;
    plan.computation = ComputationText(exercise, inputs, decimalSeparator);
    plan.note = std::string(exercise.growth.worstCase);
    const bool ownRunApart = !plan.note.empty();
    if (ownRunApart) {
        if (plan.sizes.empty() || plan.sizes.back() < plan.lastSize)
            plan.sizes.push_back(plan.lastSize);
        plan.unfittedSize = plan.lastSize;
    }
    plan.run = [&exercise, inputs, ownRunApart, last = plan.lastSize](std::size_t twin,
                                                                      std::int64_t size) {
        const Twin& routine = exercise.Of(twin == 0 ? Way::Recursive : Way::Iterative);
        const Inputs at = ownRunApart && size == last ? inputs : exercise.growth.at(inputs, size);
        return GrowthRoutine([&routine, at] { routine.compute(at); });
    };
    return plan;
}

std::string ComputationText(const Exercise& exercise, const Inputs& inputs,
                            char32_t decimalSeparator) {
    std::string text = std::string(exercise.name) + " mit ";
    std::size_t integers = 0;
    std::size_t reals = 0;
    for (const FieldRead& read : exercise.reads) {
        if (read.field != exercise.reads.front().field)
            text += ", ";
        text += std::string(1, read.field) + " = ";
        switch (read.reading) {
        case Reading::AsInteger:
            text += platform::IntToStr(inputs.integers.at(integers++));
            break;
        case Reading::AsReal:
            text += platform::FloatToStr(inputs.reals.at(reals++), decimalSeparator);
            break;
        case Reading::AsText:
            text += "„" + Shortened(inputs.text) + "“";
            break;
        }
    }
    return text;
}

} // namespace funktionen
