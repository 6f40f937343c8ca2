#pragma once

#include "platform/core/Types.h"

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

} // namespace platform
