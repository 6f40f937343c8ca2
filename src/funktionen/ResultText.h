#pragma once

// A routine's result, and its text as the program writes it, in this one place: in full as the
// result field shows it, and abridged as the "Ablauf" window, a course and a screen reader say
// it.

#include "platform/core/Text.h"
#include "platform/core/Types.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace funktionen {

using Value = std::variant<platform::Integer, platform::Real, platform::Text>;

// In full: integers and reals with the platform's conversions, a text as it is.
std::string ResultText(const Value& value, char32_t decimalSeparator);

// Abridged: a text of more than course::Record::TextHead characters as its first ones, "…" and
// its length, "abcdefghijklmnopqrst… (26 Zeichen)"; any other result in full.
std::string AbridgedResultText(const Value& value, char32_t decimalSeparator);

// The same of a text of `length` characters of which `head` holds the first ones (at least
// course::Record::TextHead of them where it has more), `close` written after the head and
// before the length: „abcdefghijklmnopqrst…“ (26 Zeichen) with "“".
std::string AbridgedText(const platform::Text& head, std::size_t length,
                         std::string_view close = "");

} // namespace funktionen
