#include "platform/core/ChartNumbers.h"

#include "platform/core/NumberStyle.h"
#include "platform/core/convert.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace platform {

namespace {

// Decades written with plain digits; a wider one would need more room than its power.
constexpr int PlainDecades = 5;

} // namespace

// GCC 12 at -O3 warns, falsely, that copying a literal in front of a temporary string may
// overlap it (its bug 105329, in the inlined std::string insert); the buffers are distinct.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
std::string DecimalToStr(Real value, int decimals, char32_t decimalSeparator) {
    std::array<char, 400> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                       std::chars_format::fixed, decimals);
    const std::string_view fixed(text.data(), static_cast<std::size_t>(written.ptr - text.data()));
    const std::size_t point = fixed.find('.');
    const std::string_view whole = fixed.substr(0, point);
    // "-0,0" reads as zero.
    const bool negative = whole.starts_with('-') && fixed.find_first_not_of("-0.") != fixed.npos;
    std::int64_t magnitude = 0;
    std::from_chars(whole.data() + (whole.starts_with('-') ? 1 : 0), whole.data() + whole.size(),
                    magnitude);
    std::string out = (negative ? "-" : "") + GroupedIntToStr(magnitude);
    if (point != fixed.npos) {
        // The separator as FloatToStr writes it, then the digits after the point.
        const std::string half = FloatToStr(0.5, decimalSeparator);
        out += half.substr(1, half.size() - 2);
        out += fixed.substr(point + 1);
    }
    return out;
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

std::string DecadeToStr(int exponent) {
    if (exponent >= 0 && exponent <= PlainDecades)
        return GroupedIntToStr(static_cast<std::int64_t>(std::llround(std::pow(10.0, exponent))));
    // "1·10⁶" less its mantissa.
    const std::string power = PowerOfTenToStr(std::pow(10.0, exponent), U'.');
    return power.substr(power.find("10"));
}

} // namespace platform
