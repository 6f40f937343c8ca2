#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>

namespace platform {

class Course;

// What a routine counted of its own work while a Progress watched it.
struct Tally {
    // Counts beyond the 64-bit range stay here.
    static constexpr std::int64_t CountLimit = std::numeric_limits<std::int64_t>::max();

    std::int64_t calls = 0;  // calls of its recursion
    std::int64_t levels = 0; // the deepest level they reached, the first call's being 1
    std::int64_t steps = 0;  // steps of its loop
    // Hofstadter Q: the calls its definition would make without a table, at most CountLimit.
    std::int64_t callsWithoutTable = 0;
};

// How far a long computation got, and whether its watcher wants it stopped. A routine reports
// every few thousand steps and knows nothing of who watches; on a thread that no Progress
// watches (tests, benchmarks) a report does nothing.
class Progress {
public:
    // Records `done` steps for the thread's watcher; throws EAbort once it asked to cancel.
    static void ReportOrAbort(std::int64_t done);
    // Records without ever throwing, for a recursion that must not unwind from deep down.
    static void Report(std::int64_t done) noexcept {
        if (Progress* progress = watched_)
            progress->done_.store(done, std::memory_order_relaxed);
    }
    // Whether the thread's watcher asked to cancel; cheap enough for every level of a deep
    // recursion, which then leaves by returning and raises EAbort at its top.
    static bool StopRequested() noexcept {
        const Progress* progress = watched_;
        return progress != nullptr && progress->Cancelled();
    }

    // Whether a watcher counts: a routine spends nothing on counting otherwise.
    static bool Counting() noexcept { return watched_ != nullptr; }
    // Counts a call of a recursion made at the given level.
    static void CountCall(std::int64_t level) noexcept {
        if (Progress* progress = watched_) {
            Tally& tally = progress->tally_;
            ++tally.calls;
            if (level > tally.levels)
                tally.levels = level;
        }
    }
    // Counts a call of a linear recursion, which makes each call from within the one before:
    // its n-th call is at level n. Returns that level, 0 unwatched.
    static std::int64_t CountCall() noexcept {
        if (Progress* progress = watched_) {
            Tally& tally = progress->tally_;
            return tally.levels = ++tally.calls;
        }
        return 0;
    }
    // Counts `calls` calls of a recursion at once, the deepest at `levels`: for a routine whose
    // calls follow from its arguments, so that it need not count them one by one.
    static void CountCalls(std::int64_t calls, std::int64_t levels) noexcept {
        if (Progress* progress = watched_) {
            Tally& tally = progress->tally_;
            tally.calls += calls;
            if (levels > tally.levels)
                tally.levels = levels;
        }
    }
    // The course the thread's watcher asked to have recorded, or nullptr: a routine then
    // records nothing. A recording watcher counts too.
    static Course* Recording() noexcept {
        const Progress* progress = watched_;
        return progress != nullptr ? progress->course_ : nullptr;
    }

    static void CountSteps(std::int64_t steps) noexcept {
        if (Progress* progress = watched_)
            progress->tally_.steps += steps;
    }
    static void CountCallsWithoutTable(std::int64_t calls) noexcept {
        if (Progress* progress = watched_)
            progress->tally_.callsWithoutTable = calls;
    }

    // Asks the watched routine to record its course into `course`, which must outlive the Watch.
    void Record(Course& course) noexcept { course_ = &course; }

    // Also cancels the Progress watched within this one's watch on its thread, if any.
    void Cancel() noexcept;
    bool Cancelled() const noexcept { return cancelled_.load(std::memory_order_relaxed); }
    std::int64_t Done() const noexcept { return done_.load(std::memory_order_relaxed); }
    // Only the watched thread counts: read this once its routine has ended.
    const Tally& Counted() const noexcept { return tally_; }

    // Makes a Progress the one its thread reports to, for the lifetime of the Watch. Watched
    // within another's watch, it is cancelled with that one: a measurement that watches each of
    // its runs with a Progress of its own is cancelled within a run.
    class Watch {
    public:
        explicit Watch(Progress& progress) noexcept;
        ~Watch();
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;

    private:
        Progress* previous_;
    };

private:
    static inline thread_local Progress* watched_ = nullptr;

    std::atomic<std::int64_t> done_{0};
    std::atomic<bool> cancelled_{false};
    Tally tally_;
    Course* course_ = nullptr;
    // The Progress watched within this one's watch; Cancel comes from another thread.
    std::mutex innerMutex_;
    Progress* inner_ = nullptr;
};

} // namespace platform
