#include "pictures/StackPicture.h"

#include "pictures/PictureStyle.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace pictures {

namespace {

using Role = funktionen::StackBox::Role;

const QString BaseTag = QStringLiteral("Basisfall");

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

bool HasSecondLine(const funktionen::StackBox& box) {
    return !box.value.empty() || box.role == Role::Base;
}

} // namespace

StackPicture::StackPicture(QWidget* parent) : Picture(parent) {
    Arrange();
}

void StackPicture::Show(std::vector<funktionen::StackBox> boxes, std::string note,
                        const std::string& description) {
    boxes_ = std::move(boxes);
    note_ = Q(note);
    Rearrange();
    setAccessibleDescription(Described(description));
}

QString StackPicture::Described(const std::string& description) const {
    QStringList parts;
    if (!description.empty())
        parts << Q(description);
    if (!boxes_.empty()) {
        const funktionen::StackBox& top = boxes_.back();
        QString shown = QStringLiteral("Oben: ") + Q(top.call);
        if (!top.value.empty())
            shown += QStringLiteral(", ") + Q(top.value);
        // A base case's value says so already.
        if (top.role == Role::Base && !Q(top.value).contains(BaseTag))
            shown += QStringLiteral(" (") + BaseTag + QStringLiteral(")");
        parts << shown;
    }
    if (!note_.isEmpty())
        parts << note_;
    return parts.join(QStringLiteral(". "));
}

QRect StackPicture::BoxRect(std::size_t box) const {
    return box < rects_.size() ? rects_[box] : QRect();
}

std::optional<QPolygon> StackPicture::ReturnArrow() const {
    return arrow_;
}

QSize StackPicture::SizeFor(const std::vector<funktionen::StackBox>& boxes) const {
    return Lay(boxes).size;
}

void StackPicture::Arrange() {
    Layout layout = Lay(boxes_);
    rects_ = std::move(layout.rects);
    arrow_ = std::move(layout.arrow);
    noteRect_ = layout.noteRect;
    SetSize(layout.size);
}

// Every box is as wide as the widest, as a stack is drawn; the arrow runs in a margin at the
// right, so that the boxes stay close together.
StackPicture::Layout StackPicture::Lay(const std::vector<funktionen::StackBox>& boxes) const {
    Layout layout;
    const QFontMetrics metrics(font());
    const QFontMetrics small(SmallFont(font()));
    const int line = metrics.height();
    const int inset = 3 * LineWidth(metrics) + line / 3;
    const int margin = line / 2;
    const int gap = std::max(2, line / 4);
    const int arrowRoom = 2 * line;
    int width = metrics.horizontalAdvance(QStringLiteral("M")) * 12;
    for (const funktionen::StackBox& box : boxes) {
        int first = metrics.horizontalAdvance(Q(box.call));
        if (!box.frame.empty())
            first += line + small.horizontalAdvance(Q(box.frame));
        int second = metrics.horizontalAdvance(Q(box.value));
        if (box.role == Role::Base)
            second += line + small.horizontalAdvance(BaseTag) + line / 2;
        width = std::max({width, first, second});
    }
    width += 2 * inset;

    layout.rects.assign(boxes.size(), QRect());
    int y = margin;
    for (std::size_t i = boxes.size(); i-- > 0;) {
        const int height = 2 * inset + line * (HasSecondLine(boxes[i]) ? 2 : 1);
        layout.rects[i] = QRect(margin, y, width, height);
        y += height + gap;
    }
    if (boxes.empty())
        y += line;

    for (std::size_t i = 1; i < boxes.size(); ++i) {
        if (boxes[i].role != Role::Returning || boxes[i - 1].role != Role::Receiving)
            continue;
        const int right = layout.rects[i].right() + 1;
        const int bend = right + arrowRoom / 2;
        const int from = layout.rects[i].center().y();
        const int to = layout.rects[i - 1].center().y();
        layout.arrow = QPolygon({{right, from}, {bend, from}, {bend, to}, {right, to}});
    }

    if (!note_.isEmpty()) {
        y += margin - gap;
        layout.noteRect = QRect(margin, y, metrics.horizontalAdvance(note_), line);
        y += line;
    }
    layout.size = QSize(std::max(margin + width + arrowRoom, layout.noteRect.right() + 1 + margin),
                        y + margin);
    return layout;
}

void StackPicture::Paint(QPainter& painter) {
    painter.fillRect(rect(), palette().window());
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        DrawBox(painter, i);
    if (arrow_) {
        const QColor colour = palette().color(QPalette::Highlight);
        const int width = 2 * LineWidth(fontMetrics());
        const QPoint tip = arrow_->back();
        const QPoint bend = arrow_->at(2);
        const int head = fontMetrics().height() / 2;
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.drawPolyline(
            QPolygon({arrow_->at(0), arrow_->at(1), bend, QPoint(tip.x() + head / 2, tip.y())}));
        DrawArrowHead(painter, bend, tip, head, colour);
    }
    if (!note_.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(noteRect_, Qt::AlignLeft | Qt::AlignVCenter, note_);
    }
}

void StackPicture::DrawBox(QPainter& painter, std::size_t i) const {
    const funktionen::StackBox& box = boxes_[i];
    const QRect& r = rects_[i];
    const QFontMetrics metrics(font());
    const int thin = LineWidth(metrics);
    const int line = metrics.height();
    const int inset = 3 * thin + line / 3;
    painter.fillRect(r, palette().base());
    switch (box.role) {
    case Role::Base:
        DrawFrame(painter, r, 3 * thin, palette().color(QPalette::Highlight));
        break;
    case Role::Omitted:
        painter.setPen(QPen(palette().color(QPalette::WindowText), thin, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(0, 0, -thin, -thin));
        break;
    case Role::Level:
    case Role::Returning:
    case Role::Receiving:
    case Role::Loop:
        DrawFrame(painter, r, thin, palette().color(QPalette::WindowText));
        break;
    }
    const QRect first(r.left() + inset, r.top() + inset, r.width() - 2 * inset, line);
    const QRect second = first.translated(0, line);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(first, Qt::AlignLeft | Qt::AlignVCenter, Q(box.call));
    painter.drawText(second, Qt::AlignLeft | Qt::AlignVCenter, Q(box.value));
    painter.save();
    painter.setFont(SmallFont(font()));
    painter.drawText(first, Qt::AlignRight | Qt::AlignVCenter, Q(box.frame));
    if (box.role == Role::Base) {
        const QFontMetrics small(painter.font());
        const int tagWidth = small.horizontalAdvance(BaseTag) + line / 2;
        const QRect tag(second.right() + 1 - tagWidth, second.top(), tagWidth, line);
        painter.fillRect(tag, palette().highlight());
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawText(tag, Qt::AlignCenter, BaseTag);
    }
    painter.restore();
}

} // namespace pictures
