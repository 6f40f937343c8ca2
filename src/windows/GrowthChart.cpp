#include "windows/GrowthChart.h"

#include "course/Tally.h"
#include "funktionen/growth/Words.h"
#include "platform/core/ChartNumbers.h"
#include "platform/core/NumberStyle.h"
#include "platform/core/Progress.h"
#include "platform/core/convert.h"
#include "platform/qt/Announcement.h"
#include "platform/qt/DecimalSeparator.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>

namespace pictures {

using funktionen::GrowthCurve;
using funktionen::GrowthPoint;
using funktionen::GrowthQuantity;
using funktionen::GrowthSeries;

namespace {

// A curve's colour, line and mark, by its place: told apart by more than colour.
constexpr std::array<QPalette::ColorRole, 3> CurveRoles = {QPalette::Highlight,
                                                           QPalette::LinkVisited, QPalette::Link};
constexpr std::array<Qt::PenStyle, 3> CurveLines = {Qt::SolidLine, Qt::DashLine, Qt::DotLine};

// The fastest a time axis goes: a nanosecond.
constexpr int LowestTimeDecade = -9;

QString ToQString(const std::string& text) {
    return QString::fromStdString(text);
}

std::string QuantityName(GrowthQuantity quantity) {
    switch (quantity) {
    case GrowthQuantity::Time:
        return "Zeit";
    case GrowthQuantity::Work:
        return "Aufrufe/Schritte";
    case GrowthQuantity::Stack:
        return "Stapel";
    }
    return {};
}

double Decade(double value) {
    return std::log10(value);
}

const GrowthPoint* PointOfSize(const GrowthSeries& series, std::int64_t size) {
    for (const GrowthPoint& point : series.points)
        if (point.size == size && !point.failed)
            return &point;
    return nullptr;
}

// A point's values beside its time: a recursion's levels and calls or a loop's steps, and stack.
std::string PointValues(const GrowthPoint& point) {
    const char32_t separator = platform::DecimalSeparator();
    const auto time = std::chrono::nanoseconds(std::llround(point.seconds * 1e9));
    const std::string work = point.calls > 0
                                 ? platform::CountToStr(point.levels, "Ebene", "Ebenen") + ", " +
                                       platform::CountToStr(point.calls, "Aufruf", "Aufrufe")
                                 : platform::CountToStr(point.steps, "Schritt", "Schritte");
    return platform::DurationToStr(time, separator) + ", " + work + ", Stapel " +
           platform::CountToStr(point.stackBytes, "Byte", "Bytes");
}

} // namespace

GrowthChart::GrowthChart(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Wachstum"));
    Describe();
}

void GrowthChart::SetSeries(std::vector<GrowthSeries> series, funktionen::ExtraCount extra) {
    series_ = std::move(series);
    extra_ = extra;
    Recompute();
}

void GrowthChart::SetSizes(std::int64_t first, std::int64_t last, std::string sizeName,
                           std::int64_t current, std::int64_t unfitted) {
    firstSize_ = std::max<std::int64_t>(first, 1);
    lastSize_ = std::max(last, firstSize_);
    sizeName_ = std::move(sizeName);
    currentSize_ = current;
    unfittedSize_ = unfitted;
    stoppedAt_.reset();
    Recompute();
}

void GrowthChart::SetStoppedAt(std::optional<std::int64_t> size) {
    stoppedAt_ = size;
    Describe();
    update();
}

void GrowthChart::SetQuantity(GrowthQuantity quantity) {
    quantity_ = quantity;
    focused_.reset();
    Recompute();
}

void GrowthChart::Recompute() {
    curves_ = funktionen::GrowthCurves(series_, quantity_, extra_, unfittedSize_);
    if (focused_ && (focused_->first >= curves_.size() ||
                     focused_->second >= curves_[focused_->first].points.size()))
        focused_.reset();
    Describe();
    update();
}

std::string GrowthChart::Sentence() const {
    return funktionen::GrowthSentence(curves_, platform::DecimalSeparator());
}

// GCC 12 at -O3 warns, falsely, that copying a text in front of a temporary string may
// overlap it (its bug 105329, in the inlined std::string insert); the buffers are distinct.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
// What a screen reader says of the chart: the axes, each curve's extent and the laws in words.
void GrowthChart::Describe() {
    std::string text =
        QuantityName(quantity_) + " über " + sizeName_ + ", beide Achsen logarithmisch.";
    bool any = false;
    for (const GrowthCurve& curve : curves_) {
        if (curve.points.empty())
            continue;
        any = true;
        text += " " + curve.name + ": " +
                platform::CountToStr(static_cast<std::int64_t>(curve.points.size()), "Punkt",
                                     "Punkte") +
                ", " + sizeName_ + " von " + platform::GroupedIntToStr(curve.points.front().first) +
                " bis " + platform::GroupedIntToStr(curve.points.back().first) + ".";
    }
    for (const GrowthSeries& series : series_)
        if (!series.error.empty())
            text += " " + series.twin + " endet mit " + series.error + ".";
    if (stoppedAt_)
        text += " Abgebrochen bei " + funktionen::SizeWords(sizeName_, *stoppedAt_) + ".";
    text += any ? " " + Sentence() + "." : " Noch keine Punkte.";
    setAccessibleDescription(ToQString(text));
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

GrowthChart::Range GrowthChart::XRange() const {
    double low = static_cast<double>(firstSize_);
    double high = static_cast<double>(lastSize_);
    for (const GrowthCurve& curve : curves_)
        for (const auto& point : curve.points) {
            low = std::min(low, static_cast<double>(point.first));
            high = std::max(high, static_cast<double>(point.first));
        }
    const auto lowDecade = static_cast<int>(std::floor(Decade(low)));
    return {lowDecade, std::max(lowDecade + 1, static_cast<int>(std::ceil(Decade(high))))};
}

GrowthChart::Range GrowthChart::YRange() const {
    double low = std::numeric_limits<double>::infinity();
    double high = 0;
    for (const GrowthCurve& curve : curves_)
        for (const auto& point : curve.points) {
            low = std::min(low, point.second);
            high = std::max(high, point.second);
        }
    if (!(high > 0))
        return quantity_ == GrowthQuantity::Time ? Range{-7, -6} : Range{0, 1};
    int lowDecade = static_cast<int>(std::floor(Decade(low)));
    if (quantity_ == GrowthQuantity::Time)
        lowDecade = std::max(lowDecade, LowestTimeDecade);
    return {lowDecade, std::max(lowDecade + 1, static_cast<int>(std::ceil(Decade(high))))};
}

QString GrowthChart::YLabel(int decade) const {
    const char32_t separator = platform::DecimalSeparator();
    switch (quantity_) {
    case GrowthQuantity::Time: {
        const auto nanoseconds = std::llround(std::pow(10.0, decade - LowestTimeDecade));
        return ToQString(platform::DurationToStr(std::chrono::nanoseconds(nanoseconds), separator));
    }
    case GrowthQuantity::Work:
        return ToQString(platform::DecadeToStr(decade));
    case GrowthQuantity::Stack:
        return ToQString(platform::BytesToStr(std::pow(10.0, decade), separator));
    }
    return {};
}

double GrowthChart::MarkRadius() const {
    return std::max(3.0, QFontMetricsF(font()).height() / 4);
}

int GrowthChart::LeftMargin() const {
    const QFontMetricsF metrics(font());
    const Range range = YRange();
    double widest = metrics.horizontalAdvance(ToQString(QuantityName(quantity_))) / 2;
    for (int decade = range.low; decade <= range.high; ++decade)
        widest = std::max(widest, metrics.horizontalAdvance(YLabel(decade)));
    return static_cast<int>(std::ceil(widest + metrics.height()));
}

int GrowthChart::LegendHeight() const {
    const auto lines = static_cast<double>(LegendLines().size());
    return static_cast<int>(std::ceil(QFontMetricsF(font()).lineSpacing() * (lines + 0.5)));
}

QRectF GrowthChart::PlotArea() const {
    const QFontMetricsF metrics(font());
    const double line = metrics.lineSpacing();
    const double left = LeftMargin();
    const double top = 1.5 * line;
    const double right = metrics.horizontalAdvance(QStringLiteral("100 000")) / 2 + line / 2;
    const double bottom = 2.5 * line + LegendHeight();
    return {left, top, std::max(1.0, width() - left - right),
            std::max(1.0, height() - top - bottom)};
}

double GrowthChart::X(double size) const {
    const QRectF area = PlotArea();
    const Range range = XRange();
    return area.left() + (Decade(size) - range.low) / (range.high - range.low) * area.width();
}

double GrowthChart::Y(double value) const {
    const QRectF area = PlotArea();
    const Range range = YRange();
    return area.bottom() - (Decade(value) - range.low) / (range.high - range.low) * area.height();
}

QPointF GrowthChart::PointPosition(std::size_t curve, std::size_t point) const {
    const auto& [size, value] = curves_.at(curve).points.at(point);
    return {X(static_cast<double>(size)), Y(value)};
}

std::optional<QPointF> GrowthChart::FailureMark(std::size_t curve) const {
    const GrowthCurve& shown = curves_.at(curve);
    const GrowthSeries& series = series_.at(shown.series);
    if (shown.extra || series.error.empty() || shown.points.empty())
        return std::nullopt;
    return QPointF(X(static_cast<double>(series.points.back().size)),
                   PointPosition(curve, shown.points.size() - 1).y());
}

QColor GrowthChart::CurveColour(std::size_t curve) const {
    return palette().color(CurveRoles[curve % CurveRoles.size()]);
}

QStringList GrowthChart::LegendLines() const {
    QStringList lines;
    for (const GrowthCurve& curve : curves_) {
        std::string line = curve.name;
        const GrowthSeries& series = series_.at(curve.series);
        if (curve.extra) {
            const auto capped = std::find_if(
                series.points.begin(), series.points.end(),
                [](const GrowthPoint& point) { return point.extra == course::Tally::CountLimit; });
            if (capped != series.points.end())
                line += " (ab " + funktionen::SizeWords(sizeName_, capped->size) + " mehr als " +
                        platform::PowerOfTenToStr(static_cast<double>(course::Tally::CountLimit),
                                                  platform::DecimalSeparator()) +
                        ")";
        } else if (!series.error.empty() && !series.points.empty()) {
            line += " – " + series.error + " bei " +
                    funktionen::SizeWords(sizeName_, series.points.back().size);
        }
        lines << ToQString(line);
    }
    if (currentSize_ > 0)
        lines << ToQString("diese Rechnung: " + funktionen::SizeWords(sizeName_, currentSize_));
    if (stoppedAt_)
        lines << ToQString("abgebrochen bei " + funktionen::SizeWords(sizeName_, *stoppedAt_));
    return lines;
}

QString GrowthChart::PointText(std::size_t curve, std::size_t point) const {
    const GrowthCurve& shown = curves_.at(curve);
    const auto& [size, value] = shown.points.at(point);
    std::string text = shown.name + ", " + funktionen::SizeWords(sizeName_, size) + ": ";
    const GrowthPoint* measured = PointOfSize(series_.at(shown.series), size);
    if (shown.extra || measured == nullptr)
        text += platform::CountToStr(static_cast<std::int64_t>(value), "Aufruf", "Aufrufe");
    else
        text += PointValues(*measured);
    return ToQString(text);
}

QSize GrowthChart::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.averageCharWidth() * 60, metrics.lineSpacing() * 22};
}

