#pragma once

#include "platform/core/Text.h"

#include <ostream>

namespace platform {

// GoogleTest shows a Text as its bytes and its number of characters.
inline void PrintTo(const Text& text, std::ostream* os) {
    *os << '"' << text.utf8() << "\" (" << text.size() << " characters)";
}

} // namespace platform
