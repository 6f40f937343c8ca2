#include "platform/core/FieldLimit.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

namespace {

bool IsMark(UChar32 c) {
    return (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0;
}

// The bounds on code points and marks.
std::optional<FieldRefusal> CodePointRefusal(std::string_view utf8) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    // A code point has at most four bytes, so a longer text is beyond the bound within these.
    constexpr std::size_t Enough = 4 * (FieldLimit::CodePoints + 1);
    const auto length = static_cast<std::int32_t>(std::min(utf8.size(), Enough));
    std::size_t codePoints = 0;
    std::size_t marks = 0;
    std::size_t marksInARow = 0;
    for (std::int32_t i = 0; i < length;) {
        if (++codePoints > FieldLimit::CodePoints)
            return FieldRefusal{FieldBound::CodePoints};
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0 || !IsMark(c)) {
            marksInARow = 0;
            continue;
        }
        if (++marks > FieldLimit::Marks)
            return FieldRefusal{FieldBound::Marks};
        if (++marksInARow > FieldLimit::MarksInARow)
            return FieldRefusal{FieldBound::MarksInARow};
    }
    return std::nullopt;
}

} // namespace

std::string FieldRefusal::Message() const {
    return "Der Text ist zu lang: höchstens " + std::to_string(FieldLimit::Characters) + " Zeichen";
}

ERangeError FieldRefusal::Error() const {
    return ERangeError(Message());
}

std::optional<FieldRefusal> FieldTextRefusal(std::string_view utf8) {
    if (std::optional<FieldRefusal> refusal = CodePointRefusal(utf8))
        return refusal;
    if (CharacterCount(utf8) > FieldLimit::Characters)
        return FieldRefusal{FieldBound::Characters};
    return std::nullopt;
}

// A Text's characters are never fewer than its bytes segmented afresh, as a field holds them:
// joined texts may form one character where they meet. Only a count beyond the bound needs the
// bytes segmented.
std::optional<FieldRefusal> FieldTextRefusal(const Text& text) {
    if (std::optional<FieldRefusal> refusal = CodePointRefusal(text.utf8()))
        return refusal;
    if (text.size() > FieldLimit::Characters &&
        CharacterCount(text.utf8()) > FieldLimit::Characters)
        return FieldRefusal{FieldBound::Characters};
    return std::nullopt;
}

} // namespace platform
