#include "funktionen.h"

#include "LongTexts.h"
#include "platform/core/InterestStep.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using funktionen::Integer;
using funktionen::Real;
using funktionen::Text;
using testsupport::MillionCharacters;

// Hofstadter Q beside a plain bottom-up loop over the same table

void HofstadterQ(benchmark::State& state) {
    const auto n = static_cast<Integer>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(funktionen::HofstadterQ(n));
}

Integer BottomUpQ(Integer n) {
    const auto last = static_cast<std::size_t>(n);
    std::vector<std::size_t> q(last + 1, 0);
    q[1] = q[2] = 1;
    for (std::size_t k = 3; k <= last; ++k)
        q[k] = q[k - q[k - 1]] + q[k - q[k - 2]];
    return static_cast<Integer>(q[last]);
}

void HofstadterBottomUpLoop(benchmark::State& state) {
    const auto n = static_cast<Integer>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(BottomUpQ(n));
}

BENCHMARK(HofstadterQ)->Arg(10'000'000)->Arg(100'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(HofstadterBottomUpLoop)->Arg(10'000'000)->Arg(100'000'000)->Unit(benchmark::kMillisecond);

// Compound interest: cost per year beside a bare loop of the same step

constexpr Integer Years = 1'000'000;
// Grows by one part in 10^8 a year: no year leaves the capital unchanged.
constexpr Real K0 = 1;
constexpr Real Rate = 1E-6;

void PerYear(benchmark::State& state) {
    state.counters["per_year"] = benchmark::Counter(
        Years, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void KapitalIter(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(funktionen::KapitalIter(Years, K0, Rate));
    PerYear(state);
}

void KapitalRek(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(funktionen::KapitalRek(Years, K0, Rate));
    PerYear(state);
}

// The step alone, year after year: the processor's beside the software one.
template <Real (*Step)(Real, Real)> Real BareStepLoop(Integer n, Real K, Real p) {
    for (Integer year = 0; year < n; ++year)
        K = Step(K, p);
    return K;
}

template <Real (*Step)(Real, Real)> void KapitalBareStepLoop(benchmark::State& state) {
    Real p = Rate;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(BareStepLoop<Step>(Years, K0, p));
    }
    PerYear(state);
}

BENCHMARK(KapitalIter)->Unit(benchmark::kMillisecond);
#ifdef REKURSION_HARDWARE_STEP
BENCHMARK(KapitalBareStepLoop<platform::HardwareInterestStep>)
    ->Name("KapitalBareHardwareStepLoop")
    ->Unit(benchmark::kMillisecond);
#endif
BENCHMARK(KapitalBareStepLoop<platform::SoftwareInterestStep>)
    ->Name("KapitalBareSoftwareStepLoop")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(KapitalRek)->Unit(benchmark::kMillisecond);

// Both palindrome routines on a million characters

void PalindromRek(benchmark::State& state) {
    const Text s = MillionCharacters();
    for (auto _ : state)
        benchmark::DoNotOptimize(funktionen::PalindromRek(s, Text()));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.size()));
}

void PalindromIter(benchmark::State& state) {
    const Text s = MillionCharacters();
    for (auto _ : state)
        benchmark::DoNotOptimize(funktionen::PalindromIter(s));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.size()));
}

// What building the text costs: ICU segments its bytes once.
void TextFromMillionCharacters(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(MillionCharacters());
}

BENCHMARK(PalindromRek)->Unit(benchmark::kMillisecond);
BENCHMARK(PalindromIter)->Unit(benchmark::kMillisecond);
BENCHMARK(TextFromMillionCharacters)->Unit(benchmark::kMillisecond);

} // namespace
