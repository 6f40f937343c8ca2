#include "platform/core/ApplicationText.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace platform {

std::string TitleFromPath(std::string_view path) {
    const auto slash = path.find_last_of('/');
    if (slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    path = path.substr(0, path.find('.'));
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
