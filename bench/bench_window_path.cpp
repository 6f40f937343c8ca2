// The routines as a click runs them, beside their baselines. A click hands its routine to the
// computation thread, with a Progress that counts and a Course it records, and waits for it;
// here a condition variable stands in for the window's event loop. Each benchmark times the
// two sides interleaved, a run of each in turn, and reports the ratios of these pairs
// (x_min, x_median, x_max); goal, where there is one, is the most x_median may be. The short
// routines' ratios show what handing a job to the thread costs.

#include "funktionen.h"

#include "BigStack.h"
#include "LongTexts.h"
#include "course/Observers.h"
#include "course/Record.h"
#include "platform/core/ComputationThread.h"
#include "platform/core/InterestStep.h"
#include "platform/core/Progress.h"
#include "platform/core/StackGuard.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using funktionen::Integer;
using funktionen::Text;
using platform::ComputationThread;

// What RunComputation does around a routine, minus the window.
void Watched(const std::function<void()>& routine) {
    platform::Progress progress;
    course::Tally tally;
    course::Record course;
    const course::ThreadObservers watch(
        {.progress = &progress, .tally = &tally, .record = &course});
    platform::StackGuard::Check();
    routine();
}

ComputationThread& Worker() {
    static ComputationThread worker;
    return worker;
}

// A click: the routine watched on the long-lived computation thread.
void OnComputationThread(const std::function<void()>& routine) {
    Worker().Start([&routine] { Watched(routine); });
    Worker().Wait();
}

