#pragma once

// The greatest common divisor by Euclid's remainder method, with a truncating remainder.

#include "funktionen/Exercise.h"

#include <cstdint>

namespace funktionen {

// a mod b, truncating; INT_MIN mod -1 is 0, where the machine's division would trap.
inline Integer Remainder(Integer a, Integer b) {
    return b == -1 ? 0 : a % b;
}

// a when b = 0, else GgtRek(b, a mod b); the sign follows the remainders. A tail recursion:
// every level returns what the deepest returns. GgtRek(-2147483648, -1) and
// GgtRek(-1, -2147483648) give -1. Throws nothing but EStackOverflow, and that only on a thread
// whose stack is already nearly full: 32-bit arguments take at most 48 levels.
template <class Hooks> Integer GgtRek(Integer a, Integer b, Hooks& w) {
    w.Enter(a, b);
    if (b == 0)
        return w.Leave(a);
    return GgtRek(b, Remainder(a, b), w);
}

// 0 when a = 0; else, while a > 0: r := b mod a, b := a, a := r; then b. So b when a < 0.
template <class Hooks> Integer GgtIter(Integer a, Integer b, Hooks& w) {
    if (a == 0)
        return 0;
    for (std::int64_t step = 1; a > 0; ++step) {
        const Integer r = b % a;
        b = a;
        a = r;
        w.Step(step, a, b);
    }
    return b;
}

// The same, watched as the thread's watchers ask.
Integer GgtRek(Integer a, Integer b);
Integer GgtIter(Integer a, Integer b);

// "ggT (A,B)": A and B.
extern const Exercise GgtExercise;

} // namespace funktionen
