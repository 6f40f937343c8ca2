#pragma once

namespace platform {

// The first character of the user's regional decimal symbol, "." when none is set. Read on
// first use and again by ReadDecimalSeparator, which the application calls at start-up and
// whenever the system announces a change of settings.
char32_t DecimalSeparator();
void ReadDecimalSeparator();

} // namespace platform
