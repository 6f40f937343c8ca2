#include "pictures/TablePicture.h"

#include "pictures/PictureStyle.h"
#include "platform/core/NumberStyle.h"
#include "platform/core/convert.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace pictures {

namespace {

using Role = funktionen::TableCell::Role;

const QString Gap = QStringLiteral("…");

// Cells shown in one row when the picture may be as wide as it likes.
constexpr std::size_t PreferredSlotsPerRow = 12;

QString Label(const funktionen::TableCell& cell) {
    return QStringLiteral("Q(") + QString::fromStdString(platform::IntToStr(cell.k)) +
           QStringLiteral(")");
}

QString Term(const funktionen::TableCell& cell) {
    return Label(cell) + QStringLiteral(" = ") + QString::fromStdString(cell.value);
}

bool GapBefore(const std::vector<funktionen::TableCell>& cells, std::size_t i) {
    return i > 0 && cells[i].k != cells[i - 1].k + 1;
}

} // namespace

TablePicture::TablePicture(QWidget* parent) : Picture(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    Measure();
    Describe();
}

void TablePicture::Show(std::vector<funktionen::TableCell> cells, std::int64_t size) {
    cells_ = std::move(cells);
    size_ = std::max(size, cells_.empty() ? 0 : cells_.back().k);
    Rearrange();
    Describe();
}

void TablePicture::Describe() {
    QStringList read;
    QString current;
    for (const funktionen::TableCell& cell : cells_) {
        if (cell.role == Role::Current)
            current = Term(cell);
        else if (cell.role == Role::Read)
            read << (cell.twice ? QStringLiteral("zweimal ") + Term(cell) : Term(cell));
    }
    QString text;
    if (!current.isEmpty()) {
        text = current;
        if (!read.isEmpty()) {
            const QString last = read.takeLast();
            text += QStringLiteral(" aus ") + (read.isEmpty() ? last
                                                              : read.join(QStringLiteral(", ")) +
                                                                    QStringLiteral(" und ") + last);
        }
        text += QStringLiteral("; ");
    }
    text += QString::fromStdString(platform::CountToStr(size_, "Wert", "Werte")) +
            QStringLiteral(" in der Tabelle");
    if (static_cast<std::int64_t>(cells_.size()) < size_)
        text += QStringLiteral(", ") +
                QString::fromStdString(
                    platform::GroupedIntToStr(static_cast<std::int64_t>(cells_.size()))) +
                QStringLiteral(" davon gezeigt");
    setAccessibleDescription(text);
}

QRect TablePicture::CellRect(std::size_t cell) const {
    return cell < cellRects_.size() ? cellRects_[cell] : QRect();
}

bool TablePicture::GapAfter() const {
    return !cells_.empty() && size_ > cells_.back().k;
}

QRect TablePicture::GapRect(std::size_t cell) const {
    return cell < gapRects_.size() ? gapRects_[cell] : QRect();
}

void TablePicture::Measure() {
    const QFontMetrics metrics(font());
    const QFontMetrics small(SmallFont(font()));
    Metrics m{};
    m.line = metrics.height();
    m.pad = m.line / 3;
    int widest = metrics.horizontalAdvance(QStringLiteral("00"));
    for (const funktionen::TableCell& cell : cells_)
        widest = std::max({widest, metrics.horizontalAdvance(QString::fromStdString(cell.value)),
                           small.horizontalAdvance(Label(cell))});
    m.cellWidth = widest + 2 * m.pad;
    m.cellHeight = m.line + 2 * m.pad;
    m.labelHeight = small.height();
    m.arcRoom = m.line + m.line / 2;
    m.spacing = m.line / 3;
    m.margin = m.line / 2;
    metrics_ = m;
}

std::size_t TablePicture::SlotCount() const {
    std::size_t count = cells_.size();
    for (std::size_t i = 1; i < cells_.size(); ++i)
        count += GapBefore(cells_, i) ? 1U : 0U;
    return count + (GapAfter() ? 1U : 0U);
}

std::size_t TablePicture::SlotsPerRow(const Metrics& m, int width) const {
    const int fit = (width - 2 * m.margin + m.spacing) / m.SlotWidth();
    return static_cast<std::size_t>(std::max(1, fit));
}

QSize TablePicture::sizeHint() const {
    const Metrics& m = metrics_;
    const std::size_t count = std::clamp<std::size_t>(SlotCount(), 1, PreferredSlotsPerRow);
    const int width = 2 * m.margin + static_cast<int>(count) * m.SlotWidth() - m.spacing;
    return {width, heightForWidth(width)};
}

