// The "Wachstum" window's measurement: the whole series of sizes, each twin at each as the cost
// line counts it, the fastest of its runs, with the stack it reached. goal is the most seconds
// the measurement of Kapital up to C = 10^6 may take.

#include "funktionen.h"
#include "funktionen/growth/Measure.h"
#include "funktionen/growth/Sizes.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using funktionen::GrowthRoutine;

// A rate at which the capital neither settles nor overflows within a million years.
constexpr double K0 = 1;
constexpr double Rate = 1E-6;

void GrowthKapitalToAMillion(benchmark::State& state) {
    const std::vector<std::int64_t> sizes = funktionen::SeriesSizes(1'000'000);
    const auto run = [](std::size_t twin, std::int64_t n) {
        const auto years = static_cast<funktionen::Integer>(n);
        return twin == 0 ? GrowthRoutine([years] { funktionen::KapitalRek(years, K0, Rate); })
                         : GrowthRoutine([years] { funktionen::KapitalIter(years, K0, Rate); });
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(funktionen::MeasureSeries({"Rekursiv", "Iterativ"}, sizes, run));
    state.counters["goal"] = 5;
}

BENCHMARK(GrowthKapitalToAMillion)->Unit(benchmark::kSecond)->Iterations(3);

} // namespace
