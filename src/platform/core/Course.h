#pragma once

#include "platform/core/Text.h"
#include "platform/core/Types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace platform {

// The course of one routine's computation, recorded as numbers while it runs: the levels of a
// recursion (their arguments on the way down, their values on the way back), the steps of a
// loop (its variables after each) or the terms of Hofstadter's table. The first ones stay in a
// fixed array and the last ones in a ring, so a course of any depth takes the same few
// kilobytes; recording formats nothing and allocates nothing per level or step. CourseLines
// (CourseLines.h) turns a course into the lines the user reads. A computation hands its course
// out only with its result: one that failed or was cancelled has none to show.
class Course {
public:
    enum class Routine {
        None,
        HofstadterQ,
        KapitalRek,
        KapitalIter,
        GgtRek,
        GgtIter,
        PalindromRek,
        PalindromIter
    };

    // The first and the last levels or steps that a course shows.
    static constexpr std::int64_t Head = 10;
    static constexpr std::int64_t Tail = 10;

    // One level, step or term. Which numbers mean what depends on the routine:
    //   HofstadterQ   term k: whole t = Q(k-1), u = Q(k-2), x = Q(k-t), y = Q(k-u)
    //   KapitalRek    whole n; real the capital returned
    //   KapitalIter   real K after the step
    //   GgtRek        whole a, b; returned, at the deepest level: every level returns it
    //   GgtIter       whole a, b after the step
    //   PalindromRek  position d = len(s) - len(acc), whose character comes next; every
    //                 level returns s + acc + the whole mirror
    //   PalindromIter position i, appended in the step
    // frame is the level's frame address, for a recursion.
    // A cache line each, so that a level's stores touch one line.
    // Integers stay 32 bits wide: widening them would lengthen a loop's chain of divisions.
    struct alignas(64) Entry {
        std::array<Integer, 4> whole{};
        std::int64_t position = 0;
        Integer returned = 0;
        Real real = 0;
        std::uintptr_t frame = 0;
    };

    // At most this many characters of a text argument are kept, and shown.
    static constexpr std::size_t ShownCharacters = 20;

    // Starting a routine's course, before its first level or step. A routine records one
    // course into a Course; a new start forgets the last one.
    void StartHofstadterQ(Integer n) noexcept { Start(Routine::HofstadterQ, n, 0); }
    void StartKapital(Routine routine, Integer n, Real K0, Real p) noexcept {
        Start(routine, n, 0);
        K0_ = K0;
        p_ = p;
    }
    void StartGgt(Routine routine, Integer a, Integer b) noexcept { Start(routine, a, b); }
    // Keeps what the lines need of s and acc: their lengths, their first characters and the
    // characters that the mirror appends first. Allocates these few characters once.
    void StartPalindrom(Routine routine, const Text& s, const Text& acc);

    // A linear recursion calls its level `level` (the first call's is 1) with these arguments,
    // from within level - 1.
    void Call(std::int64_t level, Integer a, const void* frame) noexcept {
        Called(level, frame).whole[0] = a;
    }
    void Call(std::int64_t level, Integer a, Integer b, const void* frame) noexcept {
        Entry& entry = Called(level, frame);
        entry.whole[0] = a;
        entry.whole[1] = b;
    }
    void CallAt(std::int64_t level, std::int64_t position, const void* frame) noexcept {
        Called(level, frame).position = position;
    }
    // Level `level` returns this value.
    void ReturnWhole(std::int64_t level, Integer value) noexcept {
        if (Entry* entry = Returning(level))
            entry->returned = value;
    }
    void ReturnReal(std::int64_t level, Real value) noexcept {
        if (Entry* entry = Returning(level))
            entry->real = value;
    }

    // A loop's step `step` (the first is 1) leaves its variables so.
    void StepReal(std::int64_t step, Real K) noexcept { Stepped(step).real = K; }
    void StepAt(std::int64_t step, std::int64_t position) noexcept {
        Stepped(step).position = position;
    }
    // A loop on two whole variables: step(a, b) makes the next step and returns true, or returns
    // false once the loop has ended. Records a, b after each step, unrolled over the head and
    // over rounds of the ring: each step stores into an entry fixed at compile time, and the
    // count is stored once. A short loop of divisions runs partly beside the next computation;
    // an index, a branch on head or ring and a count per step took much of that overlap away.
    template <class Step> void LoopWhole(Integer& a, Integer& b, Step step) noexcept {
        std::int64_t count = StepsWhole<1>(a, b, step, std::make_index_sequence<Head>());
        if (count == Head) {
            std::int64_t made = 0;
            do {
                made = StepsWhole<Head + 1>(a, b, step, std::make_index_sequence<RingSize>());
                count += made;
            } while (made == RingSize);
        }
        count_ = count;
    }

