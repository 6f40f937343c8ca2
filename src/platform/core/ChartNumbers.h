#pragma once

#include "platform/core/Types.h"

#include <string>

namespace platform {

// Number texts of the growth chart and of its fits, in the program's German number style.

// Writes a finite value with exactly `decimals` digits after the separator, rounded to nearest:
// "1,0", "1,6", "-0,5", "12 345,7" (digit groups as GroupedIntToStr sets them).
std::string DecimalToStr(Real value, int decimals, char32_t decimalSeparator);

// Writes the power of ten 10^exponent as an axis labels it: plain digits up to 100 000 ("1",
// "1000", "10 000"), a power with superscript digits beyond and below ("10⁶", "10⁻³").
std::string DecadeToStr(int exponent);

} // namespace platform
