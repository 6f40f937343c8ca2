#include "platform/core/InterestStep.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// The first 16 bytes are K and p; the software step must give the processor's bits for every
// finite pair, and an infinity or a NaN where it does for the others.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Real arguments[2];
    if (size < sizeof arguments)
        return 0;
    std::memcpy(arguments, data, sizeof arguments);
    const auto [K, p] = arguments;
    const platform::Real software = platform::SoftwareInterestStep(K, p);
    const platform::Real hardware = platform::HardwareInterestStep(K, p);
    const bool same =
        std::bit_cast<std::uint64_t>(software) == std::bit_cast<std::uint64_t>(hardware);
    const bool finite = std::isfinite(K) && std::isfinite(p);
    if (!same && (finite || !std::isnan(software) || !std::isnan(hardware)))
        std::abort();
    return 0;
}
