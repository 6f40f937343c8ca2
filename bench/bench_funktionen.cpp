#include "funktionen.h"

#include "LongTexts.h"
#include "course/Observers.h"
#include "course/Record.h"
#include "course/Tally.h"
#include "platform/core/Exceptions.h"
#include "platform/core/InterestStep.h"
#include "platform/core/Progress.h"

#include "FastestSeconds.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using benchsupport::FastestSeconds;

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

// Kapital 1000 / 5 over C years as a click computes it, counted and recorded: a year leaves the
// double range about 14 000 levels above the base case, and the error reaches the caller; beside
// it the same depth at a rate that overflows nowhere, down and back.
void KapitalWatched(benchmark::State& state, Real K, Real p, bool overflows) {
    const auto years = static_cast<Integer>(state.range(0));
    for (auto _ : state) {
        platform::Progress progress;
        course::Tally tally;
        course::Record record;
        const course::ThreadObservers watch(
            {.progress = &progress, .tally = &tally, .record = &record});
        try {
            benchmark::DoNotOptimize(funktionen::KapitalRek(years, K, p));
            if (overflows)
                state.SkipWithError("no overflow");
        } catch (const platform::EOverflow&) {
            if (!overflows)
                state.SkipWithError("overflow");
        }
    }
}

void KapitalOverflowOnTheWayBack(benchmark::State& state) {
    KapitalWatched(state, 1000, 5, true);
}
void KapitalDownAndBack(benchmark::State& state) {
    KapitalWatched(state, K0, Rate, false);
}
BENCHMARK(KapitalOverflowOnTheWayBack)
    ->Arg(2'000'000)
    ->Arg(10'000'000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(KapitalDownAndBack)
    ->Arg(2'000'000)
    ->Arg(10'000'000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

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

// A Text against plain bytes. Each goal benchmark reports x_bytes, its time as a multiple of
// copying the same bytes and appending them reversed (timed beside it, the fastest of 50
// runs); goal is the most x_bytes may be.

constexpr int MillionLength = 1'000'000;

std::string MillionBytesOf(const std::vector<std::string>& pieces) {
    std::string bytes;
    for (int i = 0; i < MillionLength; ++i)
        bytes +=
            pieces[static_cast<std::size_t>((i * 7 + i / 5) % static_cast<int>(pieces.size()))];
    return bytes;
}

const std::string& AsciiMillion() {
    static const std::string bytes = MillionBytesOf({"a", "b", "e", "n", "r", " ", "T", "."});
    return bytes;
}

// German words' letters: one character in seven or so has two bytes.
const std::string& UmlautMillion() {
    static const std::string bytes = MillionBytesOf(
        {"e",      "n", "\u00e4", "r", "s", "t", "\u00fc", " ",      "i", "d", "\u00f6", "h",
         "\u00df", "a", "\u00c4", "u", "l", "g", "m",      "\u00dc", "c", "o", "\u00d6", "k"});
    return bytes;
}

std::string BytePalindrome(const std::string& bytes) {
    std::string result(bytes);
    result.append(bytes.rbegin(), bytes.rend());
    return result;
}

// The fastest of several runs, so that noise inflates the ratio rather than shrinking it.
double BytePalindromeSeconds(const std::string& bytes) {
    double fastest = 1e9;
    for (int run = 0; run < 50; ++run) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(BytePalindrome(bytes));
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        fastest = std::min(fastest, elapsed.count());
    }
    return fastest;
}

// Runs `work` as the benchmark's loop and reports its time per run against the byte palindrome.
template <class Work>
void TimesBytePalindrome(benchmark::State& state, const std::string& bytes, double goal,
                         Work work) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        work();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["x_bytes"] =
        elapsed.count() / static_cast<double>(state.iterations()) / BytePalindromeSeconds(bytes);
    state.counters["goal"] = goal;
}

void BytePalindromeAscii(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(BytePalindrome(AsciiMillion()));
}

void TextPalindromIterBytesAscii(benchmark::State& state) {
    TimesBytePalindrome(state, AsciiMillion(), 5, [] {
        const Text s(AsciiMillion());
        const std::string bytes(funktionen::PalindromIter(s).utf8());
        benchmark::DoNotOptimize(bytes.data());
    });
}

