#include "BigStack.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>

// The recursive routines go a million levels deep: every benchmark runs on a thread with the
// stack the window's computations get.
int main(int argc, char** argv) {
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
