#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>

#include <functional>

class QWidget;

namespace platform {

// Hears when another X client destroys the window's X window (XDestroyWindow, `xdotool
// windowclose`) instead of asking it to close: Qt would go on with a window nobody can see or
// close. Then it ends the application's event loops, and so the program, so that no box open
// over the window stays; or, given `destroyed`, calls that, once the native event has been
// handled. Installs itself on the application for its lifetime; a null window is never
// destroyed.
class ForeignDestroyWatch : public QAbstractNativeEventFilter {
public:
    explicit ForeignDestroyWatch(const QWidget* window);
    ForeignDestroyWatch(const QWidget* window, std::function<void()> destroyed);
    ~ForeignDestroyWatch() override;
    ForeignDestroyWatch(const ForeignDestroyWatch&) = delete;
    ForeignDestroyWatch& operator=(const ForeignDestroyWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // Calls `destroyed` now where a destroy notice has come and is not yet handled: for a window
    // about to show again, which input queued behind the notice may ask for first.
    void HandlePending();

private:
    const QWidget* window_;
    std::function<void()> destroyed_;
    bool pending_ = false;
};

} // namespace platform
