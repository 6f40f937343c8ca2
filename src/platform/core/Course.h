#pragma once

#include "platform/core/Text.h"
#include "platform/core/Types.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

// The course of one routine's computation, recorded as numbers while it runs: every level of a
// recursion (its arguments on the way down, its value on the way back), every step of a loop
// (its variables after the step) or every term of Hofstadter's table. The first levels or
// steps stay in a fixed array and the last ones in a ring, so a course of any depth takes the
// same few kilobytes; recording formats nothing and allocates nothing per level or step.
// CourseLines (CourseLines.h) turns a course into the lines the user reads.
class Course {
public:
    enum class Routine { None, HofstadterQ, KapitalRek, KapitalIter, GgtRek, GgtIter, PalindromRek, PalindromIter };

    // The first and the last levels or steps that a course shows.
    static constexpr std::int64_t Head = 10;
    static constexpr std::int64_t Tail = 10;

    // One level, step or term. Which numbers mean what depends on the routine:
    //   HofstadterQ   index k; whole t = Q(k-1), u = Q(k-2), x = Q(k-t), y = Q(k-u)
    //   KapitalRek    whole n; real the capital returned
    //   KapitalIter   real K after the step
    //   GgtRek        whole a, b; returned
    //   GgtIter       whole a, b after the step
    //   PalindromRek  whole d = len(s) - len(acc), the position whose character comes next
    //   PalindromIter whole i, the position appended in the step
    // frame is the level's frame address, for a recursion.
    struct Entry {
        std::int64_t index = 0; // from 1; 0 for a slot never written
        std::array<std::int64_t, 4> whole{};
        std::int64_t returned = 0;
        Real real = 0;
        std::uintptr_t frame = 0;
    };

    // At most this many characters of a text argument are kept, and shown.
    static constexpr std::size_t ShownCharacters = 20;

    // Starting a routine's course, before its first level or step. A routine records one
    // course into a Course; a new start forgets the last one.
    void StartHofstadterQ(Integer n) noexcept;
    void StartKapital(Routine routine, Integer n, Real K0, Real p) noexcept;
    void StartGgt(Routine routine, Integer a, Integer b) noexcept;
    // Keeps what the lines need of s and acc: their lengths, their first characters and the
    // characters that the mirror appends first. Allocates these few characters once.
    void StartPalindrom(Routine routine, const Text& s, const Text& acc);

    // A recursion goes one level down with these arguments.
    void Call(std::int64_t a, const void* frame) noexcept { Called(frame).whole[0] = a; }
    void Call(std::int64_t a, std::int64_t b, const void* frame) noexcept {
        Entry& entry = Called(frame);
        entry.whole[0] = a;
        entry.whole[1] = b;
    }
    // The deepest level not yet returned returns (this value), and the recursion goes up.
    void Return() noexcept { --level_; }
    void ReturnWhole(std::int64_t value) noexcept {
        if (Entry* entry = Returning())
            entry->returned = value;
    }
    void ReturnReal(Real value) noexcept {
        if (Entry* entry = Returning())
            entry->real = value;
    }

    // A loop's next step with its variables after it.
    void StepReal(Real K) noexcept { Stepped().real = K; }
    void StepWhole(std::int64_t a) noexcept { Stepped().whole[0] = a; }
    void StepWhole(std::int64_t a, std::int64_t b) noexcept {
        Entry& entry = Stepped();
        entry.whole[0] = a;
        entry.whole[1] = b;
    }

    // Hofstadter's table gets term k = Q(k - t) + Q(k - u) = x + y, terms in rising order.
    void Term(Integer k, Integer t, Integer u, Integer x, Integer y) noexcept {
        count_ = k;
        Entry& entry = Slot(k);
        entry.index = k;
        entry.whole = {t, u, x, y};
    }

    // What was recorded.
    Routine routine() const noexcept { return routine_; }
    // The deepest level, the number of steps, or the last term of Hofstadter's table.
    std::int64_t Count() const noexcept { return count_; }
    // The entry of a level, step or term that was kept: one of the first Head ones or one of
    // the last RingSize (at least Tail) ones; nullptr for any other.
    const Entry* At(std::int64_t index) const noexcept;
    // The arguments of the first call: n, a or a, b.
    std::int64_t FirstWhole(std::size_t i) const noexcept { return first_[i]; }
    Real K0() const noexcept { return K0_; }
    Real p() const noexcept { return p_; }

    // What a palindrome course kept of its texts.
    struct Texts {
        std::size_t sLength = 0;
        std::size_t accLength = 0;
        Text sHead;     // s's first ShownCharacters characters
        Text accHead;   // acc's first ShownCharacters characters
        Text mirrored;  // s[d], s[d - 1], …: the first ShownCharacters characters the mirror appends
    };
    const Texts& texts() const noexcept { return texts_; }

private:
    static constexpr std::int64_t RingSize = 16;
    static_assert(RingSize >= Tail && (RingSize & (RingSize - 1)) == 0);

    void Start(Routine routine) noexcept;
    template <class Self> static auto& SlotOf(Self& self, std::int64_t index) noexcept {
        return index <= Head ? self.head_[static_cast<std::size_t>(index - 1)]
                             : self.ring_[static_cast<std::size_t>(index & (RingSize - 1))];
    }
    Entry& Slot(std::int64_t index) noexcept { return SlotOf(*this, index); }
    Entry& Called(const void* frame) noexcept {
        // A linear recursion: each level is the deepest so far.
        count_ = ++level_;
        Entry& entry = Slot(level_);
        entry.index = level_;
        entry.frame = reinterpret_cast<std::uintptr_t>(frame);
        return entry;
    }
    // The returning level's entry while it is still kept: the ring holds the deepest levels.
    Entry* Returning() noexcept {
        const std::int64_t level = level_--;
        return level <= Head || level > count_ - RingSize ? &Slot(level) : nullptr;
    }
    Entry& Stepped() noexcept {
        Entry& entry = Slot(++count_);
        entry.index = count_;
        return entry;
    }

    Routine routine_ = Routine::None;
    std::int64_t count_ = 0;
    std::int64_t level_ = 0;
    std::array<std::int64_t, 2> first_{};
    Real K0_ = 0;
    Real p_ = 0;
    std::array<Entry, Head> head_{};
    std::array<Entry, RingSize> ring_{};
    Texts texts_;
};

} // namespace platform
