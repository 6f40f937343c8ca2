#include "funktionen.h"

#include "platform/core/InterestStep.h"
#include "platform/core/Progress.h"
#include "platform/core/StackGuard.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace funktionen {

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

// The recursions count their work for a watcher in instances of their own (Counted), so
// that the uncounted ones stay exactly as fast as without counting.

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

template <bool Counted> Integer HofstadterByTable(Integer n) {
    HofstadterTable<Counted> table(n);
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
template <bool Counted> Real KapitalJahre(Integer n, Real K0, Real p) {
    if constexpr (Counted)
        Progress::CountCall();
    if (n <= 0)
        return K0;
    StackGuard::Check(static_cast<std::uint64_t>(n));
    if (ReportDue(n) && Progress::StopRequested())
        return K0;
    const Real K = KapitalJahre<Counted>(n - 1, K0, p);
    if (Progress::StopRequested())
        return K;
    const Real next = KapitalStep(K, p);
    if (ReportDue(n))
        Progress::Report(n);
    return next;
}

// The truncating remainder; INT_MIN mod -1 is 0, where the machine's division would trap.
Integer Remainder(Integer a, Integer b) {
    return b == -1 ? 0 : a % b;
}

// Appends s[last], s[last - 1], ..., s[first] to acc, one character per level: each level
// appends its character once the deeper ones have appended theirs. Once a watcher asks to
// stop, every level returns without appending, as KapitalJahre does.
template <bool Counted>
void AppendMirrored(const Text& s, std::size_t first, std::size_t last, Text& acc) {
    if constexpr (Counted)
        Progress::CountCall();
    if (first > last)
        return;
    StackGuard::Check(last - first + 1);
    if (ReportDue(first)) {
        if (Progress::StopRequested())
            return;
        Progress::Report(static_cast<std::int64_t>(first));
    }
    AppendMirrored<Counted>(s, first + 1, last, acc);
    if (Progress::StopRequested())
        return;
    acc.AppendCharacter(s, first);
}

} // namespace

Integer HofstadterQ(Integer n) {
    if (n < 3) {
        Progress::CountCall(1);
        Progress::CountCallsWithoutTable(1);
        return 1;
    }
    if (n > HofstadterQMax)
        throw platform::ERangeError("Hofstadter Q ist nur für n bis 100000000 berechenbar");
    StackGuard::Check();
    return Progress::Counting() ? HofstadterByTable<true>(n) : HofstadterByTable<false>(n);
}

Real KapitalRek(Integer n, Real K0, Real p) {
    const Real K =
        Progress::Counting() ? KapitalJahre<true>(n, K0, p) : KapitalJahre<false>(n, K0, p);
    if (Progress::StopRequested())
        throw platform::EAbort();
    return K;
}

Real KapitalIter(Integer n, Real K0, Real p) {
    Real K = K0;
    std::int64_t steps = 0;
    for (Integer year = 0; year < n; ++year) {
        const Real next = KapitalStep(K, p);
        ++steps;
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

Integer GgtRek(Integer a, Integer b) {
    Progress::CountCall();
    if (b == 0)
        return a;
    StackGuard::Check();
    return GgtRek(b, Remainder(a, b));
}

Integer GgtIter(Integer a, Integer b) {
    if (a == 0)
        return 0;
    std::int64_t steps = 0;
    while (a > 0) {
        const Integer r = b % a;
        b = a;
        a = r;
        ++steps;
    }
    Progress::CountSteps(steps);
    return b;
}

Text PalindromRek(const Text& s, const Text& acc) {
    if (acc.size() > s.size())
        throw platform::Exception("PalindromRek: Der Akkumulator ist länger als der Text");
    Text result = s + acc;
    if (Progress::Counting())
        AppendMirrored<true>(s, 1, s.size() - acc.size(), result);
    else
        AppendMirrored<false>(s, 1, s.size() - acc.size(), result);
    if (Progress::StopRequested())
        throw platform::EAbort();
    return result;
}

Text PalindromIter(const Text& s) {
    // s + r with r built character by character, but grown in place behind s.
    Text result = s;
    for (std::size_t i = s.size(); i >= 1; --i) {
        result.AppendCharacter(s, i);
        const std::size_t appended = s.size() - i + 1;
        if (ReportDue(appended))
            Progress::ReportOrAbort(static_cast<std::int64_t>(appended));
    }
    Progress::CountSteps(static_cast<std::int64_t>(s.size()));
    return result;
}

} // namespace funktionen
