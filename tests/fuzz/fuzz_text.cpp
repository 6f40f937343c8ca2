#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

#include "IcuCharacterEnds.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// Any bytes make a text that keeps them unchanged and splits them into the characters ICU
// finds, covering them exactly; positions outside raise ERangeError.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const platform::Text text(bytes);
    if (text.utf8() != bytes || text.size() > bytes.size() || (text.size() == 0) != bytes.empty()) {
        std::abort();
    }
    std::string joined;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        const auto character = text.Character(i);
        if (character.empty()) {
            std::abort();
        }
        joined += character;
    }
    if (joined != bytes || platform::Text(text.utf8()).size() != text.size() ||
        platform::CharacterCount(bytes) != text.size()) {
        std::abort();
    }
    // The fast scan finds the characters ICU finds.
    std::size_t begin = 0;
    std::size_t position = 0;
    for (const std::uint32_t end : testsupport::CharacterEndsByIcu(bytes)) {
        if (++position > text.size() ||
            text.Character(position) != bytes.substr(begin, end - begin))
            std::abort();
        begin = end;
    }
    if (position != text.size()) {
        std::abort();
    }
    for (const std::size_t outside : {std::size_t{0}, text.size() + 1}) {
        try {
            text.Character(outside);
            std::abort();
        } catch (const platform::ERangeError&) {
        }
    }
    return 0;
}