QSize GrowthChart::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.averageCharWidth() * 32, metrics.lineSpacing() * 10};
}

bool GrowthChart::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const auto hit = PointAt(help->pos())) {
            QToolTip::showText(help->globalPos(), PointText(hit->first, hit->second), this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    case QEvent::FontChange:
    case QEvent::PaletteChange:
        updateGeometry();
        update();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

std::optional<std::pair<std::size_t, std::size_t>>
GrowthChart::PointAt(const QPointF& position) const {
    std::optional<std::pair<std::size_t, std::size_t>> nearest;
    double distance = 2 * MarkRadius();
    for (std::size_t curve = 0; curve < curves_.size(); ++curve)
        for (std::size_t point = 0; point < curves_[curve].points.size(); ++point) {
            const QPointF offset = PointPosition(curve, point) - position;
            const double away = std::hypot(offset.x(), offset.y());
            if (away <= distance) {
                distance = away;
                nearest = {curve, point};
            }
        }
    return nearest;
}

void GrowthChart::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (!focused_)
        for (std::size_t curve = 0; curve < curves_.size() && !focused_; ++curve)
            if (!curves_[curve].points.empty())
                focused_ = {curve, curves_[curve].points.size() - 1};
    update();
}

void GrowthChart::FocusPoint(std::size_t curve, std::size_t point) {
    focused_ = {curve, point};
    update();
    const QString text = PointText(curve, point);
    QToolTip::showText(mapToGlobal(PointPosition(curve, point).toPoint()), text, this);
    platform::Announce(*window(), text.toStdString());
}

void GrowthChart::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            MoveFocus(event->key());
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

// Left and right go along a curve, Home and End to its ends; up and down to the point of the
// nearest size on the curve before or after.
void GrowthChart::MoveFocus(int key) {
    if (!focused_)
        return;
    auto [curve, point] = *focused_;
    const std::size_t count = curves_[curve].points.size();
    if (key == Qt::Key_Left && point > 0)
        --point;
    else if (key == Qt::Key_Right && point + 1 < count)
        ++point;
    else if (key == Qt::Key_Home)
        point = 0;
    else if (key == Qt::Key_End)
        point = count - 1;
    else if (key == Qt::Key_Up || key == Qt::Key_Down) {
        const std::int64_t size = curves_[curve].points[point].first;
        std::size_t next = curve;
        do
            next = (next + (key == Qt::Key_Down ? 1 : curves_.size() - 1)) % curves_.size();
        while (next != curve && curves_[next].points.empty());
        const auto& points = curves_[next].points;
        const auto nearest =
            std::min_element(points.begin(), points.end(), [size](const auto& a, const auto& b) {
                return std::abs(Decade(static_cast<double>(a.first)) -
                                Decade(static_cast<double>(size))) <
                       std::abs(Decade(static_cast<double>(b.first)) -
                                Decade(static_cast<double>(size)));
            });
        curve = next;
        point = static_cast<std::size_t>(nearest - points.begin());
    }
    FocusPoint(curve, point);
}

void GrowthChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setRenderHint(QPainter::Antialiasing);
    PaintGrid(painter);
    PaintLabels(painter);
    PaintCurves(painter);
    PaintMarked(painter);
    PaintLegend(painter);
}

