#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>

class QFontMetrics;
class QPainter;
class QRect;

namespace pictures {

// What the pictures share: sizes taken from the font, so that they grow with it and with the
// screen's scale, and colours taken from the palette only.

// The font of a picture's secondary text: 85 % of `font`, at least 6 points.
QFont SmallFont(const QFont& font);

// A thin line's width for text of these metrics: 1 pixel at ordinary sizes, more for big fonts.
int LineWidth(const QFontMetrics& metrics);

// A border `width` pixels wide drawn inside `rect`, without anti-aliasing, in `colour`.
void DrawFrame(QPainter& painter, const QRect& rect, int width, const QColor& colour);

// A filled arrowhead `size` long with its point at `tip`, pointing away from `from`.
void DrawArrowHead(QPainter& painter, QPointF from, QPointF tip, qreal size, const QColor& colour);

// Of `first` and `second`, the colour that contrasts more with `fill`, by WCAG's luminance.
QColor Legible(const QColor& fill, const QColor& first, const QColor& second);

} // namespace pictures
