#include "platform/core/Exceptions.h"
#include "platform/core/convert.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The first byte picks the separator, including one that is not ASCII.
constexpr char32_t Separators[] = {U'.', U',', U'\u066B'};

// Written with 15 digits, doubles from here up round beyond the largest double.
constexpr double WrittenOverflows = 1.797693134862315e308;

} // namespace

// Every text reads as a finite real or raises EConvertError naming the whole text or
// EOverflow; what reads is written and read back to the same text. Any other exception
// escapes and crashes the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char32_t separator = Separators[data[0] % std::size(Separators)];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const platform::Real value = platform::StrToFloat(text, separator);
        if (!std::isfinite(value)) {
            std::abort();
        }
        const std::string written = platform::FloatToStr(value, separator);
        try {
            if (platform::FloatToStr(platform::StrToFloat(written, separator), separator) !=
                written) {
                std::abort();
            }
        } catch (const platform::EOverflow&) {
            if (std::fabs(value) < WrittenOverflows) {
                std::abort();
            }
        }
    } catch (const platform::EConvertError& e) {
        if (e.Message() != "'" + std::string(text) + "' is not a valid floating point value") {
            std::abort();
        }
    } catch (const platform::EOverflow& e) {
        if (e.Message() != "Floating point overflow") {
            std::abort();
        }
    }
    return 0;
}
