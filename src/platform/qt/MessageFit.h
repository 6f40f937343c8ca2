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

} // namespace platform
