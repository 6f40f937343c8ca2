#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// Where the user-perceived characters of UTF-8 bytes end: the byte offset just past each
// character, for texts below 4 GiB.
//
// It judges ASCII and the code points up to U+02FF itself, since ICU breaks between any two of
// them (apart from CR LF), and asks ICU only about the stretches between such certain breaks
// that hold anything else; the tests hold it to what ICU alone finds.
std::vector<std::uint32_t> CharacterEnds(std::string_view utf8);

} // namespace platform
