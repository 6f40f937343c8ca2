#include "funktionen/Exercise.h"

#include "platform/core/NumberStyle.h"
#include "platform/core/convert.h"

namespace funktionen {

const Twin& Exercise::Of(Way way) const {
    switch (way) {
    case Way::Recursive:
        return recursive;
    case Way::Iterative:
        return iterative ? *iterative : recursive;
    }
    return recursive;
}

std::string RecursionCost(const course::Tally& tally, std::chrono::nanoseconds time,
                          char32_t decimalSeparator) {
    return "Rekursiv: " + platform::CountToStr(tally.levels, "Ebene", "Ebenen") + ", " +
           platform::CountToStr(tally.calls, "Aufruf", "Aufrufe") + ", " +
           platform::DurationToStr(time, decimalSeparator);
}

std::string LoopCost(const course::Tally& tally, std::chrono::nanoseconds time,
                     char32_t decimalSeparator) {
    return "Iterativ: " + platform::CountToStr(tally.steps, "Schritt", "Schritte") + ", " +
           platform::DurationToStr(time, decimalSeparator);
}

Inputs WithFirstInteger(const Inputs& inputs, std::int64_t size) {
    Inputs at = inputs;
    at.integers[0] = static_cast<Integer>(size);
    return at;
}

} // namespace funktionen
