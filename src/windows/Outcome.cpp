#include "windows/Outcome.h"

#include "course/Record.h"
#include "platform/core/NumberStyle.h"
#include "platform/core/convert.h"
#include "platform/qt/DecimalSeparator.h"
#include "windows/Observed.h"

#include <utility>
#include <variant>

namespace {

// A long text as the "Ablauf" window shows it: its first characters, then its length.
std::string Abridged(const platform::Text& text) {
    constexpr std::size_t Head = course::Record::TextHead;
    if (text.size() <= Head)
        return std::string(text.utf8());
    platform::Text head;
    for (std::size_t position = 1; position <= Head; ++position)
        head.AppendCharacter(text, position);
    return std::string(head.utf8()) + "… (" +
           platform::CountToStr(static_cast<std::int64_t>(text.size()), "Zeichen", "Zeichen") + ")";
}

} // namespace

Outcome ComputeOutcome(const funktionen::Exercise& exercise, funktionen::Way way,
                       const funktionen::Inputs& inputs) {
    const funktionen::Twin& twin = exercise.Of(way);
    // The routine runs on the computation thread with its own copy of the inputs.
    auto computed =
        ComputeObserved(twin.totalSteps(inputs), [&twin, inputs] { return twin.compute(inputs); });
    if (auto* text = std::get_if<platform::Text>(&computed.value)) {
        std::string abridged = Abridged(*text);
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
