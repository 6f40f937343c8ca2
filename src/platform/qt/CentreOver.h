#pragma once

class QRect;
class QSize;
class QWidget;

namespace platform {

// Places a window that is about to show centred over its owner, moved the least needed to lie
// within the owner's screen, and makes the owner its transient parent, without making it the
// owner's child: disabling the owner leaves it usable. Without an owner the window stays where
// it is.
void CentreOver(QWidget& window, const QWidget* owner);

// Where a window that opens beside its owner goes, as outer rectangles within a screen's
// available area: right of the owner where there is room for `wanted`, else left of it, else
// on the side with more room, narrowed to that room if it takes `minimum`'s width; where
// neither side does, beside `keep`, the part of the owner that should stay in sight, in the
// same way; else over the owner, moved the least needed to lie within the area. Its top is the
// owner's where the area allows, and it is never larger than the area.
QRect PlaceBeside(const QRect& owner, const QRect& keep, const QSize& wanted, const QSize& minimum,
                  const QRect& area);

} // namespace platform
