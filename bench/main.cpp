#include <benchmark/benchmark.h>

#include <malloc.h>
#include <pthread.h>

#include <cstdio>
#include <cstring>

namespace {

// The recursive routines go a million levels deep: every benchmark runs on a thread with the
// stack the window's computations get.
constexpr std::size_t StackBytes = std::size_t{1} << 30;

constexpr int MallocKeepBytes = 1 << 30;

struct Arguments {
    int argc;
    char** argv;
    int status;
};

void* RunBenchmarks(void* argument) {
    auto& arguments = *static_cast<Arguments*>(argument);
    benchmark::Initialize(&arguments.argc, arguments.argv);
    if (benchmark::ReportUnrecognizedArguments(arguments.argc, arguments.argv)) {
        arguments.status = 1;
        return nullptr;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    arguments.status = 0;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    // Freed memory stays with the process: otherwise glibc hands large blocks back to the
    // system and each run pays for fresh pages, which on a virtual machine costs more than
    // the code measured, and more for a benchmark that frees just past the trim threshold.
    mallopt(M_MMAP_THRESHOLD, MallocKeepBytes);
    mallopt(M_TRIM_THRESHOLD, MallocKeepBytes);
    Arguments arguments{argc, argv, 1};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, StackBytes);
    pthread_t thread;
    const int error = pthread_create(&thread, &attributes, RunBenchmarks, &arguments);
    pthread_attr_destroy(&attributes);
    if (error != 0) {
        std::fprintf(stderr, "pthread_create: %s\n", std::strerror(error));
        return 1;
    }
    pthread_join(thread, nullptr);
    return arguments.status;
}
