#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QPoint>
#include <QPointF>
#include <QWidget>

#include <cstdlib>
#include <initializer_list>

// Looks at what a picture draws, at its device pixel ratio, by the palette's colours.
namespace probe {

// Palettes with a distinct colour for each role the pictures use; the dark one has neither
// pure black nor pure white.
inline QPalette Theme(bool dark) {
    QPalette palette;
    const auto set = [&palette](QPalette::ColorRole role, QColor colour) {
        palette.setColor(QPalette::All, role, colour);
    };
    set(QPalette::Window, dark ? QColor(30, 30, 30) : QColor(236, 236, 236));
    set(QPalette::WindowText, dark ? QColor(250, 250, 250) : QColor(0, 0, 0));
    set(QPalette::Base, dark ? QColor(10, 10, 10) : QColor(255, 255, 255));
    set(QPalette::Text, dark ? QColor(230, 230, 230) : QColor(20, 20, 20));
    set(QPalette::Highlight, dark ? QColor(0, 120, 215) : QColor(200, 0, 0));
    set(QPalette::HighlightedText, dark ? QColor(245, 245, 255) : QColor(255, 255, 240));
    set(QPalette::Mid, dark ? QColor(90, 90, 110) : QColor(160, 160, 140));
    return palette;
}

// The widget as it paints itself.
inline QImage Shot(QWidget& widget) {
    return widget.grab().toImage();
}

// The colour at a point in the widget's coordinates.
inline QColor At(const QImage& image, QPointF point) {
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(
        QPoint(static_cast<int>(point.x() * ratio), static_cast<int>(point.y() * ratio)));
}

inline int Distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

// Whether, within `reach` pixels of `point`, a pixel is nearer `colour` than each of `others`:
// an anti-aliased line is found where it passes, whatever its exact shade.
inline bool Near(const QImage& image, QPointF point, const QColor& colour,
                 std::initializer_list<QColor> others, int reach = 2) {
    const qreal ratio = image.devicePixelRatio();
    const QPoint centre(static_cast<int>(point.x() * ratio), static_cast<int>(point.y() * ratio));
    const int r = static_cast<int>(reach * ratio);
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const QPoint p = centre + QPoint(dx, dy);
            if (!image.rect().contains(p))
                continue;
            const QColor seen = image.pixelColor(p);
            bool nearest = true;
            for (const QColor& other : others)
                nearest = nearest && Distance(seen, colour) < Distance(seen, other);
            if (nearest)
                return true;
        }
    return false;
}

} // namespace probe
