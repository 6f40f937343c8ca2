#pragma once

// Hofstadter's Q sequence: Q(n) = Q(n − Q(n − 1)) + Q(n − Q(n − 2)), 1 for every n < 3.

#include "funktionen/Exercise.h"
#include "funktionen/QTable.h"

#include <cstddef>
#include <cstdint>

namespace funktionen {

inline constexpr Integer HofstadterQMax = 100'000'000;

// The definition's four calls in their order, each term computed once: a call of a term the
// table holds returns it. Filled from below, the recursion stays two levels deep.
template <class Hooks> Integer HofstadterQ(Integer n, QTable& q, Hooks& w) {
    w.Enter(n);
    if (n < 3)
        return w.Leave(1);
    if (q[n] == 0) {
        const Integer t = HofstadterQ(n - 1, q, w);
        const Integer s = HofstadterQ(n - t, q, w);
        const Integer u = HofstadterQ(n - 2, q, w);
        q[n] = s + HofstadterQ(n - u, q, w);
    }
    return w.Leave(q[n]);
}

// The n-th term, watched as the thread's watchers ask, its terms filled in rising order by the
// loop of HofstadterQLoop.h, which gives the recursion's terms, counts and course faster.
// Throws ERangeError for n above HofstadterQMax, EStackOverflow on a nearly full stack,
// std::bad_alloc when the table finds no memory, EAbort on a cancel.
Integer HofstadterQ(Integer n);
// The same by the recursion above, term after term.
Integer HofstadterQByRecursion(Integer n);

// "Hofstadter Q": A, always recursive.
extern const Exercise HofstadterQExercise;

} // namespace funktionen
