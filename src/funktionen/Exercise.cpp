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

std::string ResultText(const Value& value, char32_t decimalSeparator) {
    struct Writer {
        char32_t separator;
        std::string operator()(Integer integer) const { return platform::IntToStr(integer); }
        std::string operator()(Real real) const { return platform::FloatToStr(real, separator); }
        std::string operator()(const Text& text) const { return std::string(text.utf8()); }
    };
    return std::visit(Writer{decimalSeparator}, value);
}

} // namespace funktionen
