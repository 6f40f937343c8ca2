#include "platform/qt/Computation.h"

#include "platform/core/ComputationThread.h"
#include "platform/core/Progress.h"
#include "platform/core/StackGuard.h"
#include "platform/qt/BlockedWindows.h"
#include "platform/qt/ProgressWindow.h"
#include "platform/qt/SavedFocus.h"
#include "platform/qt/TApplication.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <utility>

namespace platform {

namespace {

constexpr auto ProgressDelay = std::chrono::milliseconds(500);
// One frame of a 60 Hz screen.
constexpr auto FrameTime = std::chrono::milliseconds(16);

// The thread that runs every computation, for the program's life.
ComputationThread& Worker() {
    static ComputationThread worker;
    return worker;
}

// The Progress of the computation RunComputation waits for, on the main thread.
Progress* running = nullptr;

// Makes a computation's Progress the running one for its lifetime.
class Running {
public:
    explicit Running(Progress& progress) : previous_(std::exchange(running, &progress)) {}
    ~Running() { running = previous_; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    Progress* previous_;
};

// The worker's part: the job as the thread runs it, reporting to `progress`, with its time.
std::function<void()> TimedJob(Progress& progress, const std::function<void(Progress&)>& job,
                               std::chrono::nanoseconds& time) {
    return [&progress, &job, &time] {
        // The guard learns the thread's stack bounds on first use: the thread's cost, not the
        // routine's.
        StackGuard::Check();
        const auto start = std::chrono::steady_clock::now();
        job(progress);
        time = std::chrono::steady_clock::now() - start;
    };
}

// Once the delay has passed: the progress window over the active window until the loop ends.
void WaitWithProgressWindow(QEventLoop& loop, Progress& progress, std::int64_t totalSteps) {
    QWidget* owner = QApplication::activeWindow();
    ProgressWindow window(progress, totalSteps, owner != nullptr ? owner : Application->MainForm());
    const BlockedWindows blocked(&window);
    // Input held back so far now reaches only blocked windows, where it ends: no key
    // pressed while waiting may answer the progress window. Clicks held back go the same way.
    QCoreApplication::processEvents();
    Application->DropHeldBackClicks();
    window.show();
    // The job may have ended in processEvents, taking its quit along.
    if (!Worker().Ended())
        loop.exec();
}

// The waiting part: hands the job to the worker and keeps the window painting until it has
// ended, with the progress window once the delay has passed. A job that ends within a frame's
// time is awaited without turning the event loop: the window has nothing to paint meanwhile.
void AwaitWorker(const std::function<void()>& job, Progress& progress, std::int64_t totalSteps) {
    QEventLoop loop;
    // The end is posted to the loop, which outlives it: Wait returns only after the post.
    Worker().Start(job, [&loop] {
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    if (!Worker().WaitFor(FrameTime)) {
        bool delayPassed = false;
        QTimer::singleShot(ProgressDelay - FrameTime, &loop, [&] {
            delayPassed = true;
            loop.quit();
        });
        // Held-back input is delivered once the loop below ends, one click after the other; a
        // click that arrives otherwise (a timer, an accessibility action) waits for the handler.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!Worker().Ended() && delayPassed)
            WaitWithProgressWindow(loop, progress, totalSteps);
        // The loop also ends when the application quits: the job must not outlive it.
        if (!Worker().Ended())
            progress.Cancel();
    }
    Worker().Wait();
}

} // namespace

std::chrono::nanoseconds RunComputation(std::int64_t totalSteps,
                                        const std::function<void(Progress&)>& job) {
    Progress progress;
    std::chrono::nanoseconds time{0};
    {
        const Running current(progress);
        const SavedFocus focus(SavedFocus::KeepActivation);
        AwaitWorker(TimedJob(progress, job, time), progress, totalSteps);
    }
    return time;
}

void CancelComputation() {
    if (running != nullptr)
        running->Cancel();
}

} // namespace platform
