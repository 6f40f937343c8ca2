#include "platform/Text.h"

#include <utility>

namespace platform {

Text::Text(std::string utf8) : bytes_(std::move(utf8)) {}

std::size_t Text::size() const noexcept { return bytes_.size(); }

} // namespace platform