QSize TablePicture::minimumSizeHint() const {
    const Metrics& m = metrics_;
    const int width = 2 * m.margin + m.cellWidth;
    return {width, heightForWidth(width)};
}

int TablePicture::heightForWidth(int width) const {
    const Metrics& m = metrics_;
    const std::size_t perRow = SlotsPerRow(m, width);
    const std::size_t rows = std::max<std::size_t>(1, (SlotCount() + perRow - 1) / perRow);
    return 2 * m.margin + static_cast<int>(rows) * (m.RowHeight() + m.spacing) - m.spacing;
}

void TablePicture::Arrange() {
    Measure();
    Place();
}

// Slots run left to right and wrap; each arrow is a curve above the row, higher the farther it
// reaches, with its point on the read cell's "Q(k)".
void TablePicture::Place() {
    const Metrics& m = metrics_;
    const std::size_t perRow = SlotsPerRow(m, width());
    cellRects_.assign(cells_.size(), QRect());
    gapRects_.assign(cells_.size() + 1, QRect());
    std::size_t slot = 0;
    const auto place = [&] {
        const int column = static_cast<int>(slot % perRow);
        const int row = static_cast<int>(slot / perRow);
        ++slot;
        return QPoint(m.margin + column * m.SlotWidth(),
                      m.margin + row * (m.RowHeight() + m.spacing) + m.arcRoom + m.labelHeight);
    };
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (GapBefore(cells_, i))
            gapRects_[i] = QRect(place(), QSize(m.cellWidth, m.cellHeight));
        cellRects_[i] = QRect(place(), QSize(m.cellWidth, m.cellHeight));
    }
    if (GapAfter())
        gapRects_.back() = QRect(place(), QSize(m.cellWidth, m.cellHeight));

    arrows_.clear();
    const auto current = std::find_if(cells_.begin(), cells_.end(),
                                      [](const auto& cell) { return cell.role == Role::Current; });
    if (current == cells_.end())
        return;
    const QRect from = cellRects_[static_cast<std::size_t>(current - cells_.begin())];
    const QPointF start(from.center().x(), from.top() - m.labelHeight);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i].role != Role::Read)
            continue;
        const QPointF end(cellRects_[i].center().x(), cellRects_[i].top() - m.labelHeight);
        const double reach = std::min(1.0, std::abs(end.x() - start.x()) / (3.0 * m.SlotWidth()));
        const QPointF control((start.x() + end.x()) / 2,
                              std::min(start.y(), end.y()) - m.arcRoom * (1.0 + 0.6 * reach));
        QPainterPath arrow(start);
        arrow.quadTo(control, end);
        arrows_.push_back(arrow);
    }
}

void TablePicture::Paint(QPainter& painter) {
    painter.fillRect(rect(), palette().window());
    const QFont small = SmallFont(font());
    const int thin = LineWidth(fontMetrics());
    const int labelHeight = QFontMetrics(small).height();
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const funktionen::TableCell& cell = cells_[i];
        const QRect& r = cellRects_[i];
        const bool current = cell.role == Role::Current;
        painter.fillRect(r, current ? palette().highlight() : palette().base());
        DrawFrame(
            painter, r, cell.role == Role::Read ? 3 * thin : thin,
            palette().color(cell.role == Role::Known ? QPalette::WindowText : QPalette::Highlight));
        painter.setPen(palette().color(current ? QPalette::HighlightedText : QPalette::Text));
        painter.setFont(font());
        painter.drawText(r, Qt::AlignCenter, QString::fromStdString(cell.value));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(small);
        painter.drawText(QRect(r.left(), r.top() - labelHeight, r.width(), labelHeight),
                         Qt::AlignCenter, Label(cell));
        if (!gapRects_[i].isNull()) {
            painter.setFont(font());
            painter.drawText(gapRects_[i], Qt::AlignCenter, Gap);
        }
    }
    if (!gapRects_.empty() && !gapRects_.back().isNull()) {
        painter.setFont(font());
        painter.drawText(gapRects_.back(), Qt::AlignCenter, Gap);
    }
    const QColor colour = palette().color(QPalette::Highlight);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(colour, 2 * thin));
    painter.setBrush(Qt::NoBrush);
    for (const QPainterPath& arrow : arrows_) {
        painter.drawPath(arrow);
        const QPointF tip = arrow.pointAtPercent(1);
        DrawArrowHead(painter, arrow.pointAtPercent(0.9), tip, fontMetrics().height() / 2.0,
                      colour);
    }
}

void TablePicture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Place();
}

} // namespace pictures
