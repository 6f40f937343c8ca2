#include "platform/qt/CentreOver.h"

#include "platform/qt/TForm.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform {

void CentreOver(QWidget& window, const QWidget* owner) {
    if (owner == nullptr)
        return;
    window.windowHandle()->setTransientParent(owner->windowHandle());
    window.move(owner->frameGeometry().center() - window.rect().center());
    window.move(PlaceWithin(window.frameGeometry(), owner->screen()->availableGeometry()));
}

} // namespace platform
