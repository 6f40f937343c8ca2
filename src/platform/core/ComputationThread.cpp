#include "platform/core/ComputationThread.h"

#include "platform/core/Exceptions.h"
#include "platform/core/StackGuard.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace platform {

namespace {

// What one madvise gives back between looks for a new job: about a millisecond's work, which
// is as long as a job handed meanwhile waits.
constexpr std::size_t ReleaseChunk = std::size_t{8} << 20;

// The lowest usable address of the calling thread's stack, or null where it is unknown.
const char* StackLow() {
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        return nullptr;
    void* low = nullptr;
    std::size_t size = 0;
    const int error = pthread_attr_getstack(&attributes, &low, &size);
    pthread_attr_destroy(&attributes);
    return error == 0 ? static_cast<const char*>(low) : nullptr;
}

} // namespace

ComputationThread::~ComputationThread() {
    if (!created_)
        return;
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    pthread_join(thread_, nullptr);
}

void ComputationThread::Start(std::function<void()> job, std::function<void()> ended) {
    if (!created_) {
        pthread_attr_t attributes;
        int error = pthread_attr_init(&attributes);
        if (error == 0) {
            error = pthread_attr_setstacksize(&attributes, ComputationStackSize);
            if (error == 0)
                error = pthread_create(&thread_, &attributes, &ComputationThread::Main, this);
            pthread_attr_destroy(&attributes);
        }
        // Most often there is no room for the stack.
        if (error != 0)
            throw EOutOfMemory();
        created_ = true;
    }
    {
        const std::lock_guard lock(mutex_);
        job_ = std::move(job);
        ended_ = std::move(ended);
        error_ = nullptr;
        pending_ = true;
        running_ = true;
        busy_ = true;
    }
    changed_.notify_all();
}

bool ComputationThread::Ended() const {
    const std::lock_guard lock(mutex_);
    return !running_;
}

void ComputationThread::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    if (error_)
        std::rethrow_exception(std::exchange(error_, nullptr));
}

bool ComputationThread::WaitFor(std::chrono::nanoseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return !busy_; });
}

void ComputationThread::WaitStackReleased() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_ && !touched_; });
}

void* ComputationThread::Main(void* self) {
    static_cast<ComputationThread*>(self)->Loop();
    return nullptr;
}

// Between jobs the thread holds the mutex but while it releases its stack, a chunk at a time:
// a job handed meanwhile runs after the chunk, on pages no release touches any more.
void ComputationThread::Loop() {
    const char* const low = StackLow();
    const auto due = [this] { return pending_ || quit_; };
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!touched_)
            changed_.wait(lock, due);
        else if (!changed_.wait_for(lock, ReleaseDelay, due)) {
            lock.unlock();
            const bool released = ReleaseStack(low);
            lock.lock();
            touched_ = !released;
            changed_.notify_all();
            continue;
        }
        if (!pending_)
            return;
        pending_ = false;
        const std::function<void()> job = std::exchange(job_, nullptr);
        lock.unlock();
        // A recursion's measurements of the stack belong to it, not to the next job.
        StackGuard::Forget();
        std::exception_ptr error;
        try {
            job();
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        error_ = error;
        running_ = false;
        const std::function<void()> ended = std::exchange(ended_, nullptr);
        lock.unlock();
        // Wait returns only after `ended` has run, so what it signals to still lives.
        if (ended)
            ended();
        lock.lock();
        busy_ = false;
        touched_ = true;
        changed_.notify_all();
    }
}

// MADV_DONTNEED, not MADV_FREE: the latter leaves the pages counted to the process until the
// system runs short, so the resident size a user's monitor shows would not go down.
bool ComputationThread::ReleaseStack(const char* low) {
    const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto bottom = reinterpret_cast<std::uintptr_t>(low);
    std::uintptr_t end = (frame - WarmStack) & ~(page - 1);
    while (low != nullptr && end > bottom) {
        {
            const std::lock_guard lock(mutex_);
            if (pending_ || quit_)
                return false;
        }
        const std::uintptr_t start = end - std::min<std::uintptr_t>(ReleaseChunk, end - bottom);
        // Where it fails the pages stay mapped: memory held, nothing lost.
        madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
        end = start;
    }
    return true;
}

} // namespace platform
