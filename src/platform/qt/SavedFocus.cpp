#include "platform/qt/SavedFocus.h"

#include <QApplication>

namespace platform {

SavedFocus::SavedFocus(Activation activation)
    : focus_(QApplication::focusWidget()), activation_(activation) {}

SavedFocus::~SavedFocus() {
    if (!focus_)
        return;
    if (activation_ == ActivateAgain)
        focus_->activateWindow();
    focus_->setFocus();
}

} // namespace platform
