#include "IcuCharacterEnds.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace testsupport {

std::vector<std::uint32_t> CharacterEndsByIcu(std::string_view utf8) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    const std::unique_ptr<UText, decltype(&utext_close)> text(
        utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status),
        &utext_close);
    if (U_SUCCESS(status))
        breaks->setText(text.get(), status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU cannot segment the text: ") +
                                 u_errorName(status));
    std::vector<std::uint32_t> ends;
    // Boundaries of a UTF-8 UText are byte offsets; the first one is 0.
    for (int32_t end = breaks->next(); end != icu::BreakIterator::DONE; end = breaks->next())
        ends.push_back(static_cast<std::uint32_t>(end));
    return ends;
}

} // namespace testsupport
