#include "platform/core/Text.h"

#include "platform/core/CharacterBreaks.h"
#include "platform/core/Exceptions.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include <cstring>
#include <memory>
#include <utility>

namespace platform {

namespace {

// Creating a break iterator loads its rules; each thread keeps one.
icu::BreakIterator& IcuBreaks() {
    thread_local const std::unique_ptr<icu::BreakIterator> breaks = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> created(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status) || !created)
            throw Exception(std::string("ICU kann Texte nicht in Zeichen zerlegen: ") +
                            u_errorName(status));
        return created;
    }();
    return *breaks;
}

// Calls emit(end) for the end of each character of bytes[begin, end), as ICU segments that
// stretch on its own, with ends counted from the start of `bytes`.
template <class Emit>
void IcuEnds(std::string_view bytes, std::size_t begin, std::size_t end, Emit emit) {
    UErrorCode status = U_ZERO_ERROR;
    UText text = UTEXT_INITIALIZER;
    utext_openUTF8(&text, bytes.data() + begin, static_cast<int64_t>(end - begin), &status);
    icu::BreakIterator& breaks = IcuBreaks();
    breaks.setText(&text, status);
    if (U_FAILURE(status)) {
        utext_close(&text);
        throw Exception(std::string("ICU kann den Text nicht in Zeichen zerlegen: ") +
                        u_errorName(status));
    }
    // Boundaries of a UTF-8 UText are byte offsets; the first one is 0.
    for (int32_t next = breaks.next(); next != icu::BreakIterator::DONE; next = breaks.next())
        emit(begin + static_cast<std::size_t>(next));
    utext_close(&text);
}

// The length of the character at `i` when it is ASCII other than CR, or well-formed UTF-8 for a
// code point from U+0080 to U+02FF; 0 otherwise. Each of these is a control or of the grapheme
// class Other, so ICU breaks between any two of them: no rule joins such a pair, and the
// pictographs (C) and (R) join only after a ZWJ, which is not one of them.
[[gnu::always_inline]] inline std::size_t PlainLength(const unsigned char* bytes, std::size_t i,
                                                      std::size_t size) {
    const unsigned lead = bytes[i];
    const unsigned next = i + 1 < size ? bytes[i + 1] : 0;
    // Without branches: in Latin text one- and two-byte characters alternate unpredictably.
    const bool ascii = lead < 0x80 && lead != '\r';
    const bool twoBytes = lead - 0xC2 <= 0xCB - 0xC2 && (next & 0xC0) == 0x80;
    return static_cast<std::size_t>(ascii) + 2 * static_cast<std::size_t>(twoBytes);
}

// Plain characters are judged here. A stretch that holds anything else goes to ICU together
// with the plain character before it, up to the first two plain characters in a row: the break
// between those two is certain, and ICU segments forward from a break without looking back.
template <class Emit> void Segment(std::string_view text, Emit&& emit) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    // A plain character's end is emitted once the next character proves plain too.
    bool pending = false;
    std::size_t pendingStart = 0;
    std::size_t i = 0;
    while (i < size) {
        if (const std::size_t length = PlainLength(bytes, i, size)) {
            if (pending)
                emit(i);
            pending = true;
            pendingStart = i;
            i += length;
            continue;
        }
        const std::size_t begin = pending ? pendingStart : i;
        std::size_t end = i + 1;
        std::size_t previousLength = 0;
        while (end < size) {
            const std::size_t length = PlainLength(bytes, end, size);
            if (length != 0 && previousLength != 0)
                break;
            previousLength = length;
            end += length != 0 ? length : 1;
        }
        IcuEnds(text, begin, end, emit);
        pending = false;
        i = end;
    }
    if (pending)
        emit(size);
}

// Copies the bytes to `copy`, unless that is null, and tells whether every one is below 0x80
// with no CR directly before an LF. Eight bytes at a time: it runs over every text built.
bool CopyEveryByteACharacter(std::string_view text, void* copy) {
    constexpr std::size_t Word = sizeof(std::uint64_t);
    const std::size_t words = text.size() / Word;
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < words; ++i) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i * Word, Word);
        if (copy != nullptr)
            std::memcpy(static_cast<char*>(copy) + i * Word, &word, Word);
        seen |= word;
    }
    for (std::size_t i = words * Word; i < text.size(); ++i) {
        seen |= static_cast<unsigned char>(text[i]);
        if (copy != nullptr)
            std::memcpy(static_cast<char*>(copy) + i, text.data() + i, 1);
    }
    if ((seen & 0x8080808080808080u) != 0)
        return false;
    for (std::size_t cr = text.find('\r'); cr != std::string_view::npos;
         cr = text.find('\r', cr + 1))
        if (cr + 1 < text.size() && text[cr + 1] == '\n')
            return false;
    return true;
}

} // namespace

std::vector<std::uint32_t> CharacterEnds(std::string_view utf8) {
    std::vector<std::uint32_t> ends;
    ends.reserve(utf8.size());
    Segment(utf8, [&ends](std::size_t end) { ends.push_back(static_cast<std::uint32_t>(end)); });
    if (ends.capacity() > ends.size() + ends.size() / 2)
        ends.shrink_to_fit();
    return ends;
}

