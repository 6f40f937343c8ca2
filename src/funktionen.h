#pragma once

// The exercise routines: functions of their arguments that report to a watcher
// (platform::Progress) if one is there. They read no field and show nothing; failures are
// platform exceptions. The ones that can run long (Hofstadter Q, both Kapital and both
// Palindrom twins) report their steps to it and throw EAbort when it asks them to stop. Every
// routine also counts its work for it (calls and levels of a recursion, steps of a loop);
// unwatched, all that costs nothing.

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/core/Types.h"

namespace funktionen {

using platform::Integer;
using platform::Real;
using platform::Text;

// The n-th term of Hofstadter's Q sequence, 1 for every n < 3. Recursive over a table of the
// terms below n (4 bytes each), filled from below so the depth stays constant.
// Throws ERangeError for n above HofstadterQMax, EStackOverflow on a nearly full stack.
inline constexpr Integer HofstadterQMax = 100'000'000;
Integer HofstadterQ(Integer n);

// Capital K0 after n years at p percent a year; K0 unchanged for n <= 0. Each year's step is
// (K * p) / 100 + K in 80-bit extended precision, rounded to a double once. Both twins agree
// bit for bit; underflow is silent. KapitalIter stops at the first year that leaves the capital
// unchanged. Throws EOverflow when a year leaves the double range (an infinite K0 stays
// infinite without it); EStackOverflow (Rek) when the thread's stack cannot hold n levels.
Real KapitalRek(Integer n, Real K0, Real p);
Real KapitalIter(Integer n, Real K0, Real p);

// Euclid's remainder method with a truncating remainder. GgtRek: a when b = 0, else
// GgtRek(b, a mod b); the sign follows the remainders. GgtIter: 0 when a = 0, b when a < 0,
// else the loop while a > 0. GgtRek(-2147483648, -1) and GgtRek(-1, -2147483648) give -1, as
// the remainder by -1 is 0. Throws nothing but EStackOverflow (Rek), and that only on a thread
// whose stack is already nearly full.
Integer GgtRek(Integer a, Integer b);
Integer GgtIter(Integer a, Integer b);

// s followed by s reversed, character by character, in time linear in len(s). PalindromRek(s,
// acc) appends s[len(s) - len(acc)], ... , s[1] to acc: s + acc + reverse(s[1 .. len(s) -
// len(acc)]). PalindromRek throws Exception when len(acc) > len(s), EStackOverflow when the
// thread's stack cannot hold len(s) - len(acc) levels.
Text PalindromRek(const Text& s, const Text& acc);
Text PalindromIter(const Text& s);

} // namespace funktionen
