#include "course/StackReach.h"

#include "BigStack.h"
#include "NamedRows.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace {

using testsupport::PrintTo;
using testsupport::RowName;

using course::StackReach;

// Writes every byte of a local array of `Bytes`: a frame at least that large, and touched.
template <std::size_t Bytes> [[gnu::noinline]] void Frame() {
    [[maybe_unused]] volatile unsigned char bytes[Bytes];
    for (std::size_t i = 0; i < Bytes; ++i)
        bytes[i] = static_cast<unsigned char>(i);
}

struct ReachRow {
    const char* name;
    void (*call)();
    std::size_t paint;
    std::size_t atLeast; // reached, when it is
    std::size_t below;
};

class StackReachOf : public testing::TestWithParam<ReachRow> {};

TEST_P(StackReachOf, TheDeepestFrame) {
    const ReachRow& row = GetParam();
    std::optional<std::size_t> reach;
    RunOnComputationStack([&] { reach = StackReach::Measure(row.paint, row.call); });
    if (row.below == 0) {
        EXPECT_FALSE(reach.has_value()) << *reach;
        return;
    }
    ASSERT_TRUE(reach.has_value());
    EXPECT_GE(*reach, row.atLeast);
    EXPECT_LT(*reach, row.below);
}

// The few hundred bytes below the caller that stay unpainted are read as taken.
INSTANTIATE_TEST_SUITE_P(
    Calls, StackReachOf,
    testing::Values(ReachRow{"NothingMuch", [] {}, 1 << 20, 0, 2048},
                    ReachRow{"SixtyFourKiB", Frame<64 * 1024>, 1 << 20, 64 * 1024, 68 * 1024},
                    ReachRow{"AMegabyte", Frame<1024 * 1024>, 2 << 20, 1024 * 1024, 1028 * 1024},
                    ReachRow{"BeyondThePainting", Frame<256 * 1024>, 64 * 1024, 0, 0}),
    RowName());

TEST(StackReach, AvailableLeavesTheGuardsMargin) {
    std::size_t available = 0;
    RunOnThread(4 * MiB, [&] { available = StackReach::Available(); });
    EXPECT_GT(available, 3 * MiB);
    EXPECT_LT(available, 4 * MiB - 256 * 1024);
}

TEST(StackReach, RethrowsWhatTheCallThrows) {
    EXPECT_THROW(StackReach::Measure(4096, [] { throw std::runtime_error("call"); }),
                 std::runtime_error);
}

} // namespace
