#pragma once

#include "funktionen/CourseSteps.h"
#include "pictures/Picture.h"

#include <QPainterPath>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pictures {

// Hofstadter Q's table as it fills: a row of cells in rising k, wrapped to the width it is
// given, "Q(k)" over each value and "…" between two k that are not neighbours. The current
// term is highlighted, with an arrow from it to each term it reads. Its accessible description
// says which term is computed from which and how many terms the table holds.
class TablePicture : public Picture {
    Q_OBJECT

public:
    explicit TablePicture(QWidget* parent = nullptr);

    // Shows `cells`, which come in rising k, of a table that holds Q(1) to Q(size): where that is
    // beyond the last cell, a "…" follows it.
    void Show(std::vector<funktionen::TableCell> cells, std::int64_t size = 0);

    // Where cell `cell`'s value is drawn (its "Q(k)" is above it); empty beyond the cells.
    QRect CellRect(std::size_t cell) const;
    // Where the "…" between the cells `cell` − 1 and `cell` is drawn, for cell = the count of
    // cells the one after the last; empty where there is none.
    QRect GapRect(std::size_t cell) const;
    // The arrows from the current cell, one per read cell in the order of the cells, each from
    // its start above the current cell to its point above the read one.
    const std::vector<QPainterPath>& Arrows() const { return arrows_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void Paint(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Metrics {
        int line, pad, cellWidth, cellHeight, labelHeight, arcRoom, spacing, margin;
        int RowHeight() const { return arcRoom + labelHeight + cellHeight; }
        int SlotWidth() const { return cellWidth + spacing; }
    };
    // Measures the cells' texts once per change of cells or font; layouts ask for sizes often.
    void Measure();
    std::size_t SlotCount() const;
    // Whether the table holds terms beyond the last cell.
    bool GapAfter() const;
    std::size_t SlotsPerRow(const Metrics& m, int width) const;
    void Arrange() override;
    // Places the cells for the width, as measured.
    void Place();
    void Describe();

    std::vector<funktionen::TableCell> cells_;
    std::int64_t size_ = 0;
    Metrics metrics_{};
    std::vector<QRect> cellRects_;
    std::vector<QRect> gapRects_;
    std::vector<QPainterPath> arrows_;
};

} // namespace pictures
