#include "funktionen.h"

#include "platform/core/Course.h"
#include "platform/core/InterestStep.h"
#include "platform/core/Progress.h"
#include "platform/core/StackGuard.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace funktionen {

using platform::Course;
using platform::Progress;
using platform::StackGuard;

namespace {

// Steps between two reports to a watcher: rare enough to cost nothing measurable, frequent
// enough that a cancel request is noticed within microseconds.
constexpr Integer ReportInterval = 4096;

bool ReportDue(Integer step) {
    return step % ReportInterval == 0;
}

bool ReportDue(std::size_t step) {
    return step % static_cast<std::size_t>(ReportInterval) == 0;
}

// The recursions count their work for a watcher in instances of their own (Counted), and
// record their course in others (Recorded), so that the plain ones stay exactly as fast as
// without counting and the counted ones as without recording.

// Calls run.operator()<Counted, Recorded>() with what the thread's watcher asks for.
template <class Run> decltype(auto) AsWatched(Run&& run) {
    if (Progress::Recording() != nullptr)
        return run.template operator()<true, true>();
    if (Progress::Counting())
        return run.template operator()<true, false>();
    return run.template operator()<false, false>();
}

// Only the recorded instances call this, and only while a watcher records.
Course& RecordedCourse() noexcept {
    return *Progress::Recording();
}

// Zeroed memory for `count` terms. A table of up to a huge page reuses its thread's own memory:
// mapped and unmapped anew for every computation, its pages would be faulted in every time, at a
// cost near that of computing a small n. A larger one is mapped for the table alone and in huge
// pages where the system grants them on request: the recursion reads the table all over, and
// with small pages most of those reads would first walk the page tables. A thread holds one
// table at a time: HofstadterQ calls nothing that computes another. Throws std::bad_alloc.
class TermMemory {
public:
    explicit TermMemory(std::size_t count) {
        if (count * sizeof(Integer) <= HugePage) {
            if (!Small())
                Small().reset(new Integer[HugePage / sizeof(Integer)]);
            terms_ = Small().get();
            std::fill_n(terms_, count, 0);
            return;
        }
        bytes_ = count * sizeof(Integer) + HugePage;
        void* mapped =
            mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        mapped_ = mapped;
        // On a huge page's boundary, so that the first one is whole; a refusal costs nothing.
        const auto address = reinterpret_cast<std::uintptr_t>(mapped);
        const std::uintptr_t aligned = (address + HugePage - 1) & ~(HugePage - 1);
        terms_ = reinterpret_cast<Integer*>(aligned);
        madvise(terms_, bytes_ - (aligned - address), MADV_HUGEPAGE);
    }
    ~TermMemory() {
        if (mapped_ != nullptr)
            munmap(mapped_, bytes_);
    }
    TermMemory(const TermMemory&) = delete;
    TermMemory& operator=(const TermMemory&) = delete;

    Integer& operator[](std::size_t i) noexcept { return terms_[i]; }
    Integer operator[](std::size_t i) const noexcept { return terms_[i]; }

private:
    static constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;
    static std::unique_ptr<Integer[]>& Small() {
        thread_local std::unique_ptr<Integer[]> small;
        return small;
    }

    std::size_t bytes_ = 0;
    void* mapped_ = nullptr;
    Integer* terms_ = nullptr;
};

// Memoised terms of the Q sequence; 0 marks a term not yet known (every term is positive).
class HofstadterTable {
public:
    explicit HofstadterTable(Integer n) : terms_(static_cast<std::size_t>(n) + 1) {}

    // The definition's four calls in their order; each one finds its term in the table when
    // the terms below k are already known.
    Integer Term(Integer k) {
        if (k < 3)
            return 1;
        Integer& term = terms_[static_cast<std::size_t>(k)];
        if (term == 0) {
            const Integer t = Term(k - 1);
            const Integer s = Term(k - t);
            const Integer u = Term(k - 2);
            term = s + Term(k - u);
        }
        return term;
    }

    // A term the table already holds.
    Integer Known(Integer k) const { return k < 3 ? 1 : terms_[static_cast<std::size_t>(k)]; }

