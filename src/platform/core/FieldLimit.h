#pragma once

#include "platform/core/Exceptions.h"

#include <cstddef>
#include <optional>
#include <string>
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

// Which bound of FieldLimit a text goes beyond.
enum class FieldBound { Characters, CodePoints, Marks, MarksInARow };

// A field's refusal of a text: the first bound found passed.
struct FieldRefusal {
    FieldBound bound;

    // "Der Text ist zu lang: höchstens 5000 Zeichen", whichever the bound: characters are the
    // one limit a user is told of.
    std::string Message() const;
    // The error that tells the user: ERangeError with that message.
    ERangeError Error() const;
};

// Nothing for UTF-8 text (bytes that are not UTF-8 count as one code point each) within every
// bound of FieldLimit, else the refusal. Reads no further than the bounds need, however long
// the text.
std::optional<FieldRefusal> FieldTextRefusal(std::string_view utf8);
// The same for a Text, whose characters are known: it is not segmented again.
std::optional<FieldRefusal> FieldTextRefusal(const Text& text);

} // namespace platform
