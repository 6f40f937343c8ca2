#include "BigStack.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <exception>

namespace {

constexpr int MallocKeepBytes = 1 << 30;

} // namespace

// The recursive routines go a million levels deep: every benchmark runs on a thread with the
// stack the window's computations get.
int main(int argc, char** argv) {
    // Freed memory stays with the process: otherwise glibc hands large blocks back to the
    // system and each run pays for fresh pages, which on a virtual machine costs more than
    // the code measured, and more for a benchmark that frees just past the trim threshold.
    mallopt(M_MMAP_THRESHOLD, MallocKeepBytes);
    mallopt(M_TRIM_THRESHOLD, MallocKeepBytes);
    int status = 1;
    try {
        RunOnComputationStack([&] {
            benchmark::Initialize(&argc, argv);
            if (benchmark::ReportUnrecognizedArguments(argc, argv))
                return;
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            status = 0;
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return status;
}
