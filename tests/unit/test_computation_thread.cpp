#include "platform/core/ComputationThread.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StackGuard.h"

#include "BigStack.h"
#include "NamedRows.h"
#include "Raises.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <future>
#include <vector>

namespace {

using platform::ComputationThread;
using testsupport::PrintTo;
using testsupport::Raises;
using testsupport::RowName;

struct Seen {
    pthread_t thread{};
    std::size_t stackSize = 0;
};

Seen SeenByJob(ComputationThread& worker) {
    Seen seen;
    worker.Start([&seen] {
        seen.thread = pthread_self();
        pthread_attr_t attributes;
        pthread_getattr_np(pthread_self(), &attributes);
        pthread_attr_getstacksize(&attributes, &seen.stackSize);
        pthread_attr_destroy(&attributes);
    });
    worker.Wait();
    return seen;
}

TEST(ComputationThread, RunsEveryJobOnOneThreadWithTheComputationStack) {
    ComputationThread worker;
    const Seen first = SeenByJob(worker);
    const Seen second = SeenByJob(worker);
    EXPECT_FALSE(pthread_equal(first.thread, pthread_self()));
    EXPECT_TRUE(pthread_equal(first.thread, second.thread));
    EXPECT_GE(first.stackSize, platform::ComputationStackSize);
}

TEST(ComputationThread, WaitRethrowsTheJobsErrorOnceAndTheThreadServesTheNextJob) {
    ComputationThread worker;
    worker.Start([] { throw platform::EStackOverflow(); });
    EXPECT_THAT([&] { worker.Wait(); }, Raises<platform::EStackOverflow>("Stack overflow"));
    int runs = 0;
    worker.Start([&runs] { ++runs; });
    EXPECT_NO_THROW(worker.Wait());
    EXPECT_EQ(runs, 1);
}

// What `ended` signals must find the job over, or a waiter woken by it would wait again.
TEST(ComputationThread, EndedRunsOnTheThreadOnceTheJobHasEnded) {
    ComputationThread worker;
    bool endedAfterJob = false;
    bool sameThread = false;
    pthread_t jobThread{};
    worker.Start([&jobThread] { jobThread = pthread_self(); },
                 [&] {
                     endedAfterJob = worker.Ended();
                     sameThread = pthread_equal(jobThread, pthread_self()) != 0;
                 });
    worker.Wait();
    EXPECT_TRUE(worker.Ended());
    EXPECT_TRUE(endedAfterJob);
    EXPECT_TRUE(sameThread);
}

// A job still running leaves WaitFor with false; its error waits for Wait.
TEST(ComputationThread, WaitForReturnsOnceTheJobHasEndedOrTheTimeHasPassed) {
    ComputationThread worker;
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    worker.Start([released] {
        released.wait();
        throw platform::EStackOverflow();
    });
    EXPECT_FALSE(worker.WaitFor(std::chrono::milliseconds(1)));
    EXPECT_FALSE(worker.Ended());
    release.set_value();
    EXPECT_TRUE(worker.WaitFor(std::chrono::hours(1)));
    EXPECT_TRUE(worker.Ended());
    EXPECT_THAT([&] { worker.Wait(); }, Raises<platform::EStackOverflow>("Stack overflow"));
}

struct StackBounds {
    char* low = nullptr;
    std::size_t size = 0;
};

StackBounds CallersStack() {
    StackBounds bounds;
    pthread_attr_t attributes;
    pthread_getattr_np(pthread_self(), &attributes);
    void* low = nullptr;
    pthread_attr_getstack(&attributes, &low, &bounds.size);
    pthread_attr_destroy(&attributes);
    bounds.low = static_cast<char*>(low);
    return bounds;
}

// How much of the stack is in memory, page by page as the system keeps it.
std::size_t ResidentBytes(const StackBounds& stack) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident((stack.size + page - 1) / page);
    if (mincore(stack.low, stack.size, resident.data()) != 0)
        return SIZE_MAX;
    std::size_t pages = 0;
    for (const unsigned char flags : resident)
        pages += flags & 1U;
    return pages * page;
}

// A level takes a page of its own, writes its number at both ends on the way down and reads
// them on the way back: the sum is levels * (levels + 1) unless a page lost what it held.
[[gnu::noinline]] std::uint64_t Descend(std::uint64_t levels) {
    volatile std::uint64_t page[512];
    page[0] = levels;
    page[511] = levels;
    const std::uint64_t below = levels > 1 ? Descend(levels - 1) : 0;
    return below + page[0] + page[511];
}

// About 64 MiB of stack.
constexpr std::uint64_t DeepLevels = 64 * MiB / 4096;
constexpr std::uint64_t DeepSum = DeepLevels * (DeepLevels + 1);

// The job's pages counted by `ended`, on the thread before it is idle, and once it has given
// them back.
TEST(ComputationThread, GivesTheStackBackOnceIdleButAWarmMark) {
    ComputationThread worker;
    // No job yet, nothing to give back.
    worker.WaitStackReleased();
    StackBounds stack;
    std::uint64_t sum = 0;
    std::size_t afterJob = 0;
    worker.Start(
        [&] {
            stack = CallersStack();
            sum = Descend(DeepLevels);
        },
        [&] { afterJob = ResidentBytes(stack); });
    worker.Wait();
    EXPECT_EQ(sum, DeepSum);
    EXPECT_GE(afterJob, 64 * MiB);
    worker.WaitStackReleased();
    // The warm mark, and above it the idle thread's own frames and its thread-local data.
    EXPECT_LE(ResidentBytes(stack), ComputationThread::WarmStack + MiB);
}

// The next deep job, handed while the thread waits to release or once it has: what each level
// wrote is there when it returns, the pages given back come again.
struct NextJob {
    const char* name;
    bool afterRelease;
};

class ComputationThreadNextJob : public testing::TestWithParam<NextJob> {};

TEST_P(ComputationThreadNextJob, GoesAsDeepWithItsOwnPages) {
    ComputationThread worker;
    for (int run = 0; run < 3; ++run) {
        std::uint64_t sum = 0;
        worker.Start([&sum] { sum = Descend(DeepLevels); });
        worker.Wait();
        EXPECT_EQ(sum, DeepSum) << "run " << run;
        if (GetParam().afterRelease)
            worker.WaitStackReleased();
    }
}

INSTANTIATE_TEST_SUITE_P(Platform, ComputationThreadNextJob,
                         testing::Values(NextJob{"AtOnce", false},
                                         NextJob{"AfterTheRelease", true}),
                         RowName());

} // namespace
