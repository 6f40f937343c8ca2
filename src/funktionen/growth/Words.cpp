#include "funktionen/growth/Words.h"

#include "platform/core/ChartNumbers.h"

namespace funktionen {

namespace {

// "wächst wie n^1,0", "wachsen wie log n", "bleibt gleich", "zu wenige Punkte".
std::string Growing(const GrowthCurve& curve, bool saysNoun, char32_t decimalSeparator) {
    const bool plural = curve.noun == "Aufrufe" || curve.noun == "Schritte";
    const std::string noun = saysNoun ? curve.noun + " " : "";
    switch (curve.fit.law) {
    case GrowthFit::Law::None:
        return "zu wenige Punkte";
    case GrowthFit::Law::Constant:
        return noun + (plural ? "bleiben gleich" : "bleibt gleich");
    case GrowthFit::Law::Power:
        if (curve.fit.exponent < 0)
            return noun + (plural ? "fallen wie " : "fällt wie ") +
                   GrowthWords(curve.fit, decimalSeparator);
        break;
    case GrowthFit::Law::Exponential:
    case GrowthFit::Law::Logarithmic:
        break;
    }
    return (saysNoun ? noun + (plural ? "wachsen " : "wächst ") : std::string()) + "wie " +
           GrowthWords(curve.fit, decimalSeparator);
}

} // namespace

std::string GrowthWords(const GrowthFit& fit, char32_t decimalSeparator) {
    switch (fit.law) {
    case GrowthFit::Law::Power:
        return "n^" + platform::DecimalToStr(fit.exponent, 1, decimalSeparator);
    case GrowthFit::Law::Exponential:
        return platform::DecimalToStr(fit.base, 1, decimalSeparator) + "^n";
    case GrowthFit::Law::Logarithmic:
        return "log n";
    case GrowthFit::Law::None:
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
        lastNoun = &curve.noun;
    }
    return sentence;
}

} // namespace funktionen