// Decade grid lines and the axes.
void GrowthChart::PaintGrid(QPainter& painter) const {
    const QRectF area = PlotArea();
    const Range x = XRange();
    const Range y = YRange();
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    for (int decade = x.low; decade <= x.high; ++decade) {
        const double at = X(std::pow(10.0, decade));
        painter.drawLine(QPointF(at, area.top()), QPointF(at, area.bottom()));
    }
    for (int decade = y.low; decade <= y.high; ++decade) {
        const double at = Y(std::pow(10.0, decade));
        painter.drawLine(QPointF(area.left(), at), QPointF(area.right(), at));
    }
    painter.setPen(QPen(palette().color(QPalette::Text), 1));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());
}

// The decades' labels, every so many where all of them would crowd, and the axes' titles.
void GrowthChart::PaintLabels(QPainter& painter) const {
    const QRectF area = PlotArea();
    const double line = QFontMetricsF(font()).lineSpacing();
    const Range x = XRange();
    const Range y = YRange();
    const double widest = XLabelWidth();
    const auto every = [](int decades, double room, double length) {
        return std::max(1, static_cast<int>(std::ceil(decades * room / std::max(length, 1.0))));
    };
    painter.setPen(palette().color(QPalette::Text));
    for (int decade = x.low; decade <= x.high;
         decade += every(x.high - x.low, widest, area.width())) {
        const QRectF label(X(std::pow(10.0, decade)) - widest / 2, area.bottom() + line / 4, widest,
                           line);
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop,
                         ToQString(platform::DecadeToStr(decade)));
    }
    for (int decade = y.low; decade <= y.high;
         decade += every(y.high - y.low, 1.5 * line, area.height())) {
        const QRectF label(0, Y(std::pow(10.0, decade)) - line / 2, area.left() - line / 2, line);
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, YLabel(decade));
    }
    painter.drawText(QRectF(area.left() + line / 2, 0, width(), area.top() - line / 4),
                     Qt::AlignLeft | Qt::AlignBottom, ToQString(QuantityName(quantity_)));
    painter.drawText(QRectF(area.left(), area.bottom() + 1.25 * line, area.width(), line),
                     Qt::AlignRight | Qt::AlignTop, ToQString(sizeName_));
}

