#include "funktionen.h"

#include "platform/core/Course.h"
#include "platform/core/InterestStep.h"
#include "platform/core/Progress.h"
#include "platform/core/StackGuard.h"

#include <bit>
#include <cmath>
#include <cstdint>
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

// Memoised terms of the Q sequence; 0 marks a term not yet known (every term is positive).
template <bool Counted> class HofstadterTable {
public:
    explicit HofstadterTable(Integer n) : terms_(static_cast<std::size_t>(n) + 1, 0) {
        if constexpr (Counted)
            callsWithoutTable_ = {1, 1, 1};
    }

    // The definition's four calls in their order; each one finds its term in the table when
    // the terms below k are already known. `level` is 1 for a call from outside.
    Integer Term(Integer k, [[maybe_unused]] std::int64_t level) {
        if constexpr (Counted)
            Progress::CountCall(level);
        if (k < 3)
            return 1;
        Integer& term = terms_[static_cast<std::size_t>(k)];
        if (term == 0) {
            const Integer t = Term(k - 1, level + 1);
            const Integer s = Term(k - t, level + 1);
            const Integer u = Term(k - 2, level + 1);
            term = s + Term(k - u, level + 1);
            if constexpr (Counted)
                CountWithoutTable(k, t, u);
        }
        return term;
    }

    // A term the table already holds.
    Integer Known(Integer k) const { return k < 3 ? 1 : terms_[static_cast<std::size_t>(k)]; }

    // The calls the definition's plain recursion makes for term k, at most Tally::CountLimit.
    std::int64_t CallsWithoutTable(Integer k) const {
        const auto index = static_cast<std::size_t>(k);
        return index < callsWithoutTable_.size() ? callsWithoutTable_[index]
                                                 : platform::Tally::CountLimit;
    }

private:
    // calls(k) = 1 + calls(k - 1) + calls(k - Q(k - 1)) + calls(k - 2) + calls(k - Q(k - 2)),
    // for rising k while the counts fit: they grow exponentially, so this table stays short.
    void CountWithoutTable(Integer k, Integer t, Integer u) {
        std::vector<std::int64_t>& calls = callsWithoutTable_;
        if (calls.size() != static_cast<std::size_t>(k))
            return;
        const auto at = [&calls](Integer i) { return calls[static_cast<std::size_t>(i)]; };
        std::int64_t sum = 1;
        for (const std::int64_t part : {at(k - 1), at(k - t), at(k - 2), at(k - u)})
            if (__builtin_add_overflow(sum, part, &sum))
                return;
        calls.push_back(sum);
    }

    std::vector<Integer> terms_;
    std::vector<std::int64_t> callsWithoutTable_;
};

template <bool Counted, bool Recorded> Integer HofstadterByTable(Integer n) {
    HofstadterTable<Counted> table(n);
    Course* const course = Recorded ? Progress::Recording() : nullptr;
    // Rising k keeps the recursion two levels deep.
    for (Integer k = 3; k <= n; ++k) {
        table.Term(k, 1);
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
    if constexpr (Counted)
        Progress::CountCallsWithoutTable(table.CallsWithoutTable(n));
    return table.Term(n, 1);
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
template <bool Counted, bool Recorded> Integer GgtLevels(Integer a, Integer b) {
    if constexpr (Counted) {
        [[maybe_unused]] const std::int64_t level = Progress::CountCall();
        if constexpr (Recorded) {
            RecordedCourse().Call(level, a, b, __builtin_frame_address(0));
            if (b == 0)
                RecordedCourse().ReturnWhole(level, a);
        }
    }
    if (b == 0)
        return a;
    StackGuard::Check();
    return GgtLevels<Counted, Recorded>(b, Remainder(a, b));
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

// Appends s[last], s[last - 1], ..., s[first] to acc, one character per level: each level
// appends its character once the deeper ones have appended theirs. Once a watcher asks to
// stop, every level returns without appending, as KapitalJahre does.
template <bool Counted, bool Recorded>
void AppendMirrored(const Text& s, std::size_t first, std::size_t last, Text& acc) {
    if constexpr (Counted)
        Progress::CountCall();
    // The definition's d = len(s) - len(acc) at this level, for the levels shown only: first
    // is the level, last + 1 the deepest.
    if constexpr (Recorded)
        if (Course::Shown(static_cast<std::int64_t>(first), static_cast<std::int64_t>(last + 1)))
            RecordedCourse().CallAt(static_cast<std::int64_t>(first),
                                    static_cast<std::int64_t>(last + 1 - first),
                                    __builtin_frame_address(0));
    if (first > last)
        return;
    StackGuard::Check(last - first + 1);
    if (ReportDue(first)) {
        if (Progress::StopRequested())
            return;
        Progress::Report(static_cast<std::int64_t>(first));
    }
    AppendMirrored<Counted, Recorded>(s, first + 1, last, acc);
    if (Progress::StopRequested())
        return;
    acc.AppendCharacter(s, first);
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
    return AsWatched(
        [n]<bool Counted, bool Recorded> { return HofstadterByTable<Counted, Recorded>(n); });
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
    return AsWatched(
        [=]<bool Counted, bool Recorded> { return GgtLevels<Counted, Recorded>(a, b); });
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
    Text result = s + acc;
    AsWatched([&]<bool Counted, bool Recorded> {
        AppendMirrored<Counted, Recorded>(s, 1, s.size() - acc.size(), result);
    });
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
