#include "platform/qt/CentreOver.h"

#include "platform/qt/TEdit.h"
#include "platform/qt/TForm.h"

#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace platform {

namespace {

// Left or right of `obstacle`, at `top`, as PlaceBeside says; none where neither side has room
// for `minimumWidth`.
std::optional<QRect> Beside(const QRect& obstacle, int top, QSize size, int minimumWidth,
                            const QRect& area) {
    const int right = area.right() - obstacle.right();
    const int left = obstacle.left() - area.left();
    int x = 0;
    if (right >= size.width()) {
        x = obstacle.right() + 1;
    } else if (left >= size.width()) {
        x = obstacle.left() - size.width();
    } else if (std::max(left, right) < minimumWidth) {
        return std::nullopt;
    } else if (right >= left) {
        size.setWidth(right);
        x = obstacle.right() + 1;
    } else {
        size.setWidth(left);
        x = area.left();
    }
    return QRect(PlaceWithin(QRect(QPoint(x, top), size), area), size);
}

// Where the owner's fields lie on the screen, results included: what should stay in sight.
QRect FieldsOf(const QWidget& owner) {
    QRect fields;
    for (const TEdit* field : owner.findChildren<TEdit*>())
        fields |= QRect(field->mapToGlobal(QPoint(0, 0)), field->size());
    return fields;
}

} // namespace

void CentreOver(QWidget& window, const QWidget* owner) {
    if (owner == nullptr)
        return;
    window.windowHandle()->setTransientParent(owner->windowHandle());
    window.move(owner->frameGeometry().center() - window.rect().center());
    window.move(PlaceWithin(window.frameGeometry(), owner->screen()->availableGeometry()));
}

QRect PlaceBeside(const QRect& owner, const QRect& keep, const QSize& wanted, const QSize& minimum,
                  const QRect& area) {
    const QSize size = wanted.boundedTo(area.size());
    for (const QRect& obstacle : {owner, keep})
        if (const std::optional<QRect> placed =
                Beside(obstacle, owner.top(), size, minimum.width(), area))
            return *placed;
    const QRect over(owner.topRight() + QPoint(1, 0), size);
    return {PlaceWithin(over, area), size};
}

QMargins FrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

void PlaceBesideOwner(QWidget& window, const QWidget& owner) {
    const QScreen* screen = owner.screen();
    if (screen == nullptr)
        return;
    const QMargins own = FrameMargins(window);
    const QMargins frame = own.isNull() ? FrameMargins(owner) : own;
    const QRect placed =
        PlaceBeside(owner.frameGeometry(), FieldsOf(owner), window.size().grownBy(frame),
                    window.minimumSizeHint().grownBy(frame), screen->availableGeometry());
    window.move(placed.topLeft());
    window.resize(placed.size().shrunkBy(frame));
}

void KeepWhole(QWidget& window) {
    if (!window.isVisible() || window.screen() == nullptr)
        return;
    const QRect area = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    if (area.contains(frame))
        return;
    const QSize size = frame.size().boundedTo(area.size());
    const QMargins margins = FrameMargins(window);
    window.move(PlaceWithin(QRect(frame.topLeft(), size), area));
    window.resize(size.shrunkBy(margins));
}

} // namespace platform
