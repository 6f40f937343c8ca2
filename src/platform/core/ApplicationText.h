#pragma once

#include <string>
#include <string_view>

namespace platform {

// Application title from an executable's path: the file name without its directory and
// without everything from its first ".", the first character as is, the rest in lower case.
std::string TitleFromPath(std::string_view path);

// The error box's text for an error message: "." appended when the last character's code is
// greater than that of "."; the empty message stays empty.
std::string ErrorBoxText(std::string message);

} // namespace platform
