#include "LongTexts.h"

#include <string>

namespace testsupport {

platform::Text MillionCharacters() {
    const char* const pieces[] = {"a", "\u00e4", "e\u0301", "\U0001F44D\U0001F3FD", " ", "Z"};
    std::string bytes;
    for (int i = 0; i < 1'000'000; ++i)
        bytes += pieces[(i * 7 + i / 3) % 6];
    return platform::Text(bytes);
}

} // namespace testsupport
