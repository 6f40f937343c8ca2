#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

class Text;

// What one edit field may hold. Qt lays out a field's whole text on every change, and its cost
// grows with code points and most of all with combining marks, not with the characters a user
// sees: a letter with a million accents is one character. Within these bounds the field still
// answers a key within 30 ms (tools/line_edit_response). Marks are the code points of general
// category M (Mn, Mc, Me); a run of them is Unicode's stream-safe limit.
struct FieldLimit {
    static constexpr std::size_t Characters = 5'000;
    static constexpr std::size_t CodePoints = 2 * Characters;
    static constexpr std::size_t Marks = Characters;
    static constexpr std::size_t MarksInARow = 30;
};

// UTF-8 text (bytes that are not UTF-8 count as one code point each) within every bound of
// FieldLimit; otherwise throws ERangeError "Der Text ist zu lang: höchstens 5000 Zeichen".
// Reads no further than the bounds need, however long the text.
void CheckFieldText(std::string_view utf8);
// The same for a Text, whose characters are known: it is not segmented again.
void CheckFieldText(const Text& text);
// The same error, for a text already known to be beyond the bounds.
[[noreturn]] void ThrowFieldTooLong();

} // namespace platform