    // The calls the definition's plain recursion makes for term n, at most Tally::CountLimit,
    // from the terms up to n:
    // calls(k) = 1 + calls(k - 1) + calls(k - Q(k - 1)) + calls(k - 2) + calls(k - Q(k - 2)).
    // The counts grow exponentially, so this ends after a few dozen terms.
    std::int64_t CallsWithoutTable(Integer n) const {
        std::vector<std::int64_t> calls = {1, 1, 1};
        const auto at = [&calls](Integer i) { return calls[static_cast<std::size_t>(i)]; };
        for (Integer k = 3; k <= n; ++k) {
            const Integer t = Known(k - 1);
            const Integer u = Known(k - 2);
            std::int64_t sum = 1;
            for (const std::int64_t part : {at(k - 1), at(k - t), at(k - 2), at(k - u)})
                if (__builtin_add_overflow(sum, part, &sum))
                    return platform::Tally::CountLimit;
            calls.push_back(sum);
        }
        return calls[static_cast<std::size_t>(std::max(n, 0))];
    }

private:
    TermMemory terms_;
};

// The calls the table's recursion makes for n >= 3 follow from n: each term from 3 to n is one
// call from outside and the definition's four below it, which find their terms in the table;
// then term n once more. So the counted recursion is the plain one, counted afterwards.
template <bool Recorded> Integer HofstadterByTable(Integer n) {
    HofstadterTable table(n);
    Course* const course = Recorded ? Progress::Recording() : nullptr;
    // Rising k keeps the recursion two levels deep.
    for (Integer k = 3; k <= n; ++k) {
        table.Term(k);
        // The terms shown, from the table: the ones they took are still in the cache.
        if constexpr (Recorded) {
            if (Course::Shown(k, n)) {
                const Integer t = table.Known(k - 1);
                const Integer u = table.Known(k - 2);
                course->Term(k, t, u, table.Known(k - t), table.Known(k - u));
            }
        }
        if (ReportDue(k))
            Progress::ReportOrAbort(k);
    }
    Progress::ReportOrAbort(n);
    if (Progress::Counting()) {
        Progress::CountCalls(5 * (std::int64_t{n} - 2) + 1, 2);
        Progress::CountCallsWithoutTable(table.CallsWithoutTable(n));
    }
    return table.Term(n);
}

// One year: (K * p) / 100 + K in extended precision, rounded to a double once.
Real KapitalStep(Real K, Real p) {
    const Real next = platform::InterestStep(K, p);
    if (std::isinf(next) && !std::isinf(K))
        throw platform::EOverflow();
    return next;
}

// The level at which KapitalRek's recursion gets n years left: the first call's n less n, plus 1.
// Computed rather than counted, so the recorded recursion keeps the counted one's frame.
std::int64_t YearLevel(Integer n) noexcept {
    const Integer first = RecordedCourse().FirstWhole(0);
    return std::int64_t{first - n} + 1;
}

// Whether the course shows the level with n years left; the deepest has min(first, 0) left.
bool YearShown(Integer n) noexcept {
    const Integer first = RecordedCourse().FirstWhole(0);
    return Course::Shown(YearLevel(n), YearLevel(std::min(first, 0)));
}

// The level with n years left returned K. Out of line, so that the recorded recursion keeps
// the counted one's frame: inline, it would hold more values across the step.
[[gnu::noinline]] void RecordYearReturned(Integer n, Real K) noexcept {
    if (YearShown(n))
        RecordedCourse().ReturnReal(YearLevel(n), K);
}

// KapitalRek's recursion, one level a year. Once a watcher asks to stop, every level returns
// at once without computing: leaving millions of levels by returns takes milliseconds,
// unwinding them seconds.
template <bool Counted, bool Recorded> Real KapitalJahre(Integer n, Real K0, Real p) {
    if constexpr (Counted)
        Progress::CountCall();
    // Only the levels shown: the depth is known, and recording costs more than comparing.
    if constexpr (Recorded)
        if (YearShown(n))
            RecordedCourse().Call(YearLevel(n), n, __builtin_frame_address(0));
    if (n <= 0)
        return K0;
    StackGuard::Check(static_cast<std::uint64_t>(n));
    if (ReportDue(n) && Progress::StopRequested())
        return K0;
    const Real K = KapitalJahre<Counted, Recorded>(n - 1, K0, p);
    if constexpr (Recorded)
        RecordYearReturned(n - 1, K);
    if (Progress::StopRequested())
        return K;
    const Real next = KapitalStep(K, p);
    if (ReportDue(n))
        Progress::Report(n);
    return next;
}

// The years of KapitalIter.
template <bool Recorded> Real KapitalLoop(Integer n, Real K0, Real p) {
    Course* const course = Recorded ? Progress::Recording() : nullptr;
    Real K = K0;
    std::int64_t steps = 0;
    for (Integer year = 0; year < n; ++year) {
        const Real next = KapitalStep(K, p);
        ++steps;
        if constexpr (Recorded)
            course->StepReal(steps, next);
        // The step depends on nothing but K and p: a year that keeps every bit of K ends the
        // change for good.
        if (std::bit_cast<std::uint64_t>(next) == std::bit_cast<std::uint64_t>(K))
            break;
        K = next;
        if (ReportDue(year + 1))
            Progress::ReportOrAbort(year + 1);
    }
    Progress::CountSteps(steps);
    Progress::ReportOrAbort(n);
    return K;
}

// The truncating remainder; INT_MIN mod -1 is 0, where the machine's division would trap.
Integer Remainder(Integer a, Integer b) {
    return b == -1 ? 0 : a % b;
}

// A tail recursion: every level returns what the deepest one returns, so only that is recorded.
// The remainders' magnitudes fall faster than Fibonacci numbers, so 32-bit arguments take at
// most 48 levels: the caller's one check of the stack covers them all, and the calls are
// counted once, at the deepest, which knows them by its level (the first call's is 1).
// A recorded run is handed its course, rather than looking it up at every level: the levels'
// divisions are a short chain that overlaps the next computation, and each extra load takes
// some of that overlap away.
template <bool Counted, bool Recorded>
Integer GgtLevels(Integer a, Integer b, [[maybe_unused]] std::int64_t level,
                  [[maybe_unused]] Course* course) {
    if constexpr (Recorded) {
        course->Call(level, a, b, __builtin_frame_address(0));
        if (b == 0)
            course->ReturnWhole(level, a);
    }
    if (b == 0) {
        if constexpr (Counted)
            Progress::CountCalls(level, level);
        return a;
    }
    return GgtLevels<Counted, Recorded>(b, Remainder(a, b), level + 1, course);
}

// Euclid's step, for a > 0: a, b become b mod a, a.
void GgtStep(Integer& a, Integer& b) noexcept {
    const Integer r = b % a;
    b = a;
    a = r;
}

template <bool Recorded> Integer GgtLoop(Integer a, Integer b) {
    std::int64_t steps = 0;
    if constexpr (Recorded) {
        Course& course = RecordedCourse();
        course.LoopWhole(a, b, [](Integer& x, Integer& y) noexcept {
            if (x <= 0)
                return false;
            GgtStep(x, y);
            return true;
        });
        steps = course.Count();
    } else {
        while (a > 0) {
            GgtStep(a, b);
            ++steps;
        }
    }
    Progress::CountSteps(steps);
    return b;
}

// What every level of the mirror shares: acc is written through an Appender, which makes room
// for the whole mirror at the start.
struct Mirror {
    const Text& s;
    std::size_t last;
    Text::Appender acc;
};

// A level of the mirror: passed down as the arguments and handed back up as the value, so that a
// level keeps nothing across its calls. Its frame is then the return address and the frame
// pointer alone, 16 bytes, and a million levels touch half the stack they would otherwise.
struct MirrorLevel {
    Mirror* mirror;
    std::size_t position;
};

// The definition's d = len(s) - len(acc) at a level shown; last + 1 is the deepest level.
[[gnu::noinline]] MirrorLevel RecordMirrorLevel(MirrorLevel level, const void* frame) noexcept {
    const auto at = static_cast<std::int64_t>(level.position);
    const auto deepest = static_cast<std::int64_t>(level.mirror->last + 1);
    RecordedCourse().CallAt(at, deepest - at, frame);
    return level;
}

// The stack guard's rare work for a level, out of line.
[[gnu::noinline]] MirrorLevel GuardMirrorLevel(MirrorLevel level) {
    StackGuard::Check(level.mirror->last - level.position + 1);
    return level;
}

// Appends s[position] and hands back the level above: the next position to append. Out of line
// and called last, so that a level keeps no registers for the append's work.
[[gnu::noinline]] MirrorLevel AppendMirrorCharacter(MirrorLevel level) {
    level.mirror->acc.Append(level.mirror->s, level.position);
    return {level.mirror, level.position - 1};
}

// How far ahead of a level its stack is fetched, below it on the way down and above it on the
// way back: a million levels' frames do not stay in the caches between the two.
constexpr std::ptrdiff_t StackPrefetch = 8192;

// The levels of the mirror down to the one at `position`, counted where the descent ends: the
// n-th level is the n-th call, and a count carried from level to level would be a chain of
// loads and stores the whole descent waits on.
template <bool Counted> void CountMirrorLevels(std::size_t position) noexcept {
    if constexpr (Counted)
        Progress::CountCalls(static_cast<std::int64_t>(position),
                             static_cast<std::int64_t>(position));
}

// Appends s[last], s[last - 1], ..., s[first] to acc, one character per level, first being the
// level's position: each level appends its character once the deeper ones have appended theirs,
// and hands back the level above it. Once a watcher asks to stop, every level returns without
// appending, as KapitalJahre does.
template <bool Counted, bool Recorded> MirrorLevel AppendMirrored(MirrorLevel level) {
    // Only the levels shown: the depth is known, and recording costs more than comparing.
    if constexpr (Recorded)
        if (Course::Shown(static_cast<std::int64_t>(level.position),
                          static_cast<std::int64_t>(level.mirror->last + 1)))
            level = RecordMirrorLevel(level, __builtin_frame_address(0));
    const std::size_t last = level.mirror->last;
    if (level.position > last) {
        CountMirrorLevels<Counted>(level.position);
        return {level.mirror, last};
    }
    if (StackGuard::CheckDue(last - level.position + 1)) [[unlikely]]
        level = GuardMirrorLevel(level);
    if (ReportDue(level.position)) {
        if (Progress::StopRequested()) {
            CountMirrorLevels<Counted>(level.position);
            return {level.mirror, level.position - 1};
        }
        Progress::Report(static_cast<std::int64_t>(level.position));
    }
    __builtin_prefetch(static_cast<char*>(__builtin_frame_address(0)) - StackPrefetch, 1);
    const MirrorLevel deeper =
        AppendMirrored<Counted, Recorded>({level.mirror, level.position + 1});
    __builtin_prefetch(static_cast<char*>(__builtin_frame_address(0)) + StackPrefetch, 0);
    if (Progress::StopRequested())
        return deeper;
    return AppendMirrorCharacter(deeper);
}

// Appends s[last], s[last - 1], …, s[first] to result, first >= 1.
void AppendReversed(const Text& s, std::size_t last, std::size_t first, Text& result) {
    for (std::size_t i = last; i >= first; --i) {
        result.AppendCharacter(s, i);
        const std::size_t appended = s.size() - i + 1;
        if (ReportDue(appended))
            Progress::ReportOrAbort(static_cast<std::int64_t>(appended));
    }
}

// A step costs less than recording it: the steps between the ones shown run unrecorded.
void AppendReversedRecorded(const Text& s, Text& result, Course& course) {
    const auto steps = static_cast<std::int64_t>(s.size());
    const auto record = [&](std::int64_t from, std::int64_t to) {
        for (std::int64_t step = from; step <= to; ++step) {
            const std::size_t i = s.size() + 1 - static_cast<std::size_t>(step);
            AppendReversed(s, i, i, result);
            course.StepAt(step, static_cast<std::int64_t>(i));
        }
    };
    const std::int64_t headEnd = std::min(steps, Course::Head);
    const std::int64_t tailBegin = std::max(headEnd, steps - Course::Tail) + 1;
    record(1, headEnd);
    if (tailBegin - 1 > headEnd)
        AppendReversed(s, s.size() - static_cast<std::size_t>(headEnd),
                       s.size() + 2 - static_cast<std::size_t>(tailBegin), result);
    record(tailBegin, steps);
}

} // namespace

