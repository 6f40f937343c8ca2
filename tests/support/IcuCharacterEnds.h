#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace testsupport {

// Where ICU alone ends the user-perceived characters of UTF-8 bytes: the byte offset just past
// each, for the fast scan of platform::Text to be checked against. Throws std::runtime_error
// when ICU cannot segment.
std::vector<std::uint32_t> CharacterEndsByIcu(std::string_view utf8);

} // namespace testsupport
