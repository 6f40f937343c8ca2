#pragma once

#include <cstddef>
#include <string>

namespace platform {

// A text held as UTF-8 whose characters are user-perceived characters.
class Text {
public:
    Text() = default;
    explicit Text(std::string utf8);

    const std::string& utf8() const noexcept { return bytes_; }
    std::size_t size() const noexcept;

private:
    std::string bytes_;
};

} // namespace platform