Integer HofstadterQ(Integer n) {
    if (Course* course = Progress::Recording())
        course->StartHofstadterQ(n);
    if (n < 3) {
        Progress::CountCall(1);
        Progress::CountCallsWithoutTable(1);
        return 1;
    }
    if (n > HofstadterQMax)
        throw platform::ERangeError("Hofstadter Q ist nur für n bis 100000000 berechenbar");
    StackGuard::Check();
    return Progress::Recording() != nullptr ? HofstadterByTable<true>(n)
                                            : HofstadterByTable<false>(n);
}

Real KapitalRek(Integer n, Real K0, Real p) {
    if (Course* course = Progress::Recording())
        course->StartKapital(Course::Routine::KapitalRek, n, K0, p);
    const Real K = AsWatched([=]<bool Counted, bool Recorded> {
        const Real first = KapitalJahre<Counted, Recorded>(n, K0, p);
        if constexpr (Recorded)
            RecordedCourse().ReturnReal(1, first);
        return first;
    });
    if (Progress::StopRequested())
        throw platform::EAbort();
    return K;
}

Real KapitalIter(Integer n, Real K0, Real p) {
    if (Course* course = Progress::Recording()) {
        course->StartKapital(Course::Routine::KapitalIter, n, K0, p);
        return KapitalLoop<true>(n, K0, p);
    }
    return KapitalLoop<false>(n, K0, p);
}

