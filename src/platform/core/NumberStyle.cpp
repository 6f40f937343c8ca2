#include "platform/core/NumberStyle.h"

#include "platform/core/convert.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <initializer_list>
#include <string_view>

// Numbers are written through FloatToStr and IntToStr, and std::to_chars rounds: nothing here
// follows the process locale.

namespace platform {

namespace {

constexpr std::string_view NoBreakSpace = "\u00a0";
constexpr std::string_view NarrowNoBreakSpace = "\u202f";

// Sets the integer digits at the start of a number's text (after a "-") apart in groups of
// three when there are five or more of them.
std::string Grouped(std::string_view number) {
    const std::size_t first = number.starts_with('-') ? 1 : 0;
    std::size_t end = first;
    while (end < number.size() && number[end] >= '0' && number[end] <= '9') {
        ++end;
    }
    const std::size_t digits = end - first;
    if (digits < 5) {
        return std::string(number);
    }
    std::string out(number.substr(0, first));
    for (std::size_t i = 0; i < digits; ++i) {
        if (i > 0 && (digits - i) % 3 == 0) {
            out += NarrowNoBreakSpace;
        }
        out += number[first + i];
    }
    out += number.substr(end);
    return out;
}

// A positive finite value as m x 10^e with m rounded to `digits` significant digits,
// 1 <= m < 10.
struct RoundedMantissa {
    std::string mantissa; // "d.dd"
    int exponent;
};

RoundedMantissa RoundToDigits(double value, int digits) {
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                       std::chars_format::scientific, digits - 1);
    // to_chars' scientific form: d.dd followed by e+XX or e-XX.
    const std::string_view scientific(text.data(),
                                      static_cast<std::size_t>(written.ptr - text.data()));
    const std::size_t e = scientific.find('e');
    RoundedMantissa rounded{std::string(scientific.substr(0, e)), 0};
    const std::size_t exponentAt = scientific[e + 1] == '+' ? e + 2 : e + 1;
    std::from_chars(scientific.data() + exponentAt, scientific.data() + scientific.size(),
                    rounded.exponent);
    return rounded;
}

// The mantissa scaled by 10^exponent, written as FloatToStr writes a real, in digit groups.
std::string ScaledToStr(const RoundedMantissa& rounded, int exponent, char32_t decimalSeparator) {
    const std::string text = rounded.mantissa + 'e' + IntToStr(exponent);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return Grouped(FloatToStr(value, decimalSeparator));
}

// A value and its unit: the largest one whose power of ten does not exceed the rounded value's,
// or the smallest one; units[i] stands for 10^(smallest + 3 * i), up to 10^largest.
std::string WithUnit(double value, int digits, int smallest, int largest,
                     std::initializer_list<std::string_view> units, char32_t decimalSeparator) {
    const RoundedMantissa rounded = RoundToDigits(value, digits);
    const int steps = rounded.exponent > smallest ? (rounded.exponent - smallest) / 3 : 0;
    const int power = std::min(smallest + 3 * steps, largest);
    const std::string_view unit = units.begin()[(power - smallest) / 3];
    return ScaledToStr(rounded, rounded.exponent - power, decimalSeparator) +
           std::string(NoBreakSpace) + std::string(unit);
}

std::string Superscript(int exponent) {
    static constexpr std::array<std::string_view, 10> Digits = {
        "\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
        "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    std::string out;
    for (const char c : IntToStr(exponent)) {
        out += c == '-' ? std::string_view("\u207b") : Digits[static_cast<std::size_t>(c - '0')];
    }
    return out;
}

} // namespace

std::string GroupedIntToStr(std::int64_t value) {
    return Grouped(IntToStr(value));
}

std::string CountToStr(std::int64_t count, std::string_view one, std::string_view many) {
    return GroupedIntToStr(count) + std::string(NoBreakSpace) +
           std::string(count == 1 ? one : many);
}

// GCC 12 at -O3 warns, falsely, that copying a literal in front of a temporary string may
// overlap it (its bug 105329, in the inlined std::string insert); the buffers are distinct.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
std::string DurationToStr(std::chrono::nanoseconds duration, char32_t decimalSeparator) {
    if (duration.count() <= 0) {
        return "0" + std::string(NoBreakSpace) + "µs";
    }
    // Nanoseconds are counted; below a microsecond the unit stays µs.
    return WithUnit(static_cast<double>(duration.count()), 2, 3, 9, {"µs", "ms", "s"},
                    decimalSeparator);
}

std::string PowerOfTenToStr(Real value, char32_t decimalSeparator) {
    const RoundedMantissa rounded = RoundToDigits(value, 2);
    return ScaledToStr(rounded, 0, decimalSeparator) + "·10" + Superscript(rounded.exponent);
}

std::string BytesToStr(Real bytes, char32_t decimalSeparator) {
    if (!(bytes > 0)) {
        return "0" + std::string(NoBreakSpace) + "B";
    }
    return WithUnit(bytes, 3, 0, 12, {"B", "kB", "MB", "GB", "TB"}, decimalSeparator);
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace platform
