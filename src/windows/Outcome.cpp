#include "windows/Outcome.h"

#include "funktionen/ResultText.h"
#include "platform/qt/DecimalSeparator.h"
#include "windows/Observed.h"

#include <utility>
#include <variant>

Outcome ComputeOutcome(const funktionen::Exercise& exercise, funktionen::Way way,
                       const funktionen::Inputs& inputs) {
    const funktionen::Twin& twin = exercise.Of(way);
    // The routine runs on the computation thread with its own copy of the inputs.
    auto computed =
        ComputeObserved(twin.totalSteps(inputs), [&twin, inputs] { return twin.compute(inputs); });
    if (auto* text = std::get_if<platform::Text>(&computed.value)) {
        std::string abridged = funktionen::AbridgedResultText(*text, platform::DecimalSeparator());
        return {std::move(*text), std::move(abridged), std::move(computed.effort)};
    }
    const std::string result = funktionen::ResultText(computed.value, platform::DecimalSeparator());
    return {platform::Text(result), result, std::move(computed.effort)};
}

std::string CostLine(const funktionen::Exercise& exercise, funktionen::Way way,
                     const Outcome& outcome) {
    return exercise.Of(way).cost(outcome.effort.tally, outcome.effort.time,
                                 platform::DecimalSeparator());
}
