#include "funktionen/growth/Words.h"

#include "platform/core/ChartNumbers.h"
#include "platform/core/NumberStyle.h"
#include "platform/core/convert.h"

#include <algorithm>

#include <cmath>
#include <cstdint>

namespace funktionen {

namespace {

// "wächst wie n", "wachsen wie log n", "bleibt gleich", "zu kurz für eine Aussage": the noun
// only with a law or a constant.
std::string Growing(const GrowthCurve& curve, bool saysNoun, char32_t decimalSeparator) {
    const bool plural = curve.noun == "Aufrufe" || curve.noun == "Schritte";
    const std::string noun = saysNoun ? curve.noun + " " : "";
    switch (curve.fit.law) {
    case GrowthFit::Law::None:
        return "zu wenige Punkte";
    case GrowthFit::Law::TooShort:
        return "zu kurz für eine Aussage";
    case GrowthFit::Law::Unclear:
        return "kein Gesetz erkennbar";
    case GrowthFit::Law::Constant:
        return noun + (plural ? "bleiben gleich" : "bleibt gleich");
    case GrowthFit::Law::Power:
    case GrowthFit::Law::Exponential:
    case GrowthFit::Law::Logarithmic:
        break;
    }
    return (saysNoun ? noun + (plural ? "wachsen " : "wächst ") : std::string()) + "wie " +
           GrowthWords(curve.fit, decimalSeparator);
}

bool SaysLaw(const GrowthFit& fit) {
    return fit.law == GrowthFit::Law::Constant || !GrowthWords(fit, U',').empty();
}

} // namespace

std::string GrowthWords(const GrowthFit& fit, char32_t decimalSeparator) {
    switch (fit.law) {
    case GrowthFit::Law::Power:
        if (fit.exponent == 1)
            return "n";
        if (fit.exponent == std::round(fit.exponent))
            return "n^" + platform::IntToStr(static_cast<std::int64_t>(fit.exponent));
        return "n^" + platform::DecimalToStr(fit.exponent, 1, decimalSeparator);
    case GrowthFit::Law::Exponential:
        return platform::DecimalToStr(fit.base, 1, decimalSeparator) + "^n";
    case GrowthFit::Law::Logarithmic:
        return "log n";
    case GrowthFit::Law::None:
    case GrowthFit::Law::TooShort:
    case GrowthFit::Law::Unclear:
    case GrowthFit::Law::Constant:
        return {};
    }
    return {};
}

std::string GrowthSentence(const std::vector<GrowthCurve>& curves, char32_t decimalSeparator) {
    std::string sentence;
    const std::string* lastNoun = nullptr;
    for (const GrowthCurve& curve : curves) {
        const bool saysNoun = lastNoun == nullptr || *lastNoun != curve.noun;
        if (!sentence.empty())
            sentence += "; ";
        sentence += curve.name + ": " + Growing(curve, saysNoun, decimalSeparator);
        if (SaysLaw(curve.fit))
            lastNoun = &curve.noun;
    }
    return sentence;
}

std::string SizeWords(std::string_view sizeName, std::int64_t size) {
    const bool word =
        sizeName.size() > 1 && std::all_of(sizeName.begin(), sizeName.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        });
    const std::string number = platform::GroupedIntToStr(size);
    return word ? number + " " + std::string(sizeName) : std::string(sizeName) + " = " + number;
}

} // namespace funktionen
