#pragma once

#include "funktionen/CourseSteps.h"
#include "pictures/Picture.h"

#include <QPolygon>
#include <QRect>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pictures {

// "Stapel": the boxes alive at one event of a course, the first level at the bottom and the
// newest on top. Each box shows its call, its value under it and its frame in smaller text at
// the right; the base case has a thick border and a "Basisfall" tag, a returning level an arrow
// into the receiving one below it, omitted levels one dashed box. The course's note is under
// the boxes. Its accessible description says in words what it shows.
class StackPicture : public Picture {
    Q_OBJECT

public:
    explicit StackPicture(QWidget* parent = nullptr);

    // Shows `boxes` (the first level first) and `note` under them. `description`, the event in
    // words, begins the accessible description; the top box and the note follow it.
    void Show(std::vector<funktionen::StackBox> boxes, std::string note,
              const std::string& description);

    // Where box `box` (an index into the boxes shown) is drawn; an empty rectangle beyond them.
    QRect BoxRect(std::size_t box) const;
    // The arrow from the returning box to the receiving one, from its start on the first to its
    // point on the second; none where no box returns onto one directly below it.
    std::optional<QPolygon> ReturnArrow() const;
    // The size the picture would take for `boxes` under the note shown, at its font.
    QSize SizeFor(const std::vector<funktionen::StackBox>& boxes) const;

protected:
    void Paint(QPainter& painter) override;

private:
    struct Layout {
        std::vector<QRect> rects;
        std::optional<QPolygon> arrow;
        QRect noteRect;
        QSize size;
    };
    Layout Lay(const std::vector<funktionen::StackBox>& boxes) const;
    void Arrange() override;
    void DrawBox(QPainter& painter, std::size_t box) const;
    QString Described(const std::string& description) const;

    std::vector<funktionen::StackBox> boxes_;
    QString note_;
    std::vector<QRect> rects_;
    std::optional<QPolygon> arrow_;
    QRect noteRect_;
};

} // namespace pictures