// A click as it was before the thread lived on: a new thread with the computation's stack.
void OnNewThread(const std::function<void()>& routine) {
    RunOnComputationStack([&routine] { Watched(routine); });
}

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs `measured` and `baseline` in turn, `pairs` times, and reports their ratios.
void Interleaved(benchmark::State& state, int pairs, double goal,
                 const std::function<void()>& measured, const std::function<void()>& baseline) {
    std::vector<double> ratios;
    for (auto _ : state) {
        // One of each first, so that the first pair pays no first-use cost.
        measured();
        baseline();
        ratios.clear();
        for (int pair = 0; pair < pairs; ++pair) {
            const double m = Seconds(measured);
            ratios.push_back(m / Seconds(baseline));
        }
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["x_min"] = ratios.front();
    state.counters["x_median"] = ratios[ratios.size() / 2];
    state.counters["x_max"] = ratios.back();
    if (goal > 0)
        state.counters["goal"] = goal;
}

// Hofstadter's table filled by a plain loop over 32-bit terms.
Integer PlainQ(Integer n) {
    const auto last = static_cast<std::size_t>(n);
    std::vector<Integer> q(last + 1, 1);
    for (std::size_t k = 3; k <= last; ++k)
        q[k] =
            q[k - static_cast<std::size_t>(q[k - 1])] + q[k - static_cast<std::size_t>(q[k - 2])];
    return q[last];
}

constexpr Integer Years = 1'000'000;
constexpr funktionen::Real K0 = 1;
constexpr funktionen::Real Rate = 1E-6;
constexpr Integer FibonacciA = 1836311903;
constexpr Integer FibonacciB = 1134903170;

const Text& MillionAs() {
    static const Text s(std::string(1'000'000, 'a'));
    return s;
}

const Text& MillionMixed() {
    static const Text s = testsupport::MillionCharacters();
    return s;
}

// The same clusters reversed by a plain loop: each one's bytes copied, last cluster first.
std::string PlainClusterPalindrome(const Text& s) {
    std::string result(s.utf8());
    result.reserve(2 * result.size());
    for (std::size_t i = s.size(); i >= 1; --i)
        result.append(s.Character(i));
    return result;
}

struct Routine {
    const char* name;
    std::function<void()> work;
    double goal = 0; // on the computation thread beside a warm thread
};

const std::vector<Routine>& Routines() {
    static const std::vector<Routine> routines = {
        {"HofstadterQ", [] { benchmark::DoNotOptimize(funktionen::HofstadterQ(10'000'000)); }},
        {"KapitalRek", [] { benchmark::DoNotOptimize(funktionen::KapitalRek(Years, K0, Rate)); },
         1.2},
        {"KapitalIter", [] { benchmark::DoNotOptimize(funktionen::KapitalIter(Years, K0, Rate)); }},
        {"GgtRek", [] { benchmark::DoNotOptimize(funktionen::GgtRek(FibonacciA, FibonacciB)); }},
        {"GgtIter", [] { benchmark::DoNotOptimize(funktionen::GgtIter(FibonacciA, FibonacciB)); }},
        {"PalindromRek",
         [] { benchmark::DoNotOptimize(funktionen::PalindromRek(MillionAs(), Text())); }, 1.2},
        {"PalindromIter", [] { benchmark::DoNotOptimize(funktionen::PalindromIter(MillionAs())); }},
        {"PalindromRekMixed",
         [] { benchmark::DoNotOptimize(funktionen::PalindromRek(MillionMixed(), Text())); }},
    };
    return routines;
}

const Routine& Named(const std::string& name) {
    return *std::find_if(Routines().begin(), Routines().end(),
                         [&name](const Routine& routine) { return routine.name == name; });
}

// The plainest code of each routine's shape, at the sizes a user can reach: a bare recursion with
// one level per step, a bare loop, a plain table loop. Out of line, as a routine is.
//
// Kapital's are the textbook forms a reader would write: the year's step (the x87's extended
// arithmetic where the processor has it, as the routines compute it) and no overflow check. In
// a file of their own they would see neither the benchmark's constant arguments nor be inlined
// into it: noipa keeps both from happening here. The check that the loop's KapitalStep adds
// raises an exception, which costs a loop little; in a recursion GCC would save two registers in
// every frame for its way out (48 bytes a level instead of 32), which is why KapitalRek leaves
// the check to its caller.

[[gnu::noipa]] funktionen::Real TextbookKapitalRek(Integer n, funktionen::Real start,
                                                   funktionen::Real p) {
    if (n <= 0)
        return start;
    const funktionen::Real K = TextbookKapitalRek(n - 1, start, p);
    return platform::InterestStep(K, p);
}

[[gnu::noipa]] funktionen::Real TextbookKapitalIter(Integer n, funktionen::Real K,
                                                    funktionen::Real p) {
    for (Integer year = 1; year <= n; ++year)
        K = platform::InterestStep(K, p);
    return K;
}

[[gnu::noinline]] Integer BareGgtRek(Integer a, Integer b) {
    if (b == 0)
        return a;
    return BareGgtRek(b, funktionen::Remainder(a, b));
}

[[gnu::noinline]] Integer BareGgtIter(Integer a, Integer b) {
    if (a == 0)
        return 0;
    while (a > 0) {
        const Integer r = b % a;
        b = a;
        a = r;
    }
    return b;
}

[[gnu::noinline]] Text BarePalindromRek(const Text& s, Text& acc) {
    const std::size_t d = s.size() - acc.size();
    if (d == 0)
        return s + acc;
    acc.AppendCharacter(s, d);
    return BarePalindromRek(s, acc);
}

[[gnu::noinline]] Text BarePalindromIter(const Text& s) {
    Text r;
    for (std::size_t i = s.size(); i >= 1; --i)
        r.AppendCharacter(s, i);
    return s + r;
}

// 5 000 characters, as many as a field holds: emoji with skin tones, accents and ASCII.
const Text& FieldOfMixed() {
    static const Text s = [] {
        std::string bytes;
        while (Text(bytes).size() < 5000)
            bytes += "a\U0001F44D\U0001F3FDe\u0301Zx";
        Text all(bytes);
        Text field;
        for (std::size_t i = 1; i <= 5000; ++i)
            field.AppendCharacter(all, i);
        return field;
    }();
    return s;
}

// Repeats `work` so that a short routine's pair is not the clock's and the thread's hand-over.
std::function<void()> Times(int count, std::function<void()> work) {
    return [count, work = std::move(work)] {
        for (int i = 0; i < count; ++i)
            work();
    };
}

struct Textbook {
    const char* name;
    int pairs;
    std::function<void()> routine; // as a click runs it: counted and recorded
    std::function<void()> plainest;
};

const std::vector<Textbook>& Textbooks() {
    using funktionen::Real;
    constexpr Integer DeepYears = 10'000'000;
    constexpr Integer LoopYears = 20'000'000;
    static const std::vector<Textbook> rows = {
        {"HofstadterQ(10^8)", 3,
         [] { benchmark::DoNotOptimize(funktionen::HofstadterQ(100'000'000)); },
         [] { benchmark::DoNotOptimize(PlainQ(100'000'000)); }},
        {"KapitalRek(10^7)", 11,
         [] { benchmark::DoNotOptimize(funktionen::KapitalRek(DeepYears, K0, Rate)); },
         [] { benchmark::DoNotOptimize(TextbookKapitalRek(DeepYears, K0, Rate)); }},
        {"KapitalIter(2*10^7)", 11,
         [] { benchmark::DoNotOptimize(funktionen::KapitalIter(LoopYears, K0, Rate)); },
         [] { benchmark::DoNotOptimize(TextbookKapitalIter(LoopYears, K0, Rate)); }},
        {"GgtRek(Fibonacci)", 11,
         Times(100'000,
               [] { benchmark::DoNotOptimize(funktionen::GgtRek(FibonacciA, FibonacciB)); }),
         Times(100'000, [] { benchmark::DoNotOptimize(BareGgtRek(FibonacciA, FibonacciB)); })},
        {"GgtIter(Fibonacci)", 11,
         Times(100'000,
               [] { benchmark::DoNotOptimize(funktionen::GgtIter(FibonacciA, FibonacciB)); }),
         Times(100'000, [] { benchmark::DoNotOptimize(BareGgtIter(FibonacciA, FibonacciB)); })},
        {"PalindromRek(5000 mixed)", 11,
         Times(200,
               [] { benchmark::DoNotOptimize(funktionen::PalindromRek(FieldOfMixed(), Text())); }),
         Times(200,
               [] {
                   Text acc;
                   benchmark::DoNotOptimize(BarePalindromRek(FieldOfMixed(), acc));
               })},
        {"PalindromIter(5000 mixed)", 11,
         Times(200, [] { benchmark::DoNotOptimize(funktionen::PalindromIter(FieldOfMixed())); }),
         Times(200, [] { benchmark::DoNotOptimize(BarePalindromIter(FieldOfMixed())); })},
    };
    return rows;
}

const bool Registered = [] {
    // Each routine in its textbook form as a click runs it (counted and recorded on the
    // computation thread) beside the plainest code of its shape on the same thread.
    for (const Textbook& row : Textbooks())
        benchmark::RegisterBenchmark((std::string("Textbook/") + row.name + "/Plainest").c_str(),
                                     [&row](benchmark::State& state) {
                                         Interleaved(
                                             state, row.pairs, 1.1,
                                             [&row] { OnComputationThread(row.routine); },
                                             [&row] {
                                                 Worker().Start(row.plainest);
                                                 Worker().Wait();
                                             });
                                     })
            ->Iterations(1);
    // The same for KapitalRek on stacks whose pages are new, as a click's after the thread gave
    // them back: every level's frame is a page fault's share, so the frames' sizes count.
    benchmark::RegisterBenchmark(
        "Textbook/KapitalRek(10^7)/PlainestFreshStack",
        [](benchmark::State& state) {
            Interleaved(
                state, 11, 0,
                [] {
                    OnNewThread([] {
                        benchmark::DoNotOptimize(funktionen::KapitalRek(10'000'000, K0, Rate));
                    });
                },
                [] {
                    RunOnComputationStack(
                        [] { benchmark::DoNotOptimize(TextbookKapitalRek(10'000'000, K0, Rate)); });
                });
        })
        ->Iterations(1);
    // Every routine as a click runs it, beside the same on the benchmark's warm thread.
    for (const Routine& routine : Routines())
        benchmark::RegisterBenchmark(
            (std::string("WindowPath/") + routine.name + "/WarmThread").c_str(),
            [&routine](benchmark::State& state) {
                Interleaved(
                    state, 11, routine.goal, [&routine] { OnComputationThread(routine.work); },
                    [&routine] { Watched(routine.work); });
            })
            ->Iterations(1);
    benchmark::RegisterBenchmark("WindowPath/HofstadterQ/PlainLoop", [](benchmark::State& state) {
        Interleaved(
            state, 11, 1.1, [] { OnComputationThread(Named("HofstadterQ").work); },
            [] { benchmark::DoNotOptimize(PlainQ(10'000'000)); });
    })->Iterations(1);
    benchmark::RegisterBenchmark("WindowPath/PalindromRekMixed/PlainReverse", [](benchmark::State&
                                                                                     state) {
        Interleaved(
            state, 11, 3, [] { OnComputationThread(Named("PalindromRekMixed").work); },
            [] { benchmark::DoNotOptimize(PlainClusterPalindrome(MillionMixed())); });
    })->Iterations(1);
    // The deep recursions on a new thread each time, as every click ran them before, beside the
    // long-lived thread: a new thread's stack pages are faulted in again.
    for (const char* name : {"KapitalRek", "PalindromRek"})
        benchmark::RegisterBenchmark((std::string("ColdThread/") + name + "/WarmThread").c_str(),
                                     [name](benchmark::State& state) {
                                         Interleaved(
                                             state, 11, 0,
                                             [name] { OnNewThread(Named(name).work); },
                                             [name] { OnComputationThread(Named(name).work); });
                                     })
            ->Iterations(1);
    // A deep click once the idle thread has given its stack back, beside the same click in
    // quick succession, its pages warm; release_s is what giving them back took the thread
    // (from the job's end until the release, less ReleaseDelay); warm_s the warm click's time.
    benchmark::RegisterBenchmark("WindowPath/KapitalRek10M/AfterRelease", [](benchmark::State&
                                                                                 state) {
        const auto deep = [] {
            benchmark::DoNotOptimize(funktionen::KapitalRek(10 * Years, K0, Rate));
        };
        std::vector<double> ratios, releases, warms;
        for (auto _ : state) {
            OnComputationThread(deep);
            for (int pair = 0; pair < 7; ++pair) {
                const double warm = Seconds([&deep] { OnComputationThread(deep); });
                warms.push_back(warm);
                releases.push_back(
                    Seconds([] { Worker().WaitStackReleased(); }) -
                    std::chrono::duration<double>(ComputationThread::ReleaseDelay).count());
                ratios.push_back(Seconds([&deep] { OnComputationThread(deep); }) / warm);
            }
        }
        std::sort(ratios.begin(), ratios.end());
        std::sort(releases.begin(), releases.end());
        std::sort(warms.begin(), warms.end());
        state.counters["x_min"] = ratios.front();
        state.counters["x_median"] = ratios[ratios.size() / 2];
        state.counters["x_max"] = ratios.back();
        state.counters["release_s"] = releases[releases.size() / 2];
        state.counters["warm_s"] = warms[warms.size() / 2];
    })->Iterations(1);
    return true;
}();

} // namespace
