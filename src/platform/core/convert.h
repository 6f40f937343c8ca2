#pragma once

#include "platform/core/Types.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Reads a whole field as an integer: spaces, an optional sign, then decimal digits within the
// 32-bit range or hexadecimal digits after "$", "x", "X", "0x" or "0X" (at most eight
// significant ones, taken as a 32-bit pattern). Throws EConvertError for any other text.
Integer StrToInt(std::string_view text);

// Reads a whole field as a real, with the given decimal separator (neither a digit, a space, a
// sign nor "e"), correctly rounded to the nearest double. Throws EOverflow beyond the double
// range and EConvertError for text that is not a real; tiny values become subnormal or zero.
Real StrToFloat(std::string_view text, char32_t decimalSeparator);

// Writes plain decimal digits, with "-" before a negative value.
std::string IntToStr(Integer value);
std::string IntToStr(std::int64_t value);

// Writes 15 significant digits, fixed or scientific, with the given decimal separator.
// Never throws; NaN and the infinities come out as "NAN", "INF" and "-INF".
std::string FloatToStr(Real value, char32_t decimalSeparator);

// The program's German number style for counts, durations and sizes: numbers of five or more
// digits before the separator in groups of three, set apart by narrow no-break spaces (U+202F),
// "9 229 053"; a number and its unit or noun joined by a no-break space (U+00A0), "4,2 µs",
// so that a line breaks between such items and never inside one.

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
