#include "pictures/Picture.h"

#include "pictures/PictureStyle.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QScopedValueRollback>

namespace pictures {

Picture::Picture(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
}

void Picture::Render(QPainter& painter, QPoint at) const {
    const QScopedValueRollback plain(plain_, true);
    // QWidget::render is not const only because it sends the widget a paint event.
    const_cast<Picture*>(this)->render(&painter, at, QRegion(), QWidget::DrawChildren);
}

void Picture::Rearrange() {
    Arrange();
    updateGeometry();
    update();
}

void Picture::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    Paint(painter);
    if (hasFocus() && !plain_)
        DrawFrame(painter, rect(), 2 * LineWidth(fontMetrics()),
                  palette().color(QPalette::Highlight));
}

void Picture::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Rearrange();
}

void Picture::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void Picture::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

} // namespace pictures
