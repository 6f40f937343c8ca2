#pragma once

class QMessageBox;
class QRect;

namespace platform {

// Keeps a message box with a long message on the screen: where its text, wrapped at Qt's usual
// width, would take more than half the height of `area` or holds a word wider than that width,
// the text goes into a read-only view of bounded height that wraps anywhere and scrolls, so
// that the whole message stays reachable and the buttons visible. Other boxes stay as Qt lays
// them out. Call before the box is first shown.
void FitMessage(QMessageBox& box, const QRect& area);

// The width a window's title bar needs to show `box`'s whole title: the title in the title
// bar's font, and room for the window buttons, three title bars high each.
int TitleWidth(const QMessageBox& box);

// Widens `box` to TitleWidth where it is narrower, so that a window manager or compositor need
// not cut the title; true where it did. Qt sizes a box again after it has shown, so call it on
// each resize.
bool FitTitle(QMessageBox& box);

} // namespace platform
