#pragma once

#include "platform/core/Text.h"
#include "platform/core/Types.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace course {

using platform::Real;
using platform::Text;

// The course of one routine's computation, recorded as numbers while it runs: the levels of a
// recursion (their arguments on the way down, their values on the way back, their frames), or
// the steps of a loop (its variables after each). The first ones stay in a fixed array and the
// last ones in a ring, so a course of any depth takes the same few kilobytes; recording formats
// nothing and allocates nothing per level or step. What the numbers mean is the routine's
// business: it turns its course into the lines the user reads. A computation hands its course
// out only with its result: one that failed or was cancelled has none to show.
class Record {
public:
    // The first and the last levels or steps that a course keeps for showing.
    static constexpr std::int64_t Head = 10;
    static constexpr std::int64_t Tail = 10;

    // At most this many characters of a text argument are kept.
    static constexpr std::size_t TextHead = 20;

    // What the first call got: numbers, reals and texts, of which the first TextHead
    // characters and the length are kept.
    struct Arguments {
        std::array<std::int64_t, 2> numbers{};
        std::array<Real, 2> reals{};
        std::array<const Text*, 3> texts{};
    };

    // A level or a step: its arguments or variables, what it returned, and a level's frame
    // address. A cache line each, so that a level's stores touch one line.
    struct alignas(64) Entry {
        std::array<std::int64_t, 4> numbers{};
        Real real = 0;
        std::int64_t returned = 0;
        std::uintptr_t frame = 0;
    };

    struct KeptText {
        std::size_t length = 0;
        Text head;
    };

    // Forgets the last course and begins a new one with the first call's arguments.
    void Start(const Arguments& arguments);

    // Level `level` of a recursion (the first call's is 1) begins in `frame`.
    Entry& Enter(std::int64_t level, const void* frame) noexcept {
        Entry& entry = Slot(level);
        entry.frame = reinterpret_cast<std::uintptr_t>(frame);
        return entry;
    }
    // The entry of a level that returns while `deepest` is the deepest so far, if it is still
    // kept: the ring holds the deepest ones.
    Entry* Leaving(std::int64_t level, std::int64_t deepest) noexcept {
        return level <= Head || level > deepest - RingSize ? &Slot(level) : nullptr;
    }
    // Step `step` of a loop (the first is 1).
    Entry& Stepped(std::int64_t step) noexcept { return Slot(step); }
    // The deepest level or the last step, once the routine has ended; before, Count() is 0.
    void End(std::int64_t count) noexcept { count_ = count; }

    // Whether a course of `count` levels or steps keeps the one at `index` for showing: the first
    // and the last ones, and all of them where leaving out the middle would leave out only one.
    static constexpr bool Keeps(std::int64_t index, std::int64_t count) noexcept {
        return count <= Head + Tail + 1 || index <= Head || index > count - Tail;
    }

    // The deepest level or the number of steps.
    std::int64_t Count() const noexcept { return count_; }
    // The entry at `index`, which the course keeps (Keeps(index, Count())), or nullptr.
    const Entry* At(std::int64_t index) const noexcept;
    const Arguments& First() const noexcept { return first_; }
    const KeptText& TextArgument(std::size_t i) const noexcept { return texts_[i]; }

private:
    static constexpr std::int64_t RingSize = 16;
    static_assert(RingSize >= Tail + 1 && (RingSize & (RingSize - 1)) == 0);

    // The head's entries first, then the ring's: a choice of index rather than of array, so
    // that it needs no branch.
    template <class Self> static auto& SlotOf(Self& self, std::int64_t index) noexcept {
        const std::int64_t slot = index <= Head ? index - 1 : Head + (index & (RingSize - 1));
        return self.entries_[static_cast<std::size_t>(slot)];
    }
    Entry& Slot(std::int64_t index) noexcept { return SlotOf(*this, index); }

    std::int64_t count_ = 0;
    Arguments first_{};
    std::array<KeptText, 3> texts_{};
    // The entries stay from course to course: every one kept is written before it is read, and
    // clearing them would cost a short routine more than its course.
    std::array<Entry, Head + RingSize> entries_{};
};

} // namespace course
