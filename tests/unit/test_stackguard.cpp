#include "platform/core/Exceptions.h"
#include "platform/core/StackGuard.h"

#include "BigStack.h"
#include "NamedRows.h"
#include "Raises.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdint>

namespace {

using testsupport::PrintTo;
using testsupport::Raises;
using testsupport::RowName;

using platform::StackGuard;

// Recurses with a check per level and records the lowest frame the guard let through. No stack
// here holds a billion levels: the guard must end the descent first.
class Probe {
public:
    void Descend() {
        if (levels_ == 1'000'000'000)
            return;
        StackGuard::Check();
        const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        if (frame < lowest_)
            lowest_ = frame;
        ++levels_;
        Descend();
        // Keeps the call from becoming a jump.
        ++returns_;
    }
    std::uintptr_t Lowest() const { return lowest_; }
    long Levels() const { return levels_; }

private:
    std::uintptr_t lowest_ = UINTPTR_MAX;
    long levels_ = 0;
    long returns_ = 0;
};

// Like Probe, but tells the guard how many levels it still has to go, unless `judged` is off:
// then the same frames show how many levels the stack holds.
class JudgedProbe {
public:
    explicit JudgedProbe(bool judged) : judged_(judged) {}

    void Descend(std::uint64_t levelsLeft) {
        if (levelsLeft == 0)
            return;
        if (judged_)
            StackGuard::Check(levelsLeft);
        else
            StackGuard::Check();
        ++levels_;
        Descend(levelsLeft - 1);
        ++returns_;
    }
    long Levels() const { return levels_; }

private:
    bool judged_;
    long levels_ = 0;
    long returns_ = 0;
};

// Stack memory whose bounds the test knows, unlike a stack the C library picks.
class MappedStack {
public:
    explicit MappedStack(std::size_t bytes) : bytes_(bytes) {
        memory_ = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    }
    ~MappedStack() {
        if (memory_ != MAP_FAILED)
            munmap(memory_, bytes_);
    }
    MappedStack(const MappedStack&) = delete;
    MappedStack& operator=(const MappedStack&) = delete;

    bool Mapped() const { return memory_ != MAP_FAILED; }
    void* Low() const { return memory_; }
    std::size_t Bytes() const { return bytes_; }

private:
    std::size_t bytes_;
    void* memory_;
};

struct StackSize {
    const char* name;
    std::size_t bytes;
};

class StackGuardOnStack : public testing::TestWithParam<StackSize> {};

// The guard follows the thread's real bounds: it stops a recursion with the margin left, not
// far above it, and the thread can recurse again afterwards.
TEST_P(StackGuardOnStack, StopsJustAboveTheMarginEveryTime) {
    MappedStack stack(GetParam().bytes);
    ASSERT_TRUE(stack.Mapped());
    const auto low = reinterpret_cast<std::uintptr_t>(stack.Low());
    Probe first;
    Probe second;
    RunOnStack(stack.Low(), stack.Bytes(), [&] {
        EXPECT_THROW(first.Descend(), platform::EStackOverflow);
        EXPECT_THROW(second.Descend(), platform::EStackOverflow);
    });
    ASSERT_GT(first.Levels(), 0);
    EXPECT_GE(first.Lowest(), low + StackGuard::Margin);
    EXPECT_LT(first.Lowest(), low + StackGuard::Margin + 64 * 1024);
    EXPECT_EQ(second.Levels(), first.Levels());
}

INSTANTIATE_TEST_SUITE_P(Platform, StackGuardOnStack,
                         testing::Values(StackSize{"OneMiB", MiB}, StackSize{"EightMiB", 8 * MiB},
                                         StackSize{"SixtyFourMiB", 64 * MiB}),
                         RowName());

TEST(StackGuard, StackSmallerThanTheMarginRefusesTheFirstLevel) {
    MappedStack stack(StackGuard::Margin / 2);
    ASSERT_TRUE(stack.Mapped());
    Probe probe;
    RunOnStack(stack.Low(), stack.Bytes(), [&] {
        EXPECT_THAT([&] { probe.Descend(); }, Raises<platform::EStackOverflow>("Stack overflow"));
    });
    EXPECT_EQ(probe.Levels(), 0);
}

struct Judged {
    const char* name;
    double ofWhatFits;
    bool fits;
};

class StackGuardJudging : public testing::TestWithParam<Judged> {};

// A recursion too deep for its stack fails within its first levels instead of at the bottom;
// one that fits is let through to the end.
TEST_P(StackGuardJudging, FailsEarlyOnlyWhatCannotFit) {
    MappedStack stack(64 * MiB);
    ASSERT_TRUE(stack.Mapped());
    long fit = 0;
    RunOnStack(stack.Low(), stack.Bytes(), [&] {
        JudgedProbe unbounded(false);
        EXPECT_THROW(unbounded.Descend(UINT64_MAX), platform::EStackOverflow);
        fit = unbounded.Levels();
    });
    ASSERT_GT(fit, 3 * static_cast<long>(StackGuard::JudgeInterval));
    const auto levels =
        static_cast<std::uint64_t>(static_cast<double>(fit) * GetParam().ofWhatFits);
    JudgedProbe probe(true);
    RunOnStack(stack.Low(), stack.Bytes(), [&] {
        if (GetParam().fits) {
            EXPECT_NO_THROW(probe.Descend(levels));
        } else {
            EXPECT_THROW(probe.Descend(levels), platform::EStackOverflow);
        }
    });
    if (GetParam().fits)
        EXPECT_EQ(probe.Levels(), static_cast<long>(levels));
    else
        EXPECT_LE(probe.Levels(), 2 * static_cast<long>(StackGuard::JudgeInterval));
}

INSTANTIATE_TEST_SUITE_P(Platform, StackGuardJudging,
                         testing::Values(Judged{"NineTenthsFit", 0.9, true},
                                         Judged{"ElevenTenthsDoNot", 1.1, false},
                                         Judged{"ABillionTimesDoNot", 1e9, false}),
                         RowName());

TEST(StackGuard, StopsARecursionOnTheMainThread) {
    Probe probe;
    EXPECT_THROW(probe.Descend(), platform::EStackOverflow);
    EXPECT_GT(probe.Levels(), 1000);
    StackGuard::Check();
}

} // namespace
