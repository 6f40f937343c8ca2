#include "platform/core/Exceptions.h"
#include "platform/core/convert.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// Every text reads as an integer or raises EConvertError naming the whole text; any other
// exception escapes and crashes the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const platform::Integer value = platform::StrToInt(text);
        if (platform::StrToInt(platform::IntToStr(value)) != value) {
            std::abort();
        }
    } catch (const platform::EConvertError& e) {
        if (e.Message() != "'" + std::string(text) + "' is not a valid integer value") {
            std::abort();
        }
    }
    return 0;
}
