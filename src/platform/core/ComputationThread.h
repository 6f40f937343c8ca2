#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <pthread.h>

namespace platform {

// One thread, with a stack of ComputationStackSize, that runs one job after another for as long
// as it lives. Created at the first job and kept, so that no job pays for a thread's start and
// jobs in quick succession find the stack pages a deep recursion touched still mapped. Once no
// job has come for ReleaseDelay, the idle thread gives those pages back to the system, all but
// WarmStack below its idle frame: a recursion ten million levels deep touches 640 MiB, which
// would otherwise stay with the process until it ends.
class ComputationThread {
public:
    // Long enough for the window to show a result first, short enough for a user.
    static constexpr std::chrono::milliseconds ReleaseDelay{250};
    static constexpr std::size_t WarmStack = 512 * 1024;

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
    // Waits until the jobs handed so far have ended and the idle thread has given back their
    // stack pages; returns at once where no job has run since the last release.
    void WaitStackReleased();

private:
    static void* Main(void* self);
    void Loop();
    // Gives back the stack's pages from WarmStack below this frame down to `low`, a few
    // megabytes at a time; stops, with false, as soon as a job is handed or the thread is to end.
    bool ReleaseStack(const char* low);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;
    std::function<void()> ended_;
    std::exception_ptr error_;
    bool pending_ = false;
    bool running_ = false; // the job has not yet ended
    bool busy_ = false;    // nor has `ended` returned
    bool touched_ = false; // a job has run since the stack's pages were last given back
    bool quit_ = false;
    bool created_ = false;
    pthread_t thread_{};
};

} // namespace platform