Integer GgtRek(Integer a, Integer b) {
    if (Course* course = Progress::Recording())
        course->StartGgt(Course::Routine::GgtRek, a, b);
    // Room for all of its levels.
    StackGuard::Check();
    return AsWatched([=]<bool Counted, bool Recorded> {
        return GgtLevels<Counted, Recorded>(a, b, 1, Progress::Recording());
    });
}

Integer GgtIter(Integer a, Integer b) {
    Course* const course = Progress::Recording();
    if (course != nullptr)
        course->StartGgt(Course::Routine::GgtIter, a, b);
    if (a == 0)
        return 0;
    return course != nullptr ? GgtLoop<true>(a, b) : GgtLoop<false>(a, b);
}

Text PalindromRek(const Text& s, const Text& acc) {
    if (acc.size() > s.size())
        throw platform::Exception("PalindromRek: Der Akkumulator ist länger als der Text");
    if (Course* course = Progress::Recording())
        course->StartPalindrom(Course::Routine::PalindromRek, s, acc);
    // Room for the whole result at once: grown by the appends, it would be moved as it grows.
    const std::size_t mirrored = s.size() - acc.size();
    Text result;
    result.Reserve(s.utf8().size() + acc.utf8().size() + s.Bytes(mirrored),
                   s.size() + acc.size() + mirrored);
    result.Append(s);
    result.Append(acc);
    {
        Mirror mirror{s, mirrored, Text::Appender(result, s.Bytes(mirrored), mirrored)};
        AsWatched([&mirror]<bool Counted, bool Recorded> {
            AppendMirrored<Counted, Recorded>({&mirror, 1});
        });
    }
    if (Progress::StopRequested())
        throw platform::EAbort();
    return result;
}

Text PalindromIter(const Text& s) {
    // s + r with r built character by character, but grown in place behind s.
    Text result = s;
    if (Course* course = Progress::Recording()) {
        course->StartPalindrom(Course::Routine::PalindromIter, s, Text());
        AppendReversedRecorded(s, result, *course);
    } else if (!s.empty()) {
        AppendReversed(s, s.size(), 1, result);
    }
    Progress::CountSteps(static_cast<std::int64_t>(s.size()));
    return result;
}

} // namespace funktionen