std::size_t CharacterCount(std::string_view utf8) {
    if (CopyEveryByteACharacter(utf8, nullptr))
        return utf8.size();
    std::size_t count = 0;
    Segment(utf8, [&count](std::size_t) { ++count; });
    return count;
}

Text::Text(std::string_view utf8) : bytes_(utf8.size()) {
    if (CopyEveryByteACharacter(utf8, bytes_.data()))
        return;
    if (utf8.size() > MaxOffset)
        ThrowTooLong();
    // Bytes that are not UTF-8 may still be one character each: such a text keeps no offsets.
    std::vector<std::uint32_t> ends = CharacterEnds(utf8);
    if (ends.size() != bytes_.size())
        ends_ = std::move(ends);
}

void Text::ThrowTooLong() {
    throw ERangeError("Texte mit mehrbytigen Zeichen dürfen höchstens 4 GiB lang sein");
}

void Text::ThrowOutside() {
    throw ERangeError("Zeichenposition außerhalb des Textes");
}

void Text::AppendSpan(const Text& source, std::size_t position) {
    source.CheckPosition(position);
    const std::size_t begin = source.OneBytePerCharacter() ? position - 1 : source.Begin(position);
    const std::size_t end = source.OneBytePerCharacter() ? position : source.ends_[position - 1];
    const bool offsets = !OneBytePerCharacter() || end - begin > 1;
    if (offsets) {
        if (bytes_.size() + (end - begin) > MaxOffset)
            ThrowTooLong();
        if (OneBytePerCharacter())
            AddOffsets();
    }
    // A character's few bytes go faster pushed than through AppendBytes' resize and copy. By
    // index: when `source` is this text, its bytes move as they grow, and stay at [begin, end).
    for (std::size_t i = begin; i < end; ++i)
        bytes_.push_back(source.bytes_[i]);
    if (offsets)
        ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
}

void Text::Append(const Text& other) {
    const std::size_t offset = bytes_.size();
    const std::size_t length = other.bytes_.size();
    if (OneBytePerCharacter() && other.OneBytePerCharacter()) {
        AppendBytes(other, 0, length);
        return;
    }
    if (offset + length > MaxOffset)
        ThrowTooLong();
    if (OneBytePerCharacter())
        AddOffsets();
    const std::size_t count = other.size();
    // Grown first and filled by index, so that the loops vectorise; when `other` is this text,
    // its first `count` ends stay where they were.
    const std::size_t at = ends_.size();
    ends_.resize(at + count);
    std::uint32_t* const ends = ends_.data() + at;
    if (other.OneBytePerCharacter())
        for (std::size_t i = 0; i < count; ++i)
            ends[i] = static_cast<std::uint32_t>(offset + i + 1);
    else
        for (std::size_t i = 0; i < count; ++i)
            ends[i] = static_cast<std::uint32_t>(offset + other.ends_[i]);
    AppendBytes(other, 0, length);
}

void Text::Reserve(std::size_t bytes, std::size_t characters) {
    bytes_.reserve(bytes + Appender::Slack);
    // Fewer characters than bytes: some character has several, and every one needs its end.
    if (characters < bytes)
        ends_.reserve(characters);
}

void Text::AppendBytes(const Text& source, std::size_t begin, std::size_t length) {
    // An empty source may have no storage at all, and memcpy takes no null pointer.
    if (length == 0)
        return;
    const std::size_t at = bytes_.size();
    bytes_.resize(at + length);
    // Read after the resize: `source` may be this text, whose bytes have just moved.
    std::memcpy(bytes_.data() + at, source.bytes_.data() + begin, length);
}

void Text::AddOffsets() {
    ends_.resize(bytes_.size());
    for (std::size_t i = 0; i < ends_.size(); ++i)
        ends_[i] = static_cast<std::uint32_t>(i + 1);
}

Text::Appender::Appender(Text& text, std::size_t bytes, std::size_t characters)
    : text_(text), offsets_(!text.OneBytePerCharacter() || characters < bytes) {
    // Fewer characters than bytes: some character has several, and every one needs its end.
    const std::size_t at = text.bytes_.size();
    if (offsets_ && at + bytes > MaxOffset)
        ThrowTooLong();
    // Every allocation before the first change.
    text.bytes_.reserve(at + bytes + Slack);
    if (offsets_) {
        endsEnd_ = text.size() + characters;
        text.ends_.reserve(endsEnd_);
        if (text.OneBytePerCharacter())
            text.AddOffsets();
    }
    // Written in place, the bytes need room that exists: zeros, overwritten as they arrive.
    text.bytes_.resize(at + bytes + Slack);
    base_ = text.bytes_.data();
    bytes_ = text.bytes_.data() + at;
    roomEnd_ = bytes_ + bytes;
}

Text::Appender::~Appender() {
    text_.bytes_.resize(static_cast<std::size_t>(bytes_ - base_));
    // Fewer characters than the room was for may all have one byte: the text's one form then
    // keeps no offsets.
    if (text_.ends_.size() == text_.bytes_.size())
        text_.ends_.clear();
}

} // namespace platform
