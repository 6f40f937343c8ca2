#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A text held as UTF-8 whose characters are user-perceived characters (extended grapheme
// clusters, as ICU segments them), so "é" written as e + combining accent, an emoji with its
// skin tone or a flag is one character. Bytes that are not UTF-8 count as characters of their
// own. A Text is a value. Positions count from 1.
//
// A Text is a sequence of characters: joining texts or appending a character keeps every
// character as it was, even where the bytes at the junction would form a single cluster if
// segmented afresh (a lone combining accent after a letter, two halves of a flag). So
// size(a + b) is always size(a) + size(b), and reversing a text gives back its characters.
class Text {
public:
    Text() = default;
    // Segments the bytes into characters.
    explicit Text(std::string utf8);

    const std::string& utf8() const noexcept { return bytes_; }
    // The number of characters.
    std::size_t size() const noexcept { return ends_.size(); }
    bool empty() const noexcept { return ends_.empty(); }

    // The bytes of the character at `position` (1 to size()); O(1). Throws ERangeError outside.
    std::string_view Character(std::size_t position) const;

    // Appends the character at `position` of `source`, which may be this text; O(1) amortised.
    // Throws ERangeError outside `source`.
    void AppendCharacter(const Text& source, std::size_t position);
    // Appends every character of `other`, which may be this text.
    void Append(const Text& other);

    friend Text operator+(Text left, const Text& right) {
        left.Append(right);
        return left;
    }
    // Equal texts have the same characters.
    friend bool operator==(const Text&, const Text&) = default;

private:
    std::size_t Begin(std::size_t position) const noexcept {
        return position == 1 ? 0 : ends_[position - 2];
    }
    void CheckPosition(std::size_t position) const;

    std::string bytes_;
    // The byte offset just past each character.
    std::vector<std::size_t> ends_;
};

} // namespace platform
