#include "platform/core/ApplicationText.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace platform {

namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string AsciiTitle(std::string_view name) {
    std::string title(name);
    for (std::size_t i = 1; i < title.size(); ++i)
        if (title[i] >= 'A' && title[i] <= 'Z')
            title[i] = static_cast<char>(title[i] - 'A' + 'a');
    return title;
}

} // namespace

std::string TitleFromPath(std::string_view path) {
    const auto slash = path.find_last_of('/');
    if (slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    path = path.substr(0, path.find('.'));
    // ICU's first use costs a tenth of a millisecond at start-up; an ASCII name needs none.
    if (IsAscii(path))
        return AsciiTitle(path);
    const icu::UnicodeString name = icu::UnicodeString::fromUTF8(path);
    // The first character is a whole code point, a surrogate pair included.
    const int32_t first = name.moveIndex32(0, 1);
    icu::UnicodeString rest = name.tempSubString(first);
    rest.toLower(icu::Locale::getRoot());
    std::string title;
    name.tempSubString(0, first).toUTF8String(title);
    rest.toUTF8String(title);
    return title;
}

std::string ErrorBoxText(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

} // namespace platform
