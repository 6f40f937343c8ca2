#include "BigStack.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <exception>

namespace {

// glibc's largest mmap threshold; the trim threshold may be as large.
constexpr int MallocKeepBytes = 32 << 20;

} // namespace

// The recursive routines go a million levels deep: every benchmark runs on a thread with the
// stack the window's computations get.
int main(int argc, char** argv) {
    // Freed memory stays with the process: otherwise glibc hands large blocks back to the
    // system and each run pays for fresh pages, which on a virtual machine costs more than
    // the code measured, and more for a benchmark that frees just past the trim threshold.
    if (mallopt(M_MMAP_THRESHOLD, MallocKeepBytes) == 0 ||
        mallopt(M_TRIM_THRESHOLD, MallocKeepBytes) == 0)
        std::fprintf(stderr, "mallopt refused: large blocks go back to the system\n");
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
