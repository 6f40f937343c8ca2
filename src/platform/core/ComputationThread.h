#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <pthread.h>

namespace platform {

// One thread, with a stack of ComputationStackSize, that runs one job after another for as long
// as it lives. Created at the first job and kept, so that the pages a deep recursion touched
// stay mapped for the next one, and no job pays for a thread's start.
class ComputationThread {
public:
    ComputationThread() = default;
    // Ends the thread; its job must have ended.
    ~ComputationThread();
    ComputationThread(const ComputationThread&) = delete;
    ComputationThread& operator=(const ComputationThread&) = delete;

    // Hands `job` to the thread, creating it the first time, and returns at once; `ended` runs
    // on the thread once the job has returned or thrown, when Ended() is already true. Throws
    // EOutOfMemory when the thread cannot be created. One job at a time: Wait for it first.
    void Start(std::function<void()> job, std::function<void()> ended = {});
    // Whether the job handed last has ended.
    bool Ended() const;
    // Waits until the job and `ended` have returned; rethrows the job's exception.
    void Wait();
    // Waits as Wait does, for at most `timeout`; false where they have not yet returned, the
    // job's exception left for Wait.
    bool WaitFor(std::chrono::nanoseconds timeout);

private:
    static void* Main(void* self);
    void Loop();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;
    std::function<void()> ended_;
    std::exception_ptr error_;
    bool pending_ = false;
    bool running_ = false; // the job has not yet ended
    bool busy_ = false;    // nor has `ended` returned
    bool quit_ = false;
    bool created_ = false;
    pthread_t thread_{};
};

} // namespace platform