// The widest label of the size axis, with room between two.
double GrowthChart::XLabelWidth() const {
    const QFontMetricsF metrics(font());
    const Range x = XRange();
    double widest = 0;
    for (int decade = x.low; decade <= x.high; ++decade)
        widest =
            std::max(widest, metrics.horizontalAdvance(ToQString(platform::DecadeToStr(decade))));
    return widest + metrics.lineSpacing();
}

// A curve's mark: a circle, a square or a triangle, filled with its colour.
void GrowthChart::PaintMark(QPainter& painter, std::size_t curve, const QPointF& at) const {
    const double r = MarkRadius();
    painter.setPen(QPen(CurveColour(curve), 1));
    painter.setBrush(CurveColour(curve));
    switch (curve % 3) {
    case 0:
        painter.drawEllipse(at, r, r);
        break;
    case 1:
        painter.drawRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
        break;
    default:
        painter.drawPolygon(QPolygonF({at + QPointF(0, -r * 1.2), at + QPointF(r * 1.1, r * 0.8),
                                       at + QPointF(-r * 1.1, r * 0.8)}));
        break;
    }
    painter.setBrush(Qt::NoBrush);
}

void GrowthChart::PaintCurves(QPainter& painter) const {
    const double r = MarkRadius();
    for (std::size_t curve = 0; curve < curves_.size(); ++curve) {
        QPolygonF line;
        for (std::size_t point = 0; point < curves_[curve].points.size(); ++point)
            line << PointPosition(curve, point);
        painter.setPen(
            QPen(CurveColour(curve), std::max(2.0, r / 2), CurveLines[curve % CurveLines.size()]));
        painter.drawPolyline(line);
        for (const QPointF& at : line)
            PaintMark(painter, curve, at);
    }
}

