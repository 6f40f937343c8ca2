#include "platform/core/ComputationThread.h"

#include "platform/core/Exceptions.h"
#include "platform/core/StackGuard.h"

#include <utility>

namespace platform {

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

void* ComputationThread::Main(void* self) {
    static_cast<ComputationThread*>(self)->Loop();
    return nullptr;
}

void ComputationThread::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || quit_; });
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
        changed_.notify_all();
    }
}

} // namespace platform
