#include "platform/qt/ForeignDestroyWatch.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QWidget>

#include <utility>

#include <xcb/xcb.h>

namespace platform {

ForeignDestroyWatch::ForeignDestroyWatch(const QWidget* window)
    : ForeignDestroyWatch(window, [] { QCoreApplication::exit(0); }) {}

ForeignDestroyWatch::ForeignDestroyWatch(const QWidget* window, std::function<void()> destroyed)
    : window_(window), destroyed_(std::move(destroyed)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

ForeignDestroyWatch::~ForeignDestroyWatch() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

// Qt destroys its own X windows only when the widget goes or gets a new one; the window's
// current id is then another or none, so a destroy notice for it is always a foreign one.
bool ForeignDestroyWatch::nativeEventFilter(const QByteArray& eventType, void* message,
                                            qintptr* /*result*/) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (window_ == nullptr || (event->response_type & ~0x80) != XCB_DESTROY_NOTIFY)
        return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    const WId id = window_->internalWinId();
    if (id != 0 && destroyed->window == id && destroyed->event == id) {
        pending_ = true;
        // Dropped with the window, should it go first.
        QMetaObject::invokeMethod(
            const_cast<QWidget*>(window_), [this] { HandlePending(); }, Qt::QueuedConnection);
    }
    return false;
}

void ForeignDestroyWatch::HandlePending() {
    if (!pending_)
        return;
    pending_ = false;
    destroyed_();
}

} // namespace platform
