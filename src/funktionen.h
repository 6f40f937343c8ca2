#pragma once

// The exercise routines: pure functions of their arguments. They read no field and show
// nothing; failures are platform exceptions.

#include "platform/Exceptions.h"
#include "platform/Text.h"
#include "platform/Types.h"

namespace funktionen {

using platform::Integer;
using platform::Real;
using platform::Text;

// The n-th term of Hofstadter's Q sequence, 1 for every n < 3.
// Throws ERangeError for n above HofstadterQMax.
inline constexpr Integer HofstadterQMax = 100'000'000;
Integer HofstadterQ(Integer n);

// Capital K0 after n years at p percent a year; K0 unchanged for n <= 0. Each year's step is
// (K * p) / 100 + K in 80-bit extended precision, rounded to a double once. Both twins agree
// bit for bit. Throws EOverflow when a year leaves the double range; EStackOverflow (Rek) when
// the thread's stack cannot hold n levels.
Real KapitalRek(Integer n, Real K0, Real p);
Real KapitalIter(Integer n, Real K0, Real p);

// Euclid's remainder method with a truncating remainder. GgtRek: a when b = 0, else
// GgtRek(b, a mod b); the sign follows the remainders. GgtIter: 0 when a = 0, b when a < 0,
// else the loop while a > 0. Never throws.
Integer GgtRek(Integer a, Integer b);
Integer GgtIter(Integer a, Integer b);

// s followed by s reversed, character by character. PalindromRek(s, acc) appends
// s[len(s) - len(acc)], ... , s[1] to acc: s + acc + reverse(s[1 .. len(s) - len(acc)]).
// PalindromRek throws Exception when len(acc) > len(s), EStackOverflow when the thread's stack
// cannot hold len(s) levels.
Text PalindromRek(const Text& s, const Text& acc);
Text PalindromIter(const Text& s);

} // namespace funktionen
