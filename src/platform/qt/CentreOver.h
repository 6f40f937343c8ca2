#pragma once

class QWidget;

namespace platform {

// Places a window that is about to show centred over its owner, moved the least needed to lie
// within the owner's screen, and makes the owner its transient parent, without making it the
// owner's child: disabling the owner leaves it usable. Without an owner the window stays where
// it is.
void CentreOver(QWidget& window, const QWidget* owner);

} // namespace platform
