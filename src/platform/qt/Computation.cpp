#include "platform/qt/Computation.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Progress.h"
#include "platform/core/StackGuard.h"
#include "platform/qt/DisabledWindows.h"
#include "platform/qt/ProgressWindow.h"
#include "platform/qt/TApplication.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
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

} // namespace

Effort RunComputation(std::int64_t totalSteps, const std::function<void()>& job) {
    Progress progress;
    Effort effort;
    std::exception_ptr error;
    std::atomic<bool> done{false};
    std::unique_ptr<QThread> worker(QThread::create([&] {
        Progress::Watch watch(progress);
        try {
            // The guard learns the thread's stack bounds on first use: the thread's cost, not
            // the routine's.
            StackGuard::Check();
            const auto start = std::chrono::steady_clock::now();
            job();
            effort.time = std::chrono::steady_clock::now() - start;
        } catch (...) {
            error = std::current_exception();
        }
        done.store(true);
    }));
    worker->setStackSize(static_cast<uint>(ComputationStackSize));

    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    bool delayPassed = false;
    QTimer::singleShot(ProgressDelay, &loop, [&] {
        delayPassed = true;
        loop.quit();
    });
    const QPointer<QWidget> focus = QApplication::focusWidget();

    worker->start();
    // Qt only warns when the thread cannot be created, most often for want of room for its stack.
    if (!worker->isRunning() && !worker->isFinished())
        throw EOutOfMemory();
    // Held-back input is delivered once the loop below ends, one click after the other; a
    // click that arrives otherwise (a timer, an accessibility action) waits for the handler.
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (!done && delayPassed) {
        QWidget* owner = QApplication::activeWindow();
        ProgressWindow window(progress, totalSteps,
                              owner != nullptr ? owner : Application->MainForm());
        DisabledWindows disabled(&window);
        // Input held back so far now reaches only disabled windows, where it ends: no key
        // pressed while waiting may answer the progress window. Clicks held back go the same way.
        QCoreApplication::processEvents();
        Application->DropHeldBackClicks();
        window.show();
        // The job may have ended in processEvents, taking its quit along.
        if (!done)
            loop.exec();
    }
    // The loop also ends when the application quits: the job must not outlive it.
    if (!done)
        progress.Cancel();
    worker->wait();
    if (focus)
        focus->setFocus();

    if (error)
        std::rethrow_exception(error);
    effort.tally = progress.Counted();
    return effort;
}

} // namespace platform
