#pragma once

#include "platform/core/Types.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

namespace testsupport {

inline std::string Hex(platform::Real value) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// Doubles compare by their bits: -0 is not 0, and the last bit counts.
// EXPECT_PRED_FORMAT2(SameBits, got, want);
inline testing::AssertionResult SameBits(const char* gotText, const char* wantText,
                                         platform::Real got, platform::Real want) {
    if (std::bit_cast<std::uint64_t>(got) == std::bit_cast<std::uint64_t>(want))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << gotText << " is " << Hex(got) << ", " << wantText << " is " << Hex(want);
}

} // namespace testsupport
