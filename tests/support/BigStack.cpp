#include "BigStack.h"

#include "platform/core/StackGuard.h"

#include <pthread.h>

#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

struct Job {
    const std::function<void()>& job;
    std::exception_ptr error;
};

void* Run(void* argument) {
    auto& job = *static_cast<Job*>(argument);
    try {
        job.job();
    } catch (...) {
        job.error = std::current_exception();
    }
    return nullptr;
}

void Check(int error, const char* what) {
    if (error != 0)
        throw std::runtime_error(std::string(what) + ": " + std::strerror(error));
}

void RunWith(pthread_attr_t& attributes, const std::function<void()>& job) {
    Job running{job, nullptr};
    pthread_t thread;
    const int error = pthread_create(&thread, &attributes, Run, &running);
    pthread_attr_destroy(&attributes);
    Check(error, "pthread_create");
    Check(pthread_join(thread, nullptr), "pthread_join");
    if (running.error)
        std::rethrow_exception(running.error);
}

} // namespace

void RunOnThread(std::size_t stackBytes, const std::function<void()>& job) {
    pthread_attr_t attributes;
    Check(pthread_attr_init(&attributes), "pthread_attr_init");
    Check(pthread_attr_setstacksize(&attributes, stackBytes), "pthread_attr_setstacksize");
    RunWith(attributes, job);
}

void RunOnStack(void* low, std::size_t stackBytes, const std::function<void()>& job) {
    pthread_attr_t attributes;
    Check(pthread_attr_init(&attributes), "pthread_attr_init");
    Check(pthread_attr_setstack(&attributes, low, stackBytes), "pthread_attr_setstack");
    RunWith(attributes, job);
}

void RunOnComputationStack(const std::function<void()>& job) {
    RunOnThread(platform::ComputationStackSize, job);
}
