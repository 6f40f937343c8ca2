#include "platform/qt/FocusWindowRelease.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPlatformSurfaceEvent>
#include <QWindow>

namespace platform {

FocusWindowRelease::FocusWindowRelease(QObject* parent)
    : QObject(parent),
      connects_(QGuiApplication::staticMetaObject.indexOfSlot("_q_updateFocusObject(QObject*)") >=
                0) {}

bool FocusWindowRelease::eventFilter(QObject* watched, QEvent* event) {
    if (connects_ && event->type() == QEvent::PlatformSurface && watched->isWindowType() &&
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed &&
        watched == QGuiApplication::focusWindow())
        QObject::disconnect(watched, SIGNAL(focusObjectChanged(QObject*)), qApp,
                            SLOT(_q_updateFocusObject(QObject*)));
    return false;
}

} // namespace platform
