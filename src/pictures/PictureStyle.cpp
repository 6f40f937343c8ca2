#include "pictures/PictureStyle.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

double Luminance(const QColor& colour) {
    const auto linear = [](float channel) {
        return channel <= 0.03928F ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

QFont SmallFont(const QFont& font) {
    QFont small = font;
    if (font.pointSizeF() > 0)
        small.setPointSizeF(std::max(6.0, font.pointSizeF() * 0.85));
    else
        small.setPixelSize(std::max(8, font.pixelSize() * 85 / 100));
    return small;
}

int LineWidth(const QFontMetrics& metrics) {
    return std::max(1, metrics.height() / 14);
}

void DrawFrame(QPainter& painter, const QRect& rect, int width, const QColor& colour) {
    const int w = std::min({width, rect.width() / 2, rect.height() / 2});
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), w), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom() - w + 1, rect.width(), w), colour);
    painter.fillRect(QRect(rect.left(), rect.top() + w, w, rect.height() - 2 * w), colour);
    painter.fillRect(QRect(rect.right() - w + 1, rect.top() + w, w, rect.height() - 2 * w), colour);
}

void DrawArrowHead(QPainter& painter, QPointF from, QPointF tip, qreal size, const QColor& colour) {
    const QLineF shaft(tip, from);
    if (shaft.length() <= 0)
        return;
    QLineF side = shaft;
    side.setLength(size);
    QLineF left = side;
    left.setAngle(shaft.angle() + 25);
    QLineF right = side;
    right.setAngle(shaft.angle() - 25);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(QPolygonF({tip, left.p2(), right.p2()}));
    painter.restore();
}

QColor Legible(const QColor& fill, const QColor& first, const QColor& second) {
    return Contrast(fill, first) >= Contrast(fill, second) ? first : second;
}

} // namespace pictures
