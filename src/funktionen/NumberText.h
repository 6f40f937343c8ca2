#pragma once

// Numbers and texts of a course as the program writes them: arguments and values as the result
// field does, lists of them, and quoted texts abridged as a course keeps them.

#include "platform/core/Text.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace funktionen {

// Arguments and values as the result field writes them (IntToStr, FloatToStr with the
// separator), a list of them parted by "; " where the separator is ",", by ", " otherwise.
class NumberText {
public:
    explicit NumberText(char32_t decimalSeparator) : separator_(decimalSeparator) {}

    std::string Real(double value) const;
    static std::string Whole(std::int64_t value);
    std::string List(std::initializer_list<std::string> items) const;
    std::string List(const std::vector<std::string>& items) const;
    char32_t Separator() const { return separator_; }

private:
    char32_t separator_;
};

// A text in quotes, „abc“; a longer one than course::Record::TextHead shows its head, then its
// length: „abcdefghijklmnopqrst…“ (26 Zeichen).
std::string Quoted(const platform::Text& head, std::size_t length);

// Appends up to `count` characters of `from` to `out` while it has fewer than
// course::Record::TextHead.
void AppendHead(platform::Text& out, const platform::Text& from, std::size_t count);

} // namespace funktionen
