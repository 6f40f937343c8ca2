#pragma once

#include "platform/core/Types.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The program's German number style for counts, durations and sizes, as the cost line and the
// course write them: numbers of five or more digits before the separator in groups of three,
// set apart by narrow no-break spaces (U+202F), "9 229 053"; a number and its unit or noun
// joined by a no-break space (U+00A0), "4,2 µs", so that a line breaks between such items and
// never inside one. They throw nothing but std::bad_alloc.

// Writes an integer in digit groups: "1000", "10 000", "-9 229 053".
std::string GroupedIntToStr(std::int64_t value);

// Writes a count in digit groups with its noun: "1 Aufruf", "9 229 053 Aufrufe".
std::string CountToStr(std::int64_t count, std::string_view one, std::string_view many);

// Writes a duration to two significant digits in the unit that keeps it below 1000 from
// microseconds up: "20 µs", "1,5 ms", "0,15 µs", "75 s". Nothing, or less, is "0 µs".
std::string DurationToStr(std::chrono::nanoseconds duration, char32_t decimalSeparator);

// Writes a positive finite value to two significant digits times a power of ten with
// superscript digits: "9,2·10¹⁸", "1,5·10⁻⁷".
std::string PowerOfTenToStr(Real value, char32_t decimalSeparator);

// Writes a number of bytes to three significant digits in the decimal unit (B, kB, MB, GB, TB)
// that keeps it below 1000: "48 B", "1,5 kB", "480 MB". Nothing, or less, is "0 B".
std::string BytesToStr(Real bytes, char32_t decimalSeparator);

} // namespace platform
