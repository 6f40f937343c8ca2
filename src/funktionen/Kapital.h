#pragma once

// Compound interest: the capital K0 after n years at p percent a year, interest added at the
// end of each year.

#include "funktionen/Exercise.h"
#include "platform/core/Exceptions.h"
#include "platform/core/InterestStep.h"

#include <cmath>
#include <cstdint>

namespace funktionen {

// One year: (K * p) / 100 + K in 80-bit extended precision, rounded to a double once. Throws
// EOverflow when the year leaves the double range (an infinite K stays infinite without it).
inline Real KapitalStep(Real K, Real p) {
    const Real next = platform::InterestStep(K, p);
    if (std::isinf(next) && !std::isinf(K))
        throw platform::EOverflow();
    return next;
}

// K0 for n <= 0, else one year's step on KapitalRek(n - 1, K0, p): one level a year. A year
// that leaves the double range makes K infinite (or, past a change of sign, not a number), and
// so it stays on the rest of the way back:
// the levels return one by one, as they do after a cancel, instead of an exception unwinding
// millions of them. Throws EStackOverflow when the thread's stack cannot hold n levels.
template <class Hooks> Real KapitalRek(Integer n, Real K0, Real p, Hooks& w) {
    if (!w.Enter(n) || n <= 0)
        return w.Leave(K0);
    const Real K = KapitalRek(n - 1, K0, p, w);
    return w.Leave(platform::InterestStep(K, p));
}

// K0 with the year's step applied n times; K0 for n <= 0. Bit for bit KapitalRek's result.
template <class Hooks> Real KapitalIter(Integer n, Real K0, Real p, Hooks& w) {
    Real K = K0;
    for (std::int64_t year = 1; year <= n; ++year) {
        K = KapitalStep(K, p);
        w.Step(year, K);
    }
    return K;
}

// The same, watched as the thread's watchers ask; a cancel raises EAbort. KapitalRek throws
// EOverflow as KapitalStep does, once the recursion has returned.
Real KapitalRek(Integer n, Real K0, Real p);
Real KapitalIter(Integer n, Real K0, Real p);

// "Kapital": A the capital, B the rate, C the years.
extern const Exercise KapitalExercise;

} // namespace funktionen
