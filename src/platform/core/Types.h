#pragma once

#include <cstdint>

namespace platform {

// 32-bit two's complement; the routines' arithmetic has no overflow checks.
using Integer = std::int32_t;
// Every stored real is an IEEE 754 binary64.
using Real = double;

} // namespace platform
