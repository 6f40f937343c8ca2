#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>

class QWidget;

namespace platform {

// Ends the application's event loops, and so the program, when another X client destroys the
// window's X window (XDestroyWindow, `xdotool windowclose`) instead of asking it to close: Qt
// would go on with a window nobody can see or close, and a box open over it would stay.
// Installs itself on the application for its lifetime; a null window is never destroyed.
class ForeignDestroyWatch : public QAbstractNativeEventFilter {
public:
    explicit ForeignDestroyWatch(const QWidget* window);
    ~ForeignDestroyWatch() override;
    ForeignDestroyWatch(const ForeignDestroyWatch&) = delete;
    ForeignDestroyWatch& operator=(const ForeignDestroyWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    const QWidget* window_;
};

} // namespace platform