void PalindromIterAscii(benchmark::State& state) {
    const Text s(AsciiMillion());
    TimesBytePalindrome(state, AsciiMillion(), 3,
                        [&s] { benchmark::DoNotOptimize(funktionen::PalindromIter(s)); });
}

void TextPalindromIterBytesUmlauts(benchmark::State& state) {
    TimesBytePalindrome(state, UmlautMillion(), 10, [] {
        const Text s(UmlautMillion());
        const std::string bytes(funktionen::PalindromIter(s).utf8());
        benchmark::DoNotOptimize(bytes.data());
    });
}

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Heap held by a Text of a million ASCII characters, per byte of text; goal is the most.
void TextMemoryAscii(benchmark::State& state) {
    double perByte = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        const Text s(AsciiMillion());
        perByte = static_cast<double>(HeapInUse() - before) / static_cast<double>(s.utf8().size());
        benchmark::DoNotOptimize(s);
    }
    state.counters["memory_x_bytes"] = perByte;
    state.counters["goal"] = 2;
}

// Each routine with its course recorded beside the same routine counted only, as the window
// runs it. The recorded benchmark reports x_counted, its time as a multiple of the counted
// routine's (timed beside it, the fastest of several runs); goal is the most x_counted may be.

template <bool Recorded> void Watched(benchmark::State& state, const std::function<void()>& work) {
    platform::Progress progress;
    course::Tally tally;
    course::Record course;
    course::ThreadObservers watch(
        {.progress = &progress, .tally = &tally, .record = Recorded ? &course : nullptr});
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        work();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if constexpr (Recorded) {
        course::Tally counting;
        course::ThreadObservers countingWatch({.progress = &progress, .tally = &counting});
        state.counters["x_counted"] =
            elapsed.count() / static_cast<double>(state.iterations()) / FastestSeconds(work);
        state.counters["goal"] = 1.1;
    }
}

// Consecutive Fibonacci numbers: the longest way Euclid's method takes within 32 bits.
constexpr Integer FibonacciA = 1836311903;
constexpr Integer FibonacciB = 1134903170;

const Text& MillionAs() {
    static const Text s(std::string(1'000'000, 'a'));
    return s;
}

const bool WatchedRegistered = [] {
    const struct {
        const char* name;
        std::function<void()> work;
    } routines[] = {
        {"HofstadterQ", [] { benchmark::DoNotOptimize(funktionen::HofstadterQ(10'000'000)); }},
        {"KapitalRek", [] { benchmark::DoNotOptimize(funktionen::KapitalRek(Years, K0, Rate)); }},
        {"KapitalIter", [] { benchmark::DoNotOptimize(funktionen::KapitalIter(Years, K0, Rate)); }},
        {"GgtRek", [] { benchmark::DoNotOptimize(funktionen::GgtRek(FibonacciA, FibonacciB)); }},
        {"GgtIter", [] { benchmark::DoNotOptimize(funktionen::GgtIter(FibonacciA, FibonacciB)); }},
        {"PalindromRek",
         [] { benchmark::DoNotOptimize(funktionen::PalindromRek(MillionAs(), Text())); }},
        {"PalindromIter", [] { benchmark::DoNotOptimize(funktionen::PalindromIter(MillionAs())); }},
    };
    for (const auto& routine : routines) {
        benchmark::RegisterBenchmark((std::string("Counted/") + routine.name).c_str(),
                                     Watched<false>, routine.work)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("Recorded/") + routine.name).c_str(),
                                     Watched<true>, routine.work)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

// The lines and events of a course ten million levels deep, as the window makes them on opening.
void CourseLinesOfTenMillionLevels(benchmark::State& state) {
    course::Record course;
    {
        course::ThreadObservers watch({.record = &course});
        funktionen::KapitalRek(10'000'000, K0, Rate);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(funktionen::KapitalExercise.recursive.course(course, U','));
}

BENCHMARK(CourseLinesOfTenMillionLevels)->Unit(benchmark::kMicrosecond);

BENCHMARK(BytePalindromeAscii)->Unit(benchmark::kMillisecond);
BENCHMARK(TextPalindromIterBytesAscii)->Unit(benchmark::kMillisecond);
BENCHMARK(PalindromIterAscii)->Unit(benchmark::kMillisecond);
BENCHMARK(TextPalindromIterBytesUmlauts)->Unit(benchmark::kMillisecond);
BENCHMARK(TextMemoryAscii)->Unit(benchmark::kMillisecond);

} // namespace
