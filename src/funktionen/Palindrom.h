#pragma once

// The mirror palindrome: a text followed by its characters in reverse order.

#include "funktionen/Exercise.h"

#include <cstddef>

namespace funktionen {

// s + acc + reverse(s[1 .. d]) with d = len(s) − len(acc) <= len(s): s[d] is appended to acc,
// then the rest by the deeper levels, one character per level, in time linear in len(s).
// Throws EStackOverflow when the thread's stack cannot hold d levels.
template <class Hooks> Text PalindromRek(const Text& s, Text& acc, Hooks& w) {
    const std::size_t d = s.size() - acc.size();
    if (!w.Enter(d) || d == 0)
        return w.Leave(s + acc);
    acc.AppendCharacter(s, d);
    return w.Leave(PalindromRek(s, acc, w));
}

// r := s[len(s)] + … + s[1], then s + r.
template <class Hooks> Text PalindromIter(const Text& s, Hooks& w) {
    Text r;
    for (std::size_t i = s.size(); i >= 1; --i) {
        r.AppendCharacter(s, i);
        w.Step(static_cast<std::int64_t>(s.size() - i + 1), i);
    }
    return s + r;
}

// The same, watched as the thread's watchers ask; a cancel raises EAbort. PalindromRek throws
// platform::Exception when len(acc) > len(s).
Text PalindromRek(const Text& s, const Text& acc);
Text PalindromIter(const Text& s);

// "Palindrom": A as text.
extern const Exercise PalindromExercise;

} // namespace funktionen
