#pragma once

#include "funktionen/growth/Curves.h"
#include "funktionen/growth/Measure.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pictures {

// The growth of a routine's cost, drawn on log-log axes with a line per twin (and for Hofstadter
// Q's calls one for the plain recursion, "ohne Tabelle"), decade ticks in German number style, a
// legend that gives a failed series' error and marks its failing size, and the current
// computation's size marked. Hovering a point, or moving to it with the arrow keys once the chart
// has the focus, shows its values. Colours are the palette's, sizes the font's. Screen readers
// hear it as "Wachstum", described by its series and their laws in words.
class GrowthChart : public QWidget {
    Q_OBJECT

public:
    explicit GrowthChart(QWidget* parent = nullptr);

    // What is drawn: the series measured so far, the exercise's own count drawn beside (none
    // where it counts none: Hofstadter Q's calls without the table), the sizes the measurement
    // spans (the x axis), what a size is called ("n", "C"), the current computation's size (0:
    // none) and a size whose points are not fitted (0: none); where the measurement was cancelled,
    // the size it stopped at, which the legend says.
    void SetSeries(std::vector<funktionen::GrowthSeries> series, funktionen::ExtraCount extra);
    void SetSizes(std::int64_t first, std::int64_t last, std::string sizeName, std::int64_t current,
                  std::int64_t unfitted = 0);
    void SetStoppedAt(std::optional<std::int64_t> size);
    void SetQuantity(funktionen::GrowthQuantity quantity);

    const std::vector<funktionen::GrowthCurve>& Curves() const { return curves_; }
    // The slope line: each curve's law in words (funktionen::GrowthSentence).
    std::string Sentence() const;
    // Where the chart draws a curve's point, its plot area, its legend's lines and a curve's
    // colour.
    QPointF PointPosition(std::size_t curve, std::size_t point) const;
    QRectF PlotArea() const;
    QStringList LegendLines() const;
    QColor CurveColour(std::size_t curve) const;
    // Where the cross over a failed series goes: at the size that failed, as high as its last
    // point that did not; none for a curve whose series did not fail.
    std::optional<QPointF> FailureMark(std::size_t curve) const;
    // A point's values as hovering or the focus shows them.
    QString PointText(std::size_t curve, std::size_t point) const;
    std::optional<std::pair<std::size_t, std::size_t>> FocusedPoint() const { return focused_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // The decades the axes span, as powers of ten.
    struct Range {
        int low = 0;
        int high = 1;
    };

    void Recompute();
    void Describe();
    Range XRange() const;
    Range YRange() const;
    double X(double size) const;
    double Y(double value) const;
    QString YLabel(int decade) const;
    int LeftMargin() const;
    int LegendHeight() const;
    double MarkRadius() const;
    std::optional<std::pair<std::size_t, std::size_t>> PointAt(const QPointF& position) const;
    void FocusPoint(std::size_t curve, std::size_t point);
    void MoveFocus(int key);

    double XLabelWidth() const;
    void PaintGrid(QPainter& painter) const;
    void PaintLabels(QPainter& painter) const;
    void PaintCurves(QPainter& painter) const;
    void PaintMarked(QPainter& painter) const;
    void PaintMark(QPainter& painter, std::size_t curve, const QPointF& at) const;
    void PaintLegend(QPainter& painter) const;

    std::vector<funktionen::GrowthSeries> series_;
    funktionen::ExtraCount extra_;
    funktionen::GrowthQuantity quantity_ = funktionen::GrowthQuantity::Time;
    std::int64_t firstSize_ = 1;
    std::int64_t lastSize_ = 10;
    std::int64_t currentSize_ = 0;
    std::int64_t unfittedSize_ = 0;
    std::optional<std::int64_t> stoppedAt_;
    std::string sizeName_ = "n";
    std::vector<funktionen::GrowthCurve> curves_;
    std::optional<std::pair<std::size_t, std::size_t>> focused_;
};

} // namespace pictures
