#include "funktionen/Prediction.h"

#include "platform/core/Exceptions.h"
#include "platform/core/NumberStyle.h"
#include "platform/core/Text.h"
#include "platform/core/convert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace funktionen {

namespace {

// Longer answers are not read: a number the fields take has far fewer characters, and a text
// asked for has at most a course's kept head.
constexpr std::size_t LongestAnswer = 256;

// The digits of a real's text, as the learner typed them or the course wrote them.
struct Digits {
    int significant = 0;    // from the first non-zero digit on; 0 for a zero
    std::int64_t place = 0; // the power of ten of the last digit
};

// The decimal separator as UTF-8, taken from the platform's own writing of a half.
std::string SeparatorText(char32_t decimalSeparator) {
    const std::string half = platform::FloatToStr(0.5, decimalSeparator);
    return half.substr(1, half.size() - 2);
}

// Reads the digits of a text StrToFloat has accepted: spaces, a sign, digits, the separator and
// more digits, an exponent.
Digits DigitsOf(std::string_view text, std::string_view separator) {
    Digits digits;
    bool seen = false; // a non-zero digit
    std::int64_t fraction = 0;
    bool inFraction = false;
    std::size_t pos = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c >= '0' && c <= '9') {
            seen = seen || c != '0';
            if (seen)
                ++digits.significant;
            if (inFraction)
                ++fraction;
        } else if (!inFraction && text.substr(pos).starts_with(separator)) {
            inFraction = true;
            pos += separator.size() - 1;
        } else if (c == 'e' || c == 'E') {
            break;
        }
    }
    std::int64_t exponent = 0;
    bool negative = false;
    for (++pos; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '-')
            negative = true;
        else if (c >= '0' && c <= '9')
            exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), 100000);
    }
    digits.place = (negative ? -exponent : exponent) - fraction;
    return digits;
}

// Whether `typed`, whose last digit is at 10^place, is `value` rounded there; a value halfway
// between two such numbers may be rounded either way.
bool Agrees(double typed, std::int64_t place, double value) {
    const double unit =
        std::pow(10.0, static_cast<double>(std::clamp<std::int64_t>(place, -400, 400)));
    // What reading the typed digits into a double may have moved them by.
    const double slack = std::max(unit * 1e-9, std::fabs(value) * 4.5e-16);
    return std::fabs(typed - value) <= unit / 2 + slack;
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// GCC 12 at -O3 warns, falsely, that replacing the sign inside the string may overlap its own
// buffer (its bug 105329, in the inlined std::string replace); the texts are distinct.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
// The minus sign as prose writes it, "−4", read as the fields' "-".
std::string PlainMinus(std::string_view text) {
    std::string out(text);
    for (std::size_t at; (at = out.find("−")) != std::string::npos;)
        out.replace(at, std::string_view("−").size(), "-");
    return out;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

std::optional<std::int64_t> ReadInteger(std::string_view text) {
    try {
        return platform::StrToInt(PlainMinus(Trimmed(text)));
    } catch (const platform::EConvertError&) {
        return std::nullopt;
    }
}

// "18; 12", "18, 12" or "(18; 12)".
std::optional<std::array<std::int64_t, 2>> ReadPair(std::string_view text) {
    text = Trimmed(text);
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')')
        text = text.substr(1, text.size() - 2);
    const auto part = text.find_first_of(";,");
    if (part == std::string_view::npos || text.find_first_of(";,", part + 1) != std::string::npos)
        return std::nullopt;
    const auto a = ReadInteger(text.substr(0, part));
    const auto b = ReadInteger(text.substr(part + 1));
    if (!a || !b)
        return std::nullopt;
    return std::array<std::int64_t, 2>{*a, *b};
}

// The text without the quotes the course writes around it, „abc“ or "abc".
std::string_view Unquoted(std::string_view text) {
    for (const auto& [open, close] :
         {std::pair<std::string_view, std::string_view>{"„", "“"}, {"“", "”"}, {"\"", "\""}})
        if (text.size() >= open.size() + close.size() && text.starts_with(open) &&
            text.ends_with(close))
            return text.substr(open.size(), text.size() - open.size() - close.size());
    return text;
}

std::string FormatLine(const Question& question, char32_t decimalSeparator) {
    // An example of the form, never the asked value: that would answer the question.
    switch (question.form) {
    case AnswerForm::Integer:
        return "Bitte eine ganze Zahl wie 42 eingeben";
    case AnswerForm::Real:
        return "Bitte eine Zahl wie " + platform::FloatToStr(1157.63, decimalSeparator) +
               " eingeben";
    case AnswerForm::IntegerPair:
        return std::string("Bitte zwei ganze Zahlen wie 18") +
               (decimalSeparator == U',' ? "; " : ", ") + "12 eingeben";
    case AnswerForm::Text:
        return "Bitte einen Text eingeben";
    }
    return {};
}

Verdict Unreadable(std::string line) {
    return {Verdict::Outcome::Unreadable, Mistake::Other, std::move(line)};
}

// The verdict once the answer is read: right, the first wrong model it is, or the hint.
template <class Is> Verdict Compared(const Question& question, Is is) {
    if (is(question.integers, question.real, question.textValue))
        return {Verdict::Outcome::Right, Mistake::Other, "Richtig."};
    for (const WrongModel& model : question.wrong)
        if (is(model.integers, model.real, model.text))
            return {Verdict::Outcome::Wrong, model.mistake, model.feedback};
    return {Verdict::Outcome::Wrong, Mistake::Other, question.hint};
}

} // namespace

