#include "platform/qt/TButton.h"

#include <QKeyEvent>

#include <utility>

namespace platform {

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (action_)
            action_();
    });
}

void TButton::SetClickAction(std::function<void()> action) {
    action_ = std::move(action);
}

// Only the bare key clicks; with Shift, Ctrl or Alt it goes on to the window.
void TButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace platform
