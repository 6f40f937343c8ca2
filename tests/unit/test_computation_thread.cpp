#include "platform/core/ComputationThread.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StackGuard.h"

#include "Raises.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <chrono>
#include <cstddef>
#include <future>

namespace {

using platform::ComputationThread;
using testsupport::Raises;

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

} // namespace
