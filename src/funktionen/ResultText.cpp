#include "funktionen/ResultText.h"

#include "course/Record.h"
#include "platform/core/NumberStyle.h"
#include "platform/core/convert.h"

#include <algorithm>
#include <cstdint>

namespace funktionen {

std::string ResultText(const Value& value, char32_t decimalSeparator) {
    struct Writer {
        char32_t separator;
        std::string operator()(platform::Integer integer) const {
            return platform::IntToStr(integer);
        }
        std::string operator()(platform::Real real) const {
            return platform::FloatToStr(real, separator);
        }
        std::string operator()(const platform::Text& text) const {
            return std::string(text.utf8());
        }
    };
    return std::visit(Writer{decimalSeparator}, value);
}

std::string AbridgedResultText(const Value& value, char32_t decimalSeparator) {
    if (const auto* text = std::get_if<platform::Text>(&value))
        return AbridgedText(*text, text->size());
    return ResultText(value, decimalSeparator);
}

std::string AbridgedText(const platform::Text& head, std::size_t length, std::string_view close) {
    constexpr std::size_t Head = course::Record::TextHead;
    if (length <= Head && head.size() <= Head)
        return std::string(head.utf8()) + std::string(close);
    platform::Text first;
    for (std::size_t position = 1; position <= std::min(Head, head.size()); ++position)
        first.AppendCharacter(head, position);
    return std::string(first.utf8()) + "…" + std::string(close) + " (" +
           platform::CountToStr(static_cast<std::int64_t>(length), "Zeichen", "Zeichen") + ")";
}

} // namespace funktionen
