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
template <bool Counted, bool Recorded> class HofstadterTable {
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
            const Integer x = Term(k - t, level + 1);
            const Integer u = Term(k - 2, level + 1);
            const Integer y = Term(k - u, level + 1);
            term = x + y;
            if constexpr (Counted)
                CountWithoutTable(k, t, u);
            if constexpr (Recorded)
                RecordedCourse().Term(k, t, u, x, y);
        }
        return term;
    }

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
    HofstadterTable<Counted, Recorded> table(n);
    // Rising k keeps the recursion two levels deep.
    for (Integer k = 3; k <= n; ++k) {
        table.Term(k, 1);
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

// KapitalRek's recursion, one level a year. Once a watcher asks to stop, every level returns
// at once without computing: leaving millions of levels by returns takes milliseconds,
// unwinding them seconds.
template <bool Counted, bool Recorded> Real KapitalJahre(Integer n, Real K0, Real p) {
    if constexpr (Counted)
        Progress::CountCall();
    if constexpr (Recorded)
        RecordedCourse().Call(n, __builtin_frame_address(0));
    if (n <= 0) {
        if constexpr (Recorded)
            RecordedCourse().ReturnReal(K0);
        return K0;
    }
    StackGuard::Check(static_cast<std::uint64_t>(n));
    if (ReportDue(n) && Progress::StopRequested())
        return K0;
    const Real K = KapitalJahre<Counted, Recorded>(n - 1, K0, p);
    if (Progress::StopRequested())
        return K;
    const Real next = KapitalStep(K, p);
    if constexpr (Recorded)
        RecordedCourse().ReturnReal(next);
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
            course->StepReal(next);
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

template <bool Counted, bool Recorded> Integer GgtLevels(Integer a, Integer b) {
    if constexpr (Counted)
        Progress::CountCall();
    if constexpr (Recorded)
        RecordedCourse().Call(a, b, __builtin_frame_address(0));
    if (b == 0) {
        if constexpr (Recorded)
            RecordedCourse().ReturnWhole(a);
        return a;
    }
    StackGuard::Check();
    const Integer g = GgtLevels<Counted, Recorded>(b, Remainder(a, b));
    if constexpr (Recorded)
        RecordedCourse().ReturnWhole(g);
    return g;
}

template <bool Recorded> Integer GgtLoop(Integer a, Integer b) {
    Course* const course = Recorded ? Progress::Recording() : nullptr;
    std::int64_t steps = 0;
    while (a > 0) {
        const Integer r = b % a;
        b = a;
        a = r;
        ++steps;
        if constexpr (Recorded)
            course->StepWhole(a, b);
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
    // The definition's d = len(s) - len(acc) at this level.
    if constexpr (Recorded)
        RecordedCourse().Call(static_cast<std::int64_t>(last + 1 - first),
                              __builtin_frame_address(0));
    if (first > last) {
        if constexpr (Recorded)
            RecordedCourse().Return();
        return;
    }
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
    if constexpr (Recorded)
        RecordedCourse().Return();
}

template <bool Recorded> void AppendReversed(const Text& s, Text& result) {
    Course* const course = Recorded ? Progress::Recording() : nullptr;
    for (std::size_t i = s.size(); i >= 1; --i) {
        result.AppendCharacter(s, i);
        if constexpr (Recorded)
            course->StepWhole(static_cast<std::int64_t>(i));
        const std::size_t appended = s.size() - i + 1;
        if (ReportDue(appended))
            Progress::ReportOrAbort(static_cast<std::int64_t>(appended));
    }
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
    const Real K = AsWatched(
        [=]<bool Counted, bool Recorded> { return KapitalJahre<Counted, Recorded>(n, K0, p); });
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
        AppendReversed<true>(s, result);
    } else {
        AppendReversed<false>(s, result);
    }
    Progress::CountSteps(static_cast<std::int64_t>(s.size()));
    return result;
}

} // namespace funktionen
