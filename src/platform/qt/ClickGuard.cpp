/*
 * Swallows mouse presses on one window's buttons until the double-click interval since its latest
 * Show event has passed.
 */
#include "platform/qt/ClickGuard.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <QWidget>

namespace platform {

ClickGuard::ClickGuard(const QWidget& window) : window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool ClickGuard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        if (watched == &window_)
            shown_.start();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        break;
    default:
        return false;
    }
    const auto* button = qobject_cast<const QAbstractButton*>(watched);
    // The filter sees the whole application, so buttons of other windows are let through here.
    if (button == nullptr || button->window() != &window_)
        return false;
    // Before the first Show the timer is invalid and presses are refused too.
    return !shown_.isValid() ||
           shown_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

} // namespace platform
