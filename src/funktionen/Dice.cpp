#include "funktionen/Dice.h"

namespace funktionen {

// SplitMix64: fully defined by its arithmetic, unlike the distributions of <random>.
std::uint64_t Dice::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// The slight bias of a remainder is nothing beside a span of a few thousand.
std::int64_t Dice::Between(std::int64_t low, std::int64_t high) {
    const auto span = static_cast<std::uint64_t>(high - low) + 1;
    return low + static_cast<std::int64_t>(Next() % span);
}

} // namespace funktionen
