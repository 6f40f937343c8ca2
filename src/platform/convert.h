#pragma once

#include "platform/Types.h"

#include <string>
#include <string_view>

namespace platform {

Integer StrToInt(std::string_view text);
Real StrToFloat(std::string_view text, char32_t decimalSeparator);
std::string IntToStr(Integer value);
std::string FloatToStr(Real value, char32_t decimalSeparator);

} // namespace platform
