#pragma once

class QMargins;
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

// The frame a window manager puts around `window`, as far as it is known.
QMargins FrameMargins(const QWidget& window);

// Places `window` beside `owner` as PlaceBeside says, keeping the owner's fields
// (TEdit, results included) in sight; narrowed no further than its minimum size hint. Until the
// window has a frame of its own, it is taken to have the owner's, which the same window manager
// made.
void PlaceBesideOwner(QWidget& window, const QWidget& owner);

// A shown window that has grown, or been framed, beyond its screen's available area is moved
// back within it, and made no larger than the area. Moving and resizing send the window the
// events on which it may call this again; the caller keeps it from recursing.
void KeepWhole(QWidget& window);

} // namespace platform
