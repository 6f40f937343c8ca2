#pragma once

// Hofstadter Q's table filled by a loop: the terms, counts and course of HofstadterQ's textbook
// recursion (HofstadterQ.h), computed without its calls. The recursion makes five calls a term,
// four of which find their term in the table; at the sizes a user can reach (up to 10^8 terms) it
// took 1.1–1.2 times a plain table loop unwatched and up to 1.8 times recorded, where the loop
// keeps within a few percent. So the button runs this form, and a test holds it to the
// recursion's results, counts and course.

#include "funktionen/HofstadterQ.h"

namespace funktionen {

// Q(3) … Q(n) in rising order, as the recursion fills them, then Q(n). The recursion's calls
// follow from n: each term from 3 to n is one call from outside and the definition's four
// below it; then term n once more: 5(n − 2) + 1 calls, two levels deep.
template <class Hooks> Integer HofstadterQByLoop(Integer n, QTable& q, Hooks& w) {
    for (Integer k = 3; k <= n; ++k) {
        const Integer t = q.Known(k - 1);
        const Integer u = q.Known(k - 2);
        q[k] = q.Known(k - t) + q.Known(k - u);
        w.Fill(k, t, u, q.Known(k - t), q.Known(k - u));
    }
    w.CountCalls(n < 3 ? 1 : 5 * (std::int64_t{n} - 2) + 1, n < 3 ? 1 : 2);
    return q.Known(n);
}

} // namespace funktionen
