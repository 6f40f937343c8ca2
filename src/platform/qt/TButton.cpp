#include "platform/qt/TButton.h"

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

} // namespace platform
