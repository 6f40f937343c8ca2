#include "platform/qt/CentreOver.h"

#include <QWidget>
#include <QWindow>

namespace platform {

void CentreOver(QWidget& window, const QWidget* owner) {
    if (owner == nullptr)
        return;
    window.windowHandle()->setTransientParent(owner->windowHandle());
    window.move(owner->frameGeometry().center() - window.rect().center());
}

} // namespace platform