Verdict Judge(const Question& question, std::string_view typed, char32_t decimalSeparator) {
    const std::size_t longest = std::max(LongestAnswer, 4 * question.textValue.size());
    if (Trimmed(typed).empty() || typed.size() > longest)
        return Unreadable(FormatLine(question, decimalSeparator));
    using Integers = std::vector<std::int64_t>;
    switch (question.form) {
    case AnswerForm::Integer: {
        const auto answer = ReadInteger(typed);
        if (!answer)
            return Unreadable(FormatLine(question, decimalSeparator));
        return Compared(question, [&](const Integers& integers, double, const std::string&) {
            return integers.size() == 1 && integers[0] == *answer;
        });
    }
    case AnswerForm::IntegerPair: {
        const auto answer = ReadPair(typed);
        if (!answer)
            return Unreadable(FormatLine(question, decimalSeparator));
        return Compared(question, [&](const Integers& integers, double, const std::string&) {
            return integers.size() == 2 && integers[0] == (*answer)[0] &&
                   integers[1] == (*answer)[1];
        });
    }
    case AnswerForm::Real: {
        const std::string text = PlainMinus(typed);
        double answer = 0;
        try {
            answer = platform::StrToFloat(text, decimalSeparator);
        } catch (const platform::Exception&) {
            return Unreadable(FormatLine(question, decimalSeparator));
        }
        const std::string separator = SeparatorText(decimalSeparator);
        const Digits digits = DigitsOf(text, separator);
        const int needed = std::min(
            3,
            std::max(1, DigitsOf(platform::FloatToStr(question.real, decimalSeparator), separator)
                            .significant));
        if (answer != 0 && digits.significant < needed)
            return Unreadable("Bitte mindestens drei Stellen angeben");
        return Compared(question, [&](const Integers&, double real, const std::string&) {
            // A zero has no significant digits to agree to.
            return digits.significant == 0 ? real == 0 : Agrees(answer, digits.place, real);
        });
    }
    case AnswerForm::Text: {
        const platform::Text answer(Unquoted(typed));
        return Compared(question, [&](const Integers&, double, const std::string& text) {
            return platform::Text(text) == answer;
        });
    }
    }
    return Unreadable(FormatLine(question, decimalSeparator));
}

std::string MistakeName(Mistake mistake) {
    switch (mistake) {
    case Mistake::WayBackForgotten:
        return "auf dem Rückweg nicht weitergerechnet";
    case Mistake::TooEarly:
        return "das Endergebnis zu früh erwartet";
    case Mistake::BaseEverywhere:
        return "den Basisfall überall erwartet";
    case Mistake::OneLevelOff:
        return "eine Ebene daneben";
    case Mistake::ArgumentOrder:
        return "die Argumente vertauscht";
    case Mistake::RemainderSign:
        return "das Vorzeichen des Rests verwechselt";
    case Mistake::Fibonacci:
        return "Q wie Fibonacci gelesen";
    case Mistake::OneStepOff:
        return "einen Schritt daneben";
    case Mistake::CharacterOrder:
        return "die Zeichen in falscher Reihenfolge";
    case Mistake::WrongEnd:
        return "die Zeichen vom falschen Ende";
    case Mistake::Other:
        return "anders gerechnet";
    }
    return {};
}

std::string TallyLine(std::int64_t rightFirstTime, std::int64_t asked) {
    return "Richtig beim ersten Versuch: " + platform::GroupedIntToStr(rightFirstTime) + " von " +
           platform::GroupedIntToStr(asked);
}

std::string MistakeSummary(const std::map<Mistake, std::int64_t>& mistakes) {
    std::vector<std::pair<Mistake, std::int64_t>> made;
    for (const auto& [mistake, count] : mistakes)
        if (count > 0)
            made.emplace_back(mistake, count);
    // The most frequent first; among equals, in the order of the kinds.
    std::stable_sort(made.begin(), made.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string out;
    for (const auto& [mistake, count] : made)
        out += (out.empty() ? "" : "; ") + platform::GroupedIntToStr(count) + "\u00a0× " +
               MistakeName(mistake);
    return out;
}

} // namespace funktionen
