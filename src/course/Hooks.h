#pragma once

#include "course/Observers.h"
#include "course/Record.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StackGuard.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace course {

// What a routine's course is made of, and so where it reports how far it got: the levels of its
// recursion, or the steps of its loop or its table.
enum class Shape { Levels, Steps };

// The hooks a routine calls, one or two per level or step: they guard the stack, count, record,
// report how far the routine got and notice a cancel, each only where the thread's observers ask
// for it. A routine is a template over its Hooks; unwatched, everything but the stack guard
// compiles away.
//
// A recursion calls Enter(arguments) first in each level and returns through Leave(value); a
// tail recursion calls Leave only in its base case, where every level returns what it returns.
// A loop calls Step(step, variables) after each step; a table Fill(k, numbers) after each term.
// A routine of Levels reports its levels entered and left, one of Steps its steps or terms.
template <bool Counted, bool Recorded, Shape Of> class Hooks {
public:
    // A recursion that knows how many levels it will reach gives them: the stack guard then judges
    // early whether the rest will fit, instead of failing millions of levels deep. A loop or a
    // table that knows its steps or terms gives them: it records only those its course keeps,
    // as comparing costs less than recording.
    explicit Hooks(std::int64_t depth = 0) noexcept : depth_(depth) {}

    // Begins a level with these arguments. False once a cancel is asked: the level then returns
    // as its base case does, so that millions of levels leave by returning, not by unwinding.
    // Numbers are taken by value: a reference to them would give each level a slot in memory.
    template <class... Arguments>
    [[gnu::always_inline]] bool Enter([[maybe_unused]] Arguments... arguments) {
        static_assert(FitsAnEntry<Arguments...>(), "an entry records four numbers and one real");
        ++level_;
        if (Of == Shape::Levels && depth_ > level_)
            platform::StackGuard::Check(static_cast<std::uint64_t>(depth_ - level_));
        else
            platform::StackGuard::Check();
        if constexpr (Counted) {
            ++calls_;
            if (level_ > levels_)
                levels_ = level_;
            if (Of == Shape::Levels && calls_ % Interval == 0) [[unlikely]]
                Checkpoint(2 * calls_ - level_);
        }
        if constexpr (Recorded && Of == Shape::Levels) {
            if (depth_ == 0 || Record::Keeps(level_, depth_)) {
                Record::Entry& entry = course_->Enter(level_, __builtin_frame_address(0));
                std::size_t i = 0;
                (Store(entry, i, arguments), ...);
            }
        }
        return !stopped_;
    }

    // Ends a level with its value.
    template <class Value>
    requires std::is_arithmetic_v<Value>
    [[gnu::always_inline]] Value Leave(Value value) {
        if constexpr (Recorded && Of == Shape::Levels)
            if (Record::Entry* entry = course_->Leaving(level_, levels_))
                StoreReturned(*entry, value);
        if constexpr (Counted && Of == Shape::Levels)
            if (level_ % Interval == 0) [[unlikely]]
                Checkpoint(2 * calls_ - level_ + 1);
        --level_;
        return value;
    }

    template <class Value>
    requires(!std::is_arithmetic_v<std::remove_cvref_t<Value>>) [[gnu::always_inline]] Value
        Leave(Value&& value) {
        if constexpr (Recorded && Of == Shape::Levels)
            if (Record::Entry* entry = course_->Leaving(level_, levels_))
                StoreReturned(*entry, value);
        if constexpr (Counted && Of == Shape::Levels)
            if (level_ % Interval == 0) [[unlikely]]
                Checkpoint(2 * calls_ - level_ + 1);
        --level_;
        return std::forward<Value>(value);
    }

    // Step `step` of a loop (the first is 1) has left these variables. Throws EAbort once a
    // cancel is asked.
    template <class... Variables>
    [[gnu::always_inline]] void Step(std::int64_t step, Variables... variables) {
        if constexpr (Counted)
            steps_ = step;
        Passed(step, variables...);
    }

    // A table has got its term k from these numbers. Throws EAbort once a cancel is asked.
    template <class... Numbers>
    [[gnu::always_inline]] void Fill(std::int64_t k, Numbers... numbers) {
        if constexpr (Counted)
            terms_ = k;
        Passed(k, numbers...);
    }

    // Calls of a recursion that follow from its arguments, counted at once, the deepest at
    // `levels`: for a faster form that computes what the recursion would, without its calls.
    void CountCalls([[maybe_unused]] std::int64_t calls,
                    [[maybe_unused]] std::int64_t levels) noexcept {
        if constexpr (Counted) {
            calls_ += calls;
            levels_ = std::max(levels_, levels);
        }
    }

    // The exercise's own count (Tally::extra), which follows from the routine's result rather
    // than from its calls.
    void CountExtra([[maybe_unused]] std::int64_t count) noexcept {
        if constexpr (Counted)
            extra_ = count;
    }

    // After the routine: it reports all it did, what it counted goes to the thread's tally, and
    // a routine that was asked to stop raises EAbort.
    void Finish() {
        if constexpr (Recorded)
            course_->End(Of == Shape::Levels ? levels_ : std::max(steps_, terms_));
        if constexpr (Counted) {
            if (stopped_)
                throw platform::EAbort();
            if (platform::Progress* progress = ThreadObservers::Current().progress)
                progress->Report(Of == Shape::Levels ? 2 * calls_ : std::max(steps_, terms_));
            if (Tally* tally = ThreadObservers::Current().tally) {
                tally->calls += calls_;
                if (levels_ > tally->levels)
                    tally->levels = levels_;
                tally->steps += steps_;
                if (extra_ != 0)
                    tally->extra = extra_;
            }
        }
    }

private:
    // Calls, levels, steps or terms between two looks at the observers: rare enough to cost
    // nothing measurable, frequent enough that a cancel is noticed within microseconds.
    static constexpr std::int64_t Interval = 4096;

    // A step or term passed: now and then a look at the observers, and recorded where kept.
    template <class... Values>
    [[gnu::always_inline]] void Passed(std::int64_t index, [[maybe_unused]] Values... values) {
        static_assert(FitsAnEntry<Values...>(), "an entry records four numbers and one real");
        if constexpr (Counted)
            if (index % Interval == 0) [[unlikely]]
                CheckpointOrAbort(index);
        if constexpr (Recorded)
            if (depth_ == 0 || Record::Keeps(index, depth_))
                RecordStep(index, values...);
    }

    [[gnu::noinline]] void Checkpoint(std::int64_t done) noexcept {
        if (platform::Progress* progress = ThreadObservers::Current().progress) {
            progress->Report(done);
            stopped_ = stopped_ || progress->Cancelled();
        }
    }
    [[gnu::noinline]] void CheckpointOrAbort(std::int64_t done) {
        Checkpoint(done);
        if (stopped_)
            throw platform::EAbort();
    }

    // Whether an entry holds these values: each real in its one real, each other in a number.
    template <class... Values> static constexpr bool FitsAnEntry() {
        constexpr std::size_t reals = (std::size_t{std::is_floating_point_v<Values>} + ... + 0);
        return reals <= 1 &&
               sizeof...(Values) - reals <= std::tuple_size_v<decltype(Record::Entry::numbers)>;
    }

    template <class T> static void Store(Record::Entry& entry, std::size_t& i, const T& value) {
        if constexpr (std::is_floating_point_v<T>)
            entry.real = value;
        else
            entry.numbers[i++] = static_cast<std::int64_t>(value);
    }
    template <class T> static void StoreReturned(Record::Entry& entry, const T& value) {
        if constexpr (std::is_floating_point_v<T>)
            entry.real = value;
        else if constexpr (std::is_integral_v<T>)
            entry.returned = value;
    }
    template <class... Numbers> void RecordStep(std::int64_t index, Numbers... numbers) {
        Record::Entry& entry = course_->Stepped(index);
        std::size_t i = 0;
        (Store(entry, i, numbers), ...);
    }

    Record* const course_ = Recorded ? ThreadObservers::Current().record : nullptr;
    // Levels expected in all for a recursion, terms for a table; 0 where unknown.
    const std::int64_t depth_;
    std::int64_t level_ = 0;
    std::int64_t calls_ = 0;
    std::int64_t levels_ = 0;
    std::int64_t steps_ = 0;
    std::int64_t terms_ = 0;
    std::int64_t extra_ = 0;
    bool stopped_ = false;
};

// Runs run(hooks) with the watcher the thread's observers ask for, then Finish. `start` gets
// the course to begin when one records: the routine's first arguments.
template <Shape Of, class Start, class Run>
decltype(auto) RunWithHooks(std::int64_t depth, Start&& start, Run&& run) {
    const Observers& observers = ThreadObservers::Current();
    const auto with = [&](auto hooks) -> decltype(auto) {
        decltype(auto) result = run(hooks);
        hooks.Finish();
        return result;
    };
    if (observers.record != nullptr) {
        start(*observers.record);
        return with(Hooks<true, true, Of>(depth));
    }
    if (observers.progress != nullptr || observers.tally != nullptr)
        return with(Hooks<true, false, Of>(depth));
    return with(Hooks<false, false, Of>(depth));
}

} // namespace course