// Over the curves: the current computation's size, a ring round each of its points, a cross
// over a failed series' last point, and the focus.
void GrowthChart::PaintMarked(QPainter& painter) const {
    const double r = MarkRadius();
    const QColor text = palette().color(QPalette::Text);
    const QRectF area = PlotArea();
    if (currentSize_ > 0) {
        painter.setPen(QPen(text, 1, Qt::DotLine));
        const double x = X(static_cast<double>(currentSize_));
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    for (std::size_t curve = 0; curve < curves_.size(); ++curve) {
        const GrowthCurve& shown = curves_[curve];
        painter.setPen(QPen(text, 1.5));
        for (std::size_t point = 0; point < shown.points.size(); ++point)
            if (shown.points[point].first == currentSize_)
                painter.drawEllipse(PointPosition(curve, point), 2 * r, 2 * r);
        if (const std::optional<QPointF> failure = FailureMark(curve)) {
            painter.setPen(QPen(text, std::max(2.0, r / 2)));
            const QPointF at = *failure;
            painter.drawLine(at + QPointF(-2 * r, -2 * r), at + QPointF(2 * r, 2 * r));
            painter.drawLine(at + QPointF(-2 * r, 2 * r), at + QPointF(2 * r, -2 * r));
        }
    }
    if (focused_ && hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawEllipse(PointPosition(focused_->first, focused_->second), 2.5 * r, 2.5 * r);
    }
}

void GrowthChart::PaintLegend(QPainter& painter) const {
    const QFontMetricsF metrics(font());
    const double line = metrics.lineSpacing();
    const double r = MarkRadius();
    const QStringList lines = LegendLines();
    const double top = height() - LegendHeight() + line / 4;
    const double sample = 3 * line;
    for (int i = 0; i < lines.size(); ++i) {
        const double y = top + i * line + line / 2;
        const QPointF start(line, y);
        const auto curve = static_cast<std::size_t>(i);
        if (curve < curves_.size()) {
            painter.setPen(QPen(CurveColour(curve), std::max(2.0, r / 2),
                                CurveLines[curve % CurveLines.size()]));
            painter.drawLine(start, start + QPointF(sample, 0));
            PaintMark(painter, curve, start + QPointF(sample / 2, 0));
        } else {
            painter.setPen(QPen(palette().color(QPalette::Text), 1.5));
            painter.drawEllipse(start + QPointF(sample / 2, 0), 2 * r, 2 * r);
        }
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRectF(start.x() + sample + line / 2, y - line / 2, width(), line),
                         Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    }
}

} // namespace pictures
