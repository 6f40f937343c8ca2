#include "pictures/Picture.h"

#include <QEvent>

namespace pictures {

Picture::Picture(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

void Picture::Rearrange() {
    Arrange();
    updateGeometry();
    update();
}

void Picture::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Rearrange();
}

} // namespace pictures
