#include "platform/core/Text.h"

#include "platform/core/Exceptions.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include <memory>
#include <utility>

namespace platform {

namespace {

// Creating a break iterator loads its rules; each thread keeps one.
icu::BreakIterator& CharacterBreaks() {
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

struct UTextCloser {
    void operator()(UText* text) const noexcept { utext_close(text); }
};

} // namespace

Text::Text(std::string utf8) : bytes_(std::move(utf8)) {
    if (bytes_.empty())
        return;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UText, UTextCloser> text(
        utext_openUTF8(nullptr, bytes_.data(), static_cast<int64_t>(bytes_.size()), &status));
    icu::BreakIterator& breaks = CharacterBreaks();
    breaks.setText(text.get(), status);
    if (U_FAILURE(status))
        throw Exception(std::string("ICU kann den Text nicht in Zeichen zerlegen: ") +
                        u_errorName(status));
    // Boundaries of a UTF-8 UText are byte offsets; the first one is 0.
    for (int32_t end = breaks.next(); end != icu::BreakIterator::DONE; end = breaks.next())
        ends_.push_back(static_cast<std::size_t>(end));
}

std::string_view Text::Character(std::size_t position) const {
    CheckPosition(position);
    const std::size_t begin = Begin(position);
    return std::string_view(bytes_).substr(begin, ends_[position - 1] - begin);
}

void Text::AppendCharacter(const Text& source, std::size_t position) {
    source.CheckPosition(position);
    const std::size_t begin = source.Begin(position);
    const std::size_t length = source.ends_[position - 1] - begin;
    bytes_.append(source.bytes_, begin, length);
    ends_.push_back(bytes_.size());
}

void Text::Append(const Text& other) {
    const std::size_t count = other.ends_.size();
    const std::size_t offset = bytes_.size();
    bytes_.append(other.bytes_);
    // Reserved first, so `other.ends_` stays valid when it is `ends_` itself.
    ends_.reserve(ends_.size() + count);
    for (std::size_t i = 0; i < count; ++i)
        ends_.push_back(offset + other.ends_[i]);
}

void Text::CheckPosition(std::size_t position) const {
    if (position < 1 || position > ends_.size())
        throw ERangeError("Zeichenposition außerhalb des Textes");
}

} // namespace platform