    // Whether a course of `count` levels, steps or terms shows the one at `index`. A routine
    // that knows its count ahead records only these; any other records every one.
    static constexpr bool Shown(std::int64_t index, std::int64_t count) noexcept {
        return index <= Head || index > count - Tail;
    }

    // Hofstadter's table gets term k = Q(k - t) + Q(k - u) = x + y, terms in rising order.
    void Term(Integer k, Integer t, Integer u, Integer x, Integer y) noexcept {
        Entry& entry = Stepped(k);
        entry.whole = {t, u, x, y};
    }

    // What was recorded.
    Routine routine() const noexcept { return routine_; }
    // The deepest level, the number of steps, or the last term of Hofstadter's table.
    std::int64_t Count() const noexcept { return count_; }
    // The entry of a level, step or term that the course shows (Shown(index, Count())), or
    // nullptr.
    const Entry* At(std::int64_t index) const noexcept;
    // The arguments of the first call: n, a or a, b.
    Integer FirstWhole(std::size_t i) const noexcept { return first_[i]; }
    Real K0() const noexcept { return K0_; }
    Real p() const noexcept { return p_; }

    // What a palindrome course kept of its texts.
    struct Texts {
        std::size_t sLength = 0;
        std::size_t accLength = 0;
        Text sHead;   // s's first ShownCharacters characters
        Text accHead; // acc's first ShownCharacters characters
        Text mirrored; // s[d], s[d - 1], …: the first ShownCharacters characters the mirror appends
    };
    const Texts& texts() const noexcept { return texts_; }

private:
    static constexpr std::int64_t RingSize = 16;
    static_assert(RingSize >= Tail && (RingSize & (RingSize - 1)) == 0);

    // The entries stay: every one shown is written before it is read, and clearing them would
    // cost a short routine more than its course.
    void Start(Routine routine, Integer a, Integer b) noexcept {
        routine_ = routine;
        count_ = 0;
        first_ = {a, b};
    }
    template <class Self> static auto& SlotOf(Self& self, std::int64_t index) noexcept {
        return index <= Head ? self.head_[static_cast<std::size_t>(index - 1)]
                             : self.ring_[static_cast<std::size_t>(index & (RingSize - 1))];
    }
    Entry& Slot(std::int64_t index) noexcept { return SlotOf(*this, index); }
    // Steps First, First + 1, … of LoopWhole's, as many as Offsets, into their slots: the ring's
    // repeat every RingSize steps. Returns the steps made, fewer once the loop has ended.
    template <std::int64_t First, std::size_t... Offsets, class Step>
    [[gnu::always_inline]] std::int64_t StepsWhole(Integer& a, Integer& b, Step& step,
                                                   std::index_sequence<Offsets...>) noexcept {
        std::int64_t made = 0;
        (StepWhole(Slot(First + static_cast<std::int64_t>(Offsets)), a, b, step, made) && ...);
        return made;
    }
    // One of them; `made` counts it.
    template <class Step>
    [[gnu::always_inline]] static bool StepWhole(Entry& entry, Integer& a, Integer& b, Step& step,
                                                 std::int64_t& made) noexcept {
        if (!step(a, b))
            return false;
        entry.whole[0] = a;
        entry.whole[1] = b;
        ++made;
        return true;
    }
    Entry& Called(std::int64_t level, const void* frame) noexcept {
        Entry& entry = Stepped(level);
        entry.frame = reinterpret_cast<std::uintptr_t>(frame);
        return entry;
    }
    // The returning level's entry while it is still kept: the ring holds the deepest levels.
    Entry* Returning(std::int64_t level) noexcept {
        return level <= Head || level > count_ - RingSize ? &Slot(level) : nullptr;
    }
    Entry& Stepped(std::int64_t index) noexcept {
        count_ = index;
        return Slot(index);
    }

    Routine routine_ = Routine::None;
    std::int64_t count_ = 0;
    std::array<Integer, 2> first_{};
    Real K0_ = 0;
    Real p_ = 0;
    std::array<Entry, Head> head_{};
    std::array<Entry, RingSize> ring_{};
    Texts texts_;
};

} // namespace platform
