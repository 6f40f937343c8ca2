#pragma once

#include <cstddef>
#include <cstdint>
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
//
// A text whose every byte is a character of its own (ASCII without a CR LF pair, for one)
// holds its bytes alone; any other keeps a 32-bit end offset per character and is limited to
// 4 GiB.
class Text {
public:
    Text() = default;
    // Segments the bytes into characters. Throws ERangeError for a text that needs offsets
    // and is longer than 4 GiB.
    explicit Text(std::string_view utf8);

    std::string_view utf8() const noexcept {
        return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
    }
    // The number of characters.
    std::size_t size() const noexcept {
        return OneBytePerCharacter() ? bytes_.size() : ends_.size();
    }
    bool empty() const noexcept { return bytes_.empty(); }

    // The bytes of the character at `position` (1 to size()); O(1). Throws ERangeError outside.
    std::string_view Character(std::size_t position) const {
        CheckPosition(position);
        if (OneBytePerCharacter())
            return utf8().substr(position - 1, 1);
        const std::size_t begin = Begin(position);
        return utf8().substr(begin, ends_[position - 1] - begin);
    }

    // Appends the character at `position` of `source`, which may be this text; O(1) amortised.
    // Throws ERangeError outside `source`. Only the one-byte case is inline: it is the common
    // one, and a recursion that appends a character per level keeps small frames.
    void AppendCharacter(const Text& source, std::size_t position) {
        if (source.OneBytePerCharacter() && OneBytePerCharacter()) [[likely]] {
            if (position - 1 >= source.bytes_.size())
                ThrowOutside();
            bytes_.push_back(source.bytes_[position - 1]);
        } else {
            AppendSpan(source, position);
        }
    }
    // Appends every character of `other`, which may be this text.
    void Append(const Text& other);
    // Makes room for `bytes` bytes in `characters` characters in all, appended or written by an
    // Appender, so that nothing is moved as they arrive.
    void Reserve(std::size_t bytes, std::size_t characters);
    // The bytes of the first `count` characters (0 to size()); O(1).
    std::size_t Bytes(std::size_t count) const noexcept {
        return OneBytePerCharacter() || count == 0 ? count : ends_[count - 1];
    }

    class Appender;

    friend Text operator+(Text left, const Text& right) {
        left.Append(right);
        return left;
    }
    // Equal texts have the same characters. Each text has one form: offsets exactly when some
    // character has more than one byte.
    friend bool operator==(const Text&, const Text&) = default;

private:
    bool OneBytePerCharacter() const noexcept { return ends_.empty(); }
    std::size_t Begin(std::size_t position) const noexcept {
        return position == 1 ? 0 : ends_[position - 2];
    }
    void CheckPosition(std::size_t position) const {
        if (position - 1 >= size())
            ThrowOutside();
    }
    [[noreturn]] static void ThrowOutside();
    void AppendSpan(const Text& source, std::size_t position);
    static constexpr std::size_t MaxOffset = UINT32_MAX;
    [[noreturn]] static void ThrowTooLong();
    // Appends source's bytes [begin, begin + length), which lie before this text's end when
    // `source` is this text.
    void AppendBytes(const Text& source, std::size_t begin, std::size_t length);
    // Gives every byte so far its own end offset, before the first longer character arrives;
    // the caller has checked the limit.
    void AddOffsets();

    // char8_t, unlike char, aliases nothing else: storing a byte does not make the compiler
    // reload every other member of both texts before the next append.
    std::vector<char8_t> bytes_;
    // Empty while every byte is a character; otherwise the byte offset just past each character.
    std::vector<std::uint32_t> ends_;
};

// Appends characters of other texts to a text in room made for all of them at the start, so
// that an append moves nothing and costs a few instructions: for a recursion that appends one
// character per level. The text holds what was appended once the Appender is gone, and is not
// read before.
class Text::Appender {
public:
    // Room for `bytes` more bytes in `characters` more characters. Throws ERangeError beyond
    // 4 GiB of a text that needs offsets; a text that gets no room stays as it was.
    Appender(Text& text, std::size_t bytes, std::size_t characters);
    ~Appender();
    Appender(const Appender&) = delete;
    Appender& operator=(const Appender&) = delete;

    // Appends the character at `position` of `source`, another text. Throws ERangeError outside
    // `source` or beyond the room.
    [[gnu::always_inline]] void Append(const Text& source, std::size_t position) {
        source.CheckPosition(position);
        const std::size_t begin =
            source.OneBytePerCharacter() ? position - 1 : source.Begin(position);
        const std::size_t length =
            (source.OneBytePerCharacter() ? position : source.ends_[position - 1]) - begin;
        char8_t* const to = bytes_;
        // A text without offsets has room for as many characters as bytes, one byte each.
        if (length > static_cast<std::size_t>(roomEnd_ - to) ||
            (offsets_ ? text_.ends_.size() == endsEnd_ : length > 1))
            ThrowOutside();
        // Every member is written before the bytes: they cannot change it, but the compiler
        // would have to read it again after them.
        bytes_ = to + length;
        if (offsets_)
            text_.ends_.push_back(static_cast<std::uint32_t>(to + length - base_));
        const char8_t* const from = source.bytes_.data() + begin;
        // Whole words where both sides have them: the room has Slack bytes beyond its end.
        if (length <= Slack && source.bytes_.size() - begin >= Slack)
            __builtin_memcpy(to, from, Slack);
        else
            for (std::size_t i = 0; i < length; ++i)
                to[i] = from[i];
    }

    static constexpr std::size_t Slack = 16;

private:
    Text& text_;
    bool offsets_;
    const char8_t* base_;
    char8_t* bytes_;
    const char8_t* roomEnd_;
    std::size_t endsEnd_ = 0;
};

// The number of characters Text(utf8) would have, without building it.
std::size_t CharacterCount(std::string_view utf8);

} // namespace platform
