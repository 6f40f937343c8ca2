#include "platform/qt/DisabledWindows.h"

#include <QApplication>

namespace platform {

DisabledWindows::DisabledWindows(const QWidget* keep) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != keep && window->isVisible() && window->isEnabled()) {
            window->setEnabled(false);
            windows_.emplace_back(window);
        }
}

DisabledWindows::~DisabledWindows() {
    for (const QPointer<QWidget>& window : windows_)
        if (window)
            window->setEnabled(true);
}

} // namespace platform
