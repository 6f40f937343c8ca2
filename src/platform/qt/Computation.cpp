#include "platform/qt/Computation.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Progress.h"
#include "platform/core/StackGuard.h"
#include "platform/qt/BlockedWindows.h"
#include "platform/qt/ProgressWindow.h"
#include "platform/qt/SavedFocus.h"
#include "platform/qt/TApplication.h"

#include <QApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <exception>
#include <memory>

namespace platform {

namespace {

constexpr auto ProgressDelay = std::chrono::milliseconds(500);

// What the worker leaves: the job's time or its error, and whether it has ended.
struct WorkerOutcome {
    std::chrono::nanoseconds time{0};
    std::exception_ptr error;
    std::atomic<bool> done{false};
};

// The worker's part: a thread, not yet started, with the computation's stack, that runs the job
// while `progress` watches it, takes its time and keeps its error.
std::unique_ptr<QThread> CreateWorker(Progress& progress, const std::function<void()>& job,
                                      WorkerOutcome& outcome) {
    std::unique_ptr<QThread> worker(QThread::create([&progress, &job, &outcome] {
        Progress::Watch watch(progress);
        try {
            // The guard learns the thread's stack bounds on first use: the thread's cost, not
            // the routine's.
            StackGuard::Check();
            const auto start = std::chrono::steady_clock::now();
            job();
            outcome.time = std::chrono::steady_clock::now() - start;
        } catch (...) {
            outcome.error = std::current_exception();
        }
        outcome.done.store(true);
    }));
    worker->setStackSize(static_cast<uint>(ComputationStackSize));
    return worker;
}

// Once the delay has passed: the progress window over the active window until the loop ends.
void WaitWithProgressWindow(QEventLoop& loop, Progress& progress, std::int64_t totalSteps,
                            const std::atomic<bool>& done) {
    QWidget* owner = QApplication::activeWindow();
    ProgressWindow window(progress, totalSteps, owner != nullptr ? owner : Application->MainForm());
    const BlockedWindows blocked(&window);
    // Input held back so far now reaches only blocked windows, where it ends: no key
    // pressed while waiting may answer the progress window. Clicks held back go the same way.
    QCoreApplication::processEvents();
    Application->DropHeldBackClicks();
    window.show();
    // The job may have ended in processEvents, taking its quit along.
    if (!done)
        loop.exec();
}

// The waiting part: starts the worker and keeps the window painting until the worker has
// ended, with the progress window once the delay has passed.
void AwaitWorker(QThread& worker, Progress& progress, std::int64_t totalSteps,
                 const std::atomic<bool>& done) {
    QEventLoop loop;
    QObject::connect(&worker, &QThread::finished, &loop, &QEventLoop::quit);
    bool delayPassed = false;
    QTimer::singleShot(ProgressDelay, &loop, [&] {
        delayPassed = true;
        loop.quit();
    });

    worker.start();
    // Qt only warns when the thread cannot be created, most often for want of room for its stack.
    if (!worker.isRunning() && !worker.isFinished())
        throw EOutOfMemory();
    // Held-back input is delivered once the loop below ends, one click after the other; a
    // click that arrives otherwise (a timer, an accessibility action) waits for the handler.
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (!done && delayPassed)
        WaitWithProgressWindow(loop, progress, totalSteps, done);
    // The loop also ends when the application quits: the job must not outlive it.
    if (!done)
        progress.Cancel();
    worker.wait();
}

} // namespace

Effort RunComputation(std::int64_t totalSteps, const std::function<void()>& job) {
    Progress progress;
    Course course;
    progress.Record(course);
    WorkerOutcome outcome;
    const std::unique_ptr<QThread> worker = CreateWorker(progress, job, outcome);
    {
        const SavedFocus focus(SavedFocus::KeepActivation);
        AwaitWorker(*worker, progress, totalSteps, outcome.done);
    }
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    return Effort{progress.Counted(), outcome.time, std::move(course)};
}

} // namespace platform
