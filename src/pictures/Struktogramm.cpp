#include "pictures/Struktogramm.h"

#include "pictures/PictureStyle.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace pictures {

namespace {

using funktionen::Part;
using funktionen::Routine;
using Shape = Part::Shape;

// A statement with what it holds: a "wenn" its two branches, a loop its body in `then`.
struct Node {
    std::size_t index = 0;
    std::vector<Node> then;
    std::vector<Node> otherwise;
};

// The statements from `at` on at `depth`, up to the first that is not as deep.
std::vector<Node> Sequence(std::span<const Part> parts, std::size_t& at, unsigned depth) {
    std::vector<Node> nodes;
    while (at < parts.size() && parts[at].depth == depth && parts[at].shape != Shape::Else) {
        Node node{at++, {}, {}};
        const Shape shape = parts[node.index].shape;
        if (shape == Shape::If || shape == Shape::For || shape == Shape::While) {
            node.then = Sequence(parts, at, depth + 1);
            if (shape == Shape::If && at < parts.size() && parts[at].shape == Shape::Else &&
                parts[at].depth == depth) {
                ++at;
                node.otherwise = Sequence(parts, at, depth + 1);
            }
        }
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// One drawn area.
struct Box {
    enum class Kind {
        Heading,   // the frame's heading: the routine's name and parameters
        Statement, // an assignment, call or "liefere"
        Condition, // a "wenn"'s head with its triangle
        LoopHead,  // a loop's head, the top of its L
        LoopSide,  // the side of its L beside the body
        Empty      // an empty branch, or a branch's room under its last statement
    };
    Box(Kind k, QRect r, std::size_t i = 0, int s = 0) : kind(k), rect(r), index(i), split(s) {}
    Kind kind;
    QRect rect;
    std::size_t index; // the part it draws, but for Heading and Empty
    int split;         // Condition: where its branches part
};

// Where everything of a Struktogramm lies, measured in a font.
class Layout {
public:
    Layout(const Routine& routine, const QFont& font)
        : routine_(routine), font_(font), small_(SmallFont(font)), metrics_(font),
          smallMetrics_(small_) {
        std::size_t at = 0;
        nodes_ = Sequence(routine.parts, at, 0);
        const int line = metrics_.height();
        pad_ = line / 2;
        row_ = line + line / 2;
        conditionHead_ = row_ + smallMetrics_.height();
        loopSide_ = line + line / 2;
        callSide_ = line + line / 4;
        callOther_ = std::max(3, line / 4);
        lineWidth_ = LineWidth(metrics_);
    }

    QSize Size() const {
        int width = std::max(Width(nodes_), Text(QString::fromStdString(routine_.Heading())));
        int height = row_ + Height(nodes_, width);
        if (!routine_.caller.empty()) {
            width = std::max(width, smallMetrics_.horizontalAdvance(Caller()));
            height += smallMetrics_.height() + pad_;
        }
        return {width, height};
    }

    // The boxes when drawn into `rect`, and where the frame ends.
    std::vector<Box> Place(const QRect& rect, QRect& frame) const {
        std::vector<Box> boxes;
        const int width = std::max(rect.width(), Size().width());
        boxes.push_back({Box::Kind::Heading, QRect(rect.left(), rect.top(), width, row_)});
        const int body = PlaceAll(nodes_, rect.left(), rect.top() + row_, width, boxes);
        frame = QRect(rect.left(), rect.top(), width, row_ + body);
        return boxes;
    }

    void Paint(QPainter& painter, const QRect& rect, std::size_t current,
               const StruktogrammStyle& style) const {
        QRect frame;
        const std::vector<Box> boxes = Place(rect, frame);
        painter.save();
        for (const Box& box : boxes)
            PaintBox(painter, box,
                     box.kind != Box::Kind::Heading && box.kind != Box::Kind::Empty &&
                         box.index == current,
                     style);
        DrawFrame(painter, frame, lineWidth_, style.ink);
        if (!routine_.caller.empty()) {
            painter.setFont(small_);
            painter.setPen(style.ink);
            painter.drawText(QRect(frame.left(), frame.bottom() + 1 + pad_, frame.width(),
                                   smallMetrics_.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, Caller());
        }
        painter.restore();
    }

private:
    QString Caller() const {
        return QStringLiteral("Aufruf: ") + QString::fromStdString(std::string(routine_.caller));
    }

    QString Statement(std::size_t index) const {
        return QString::fromStdString(routine_.Statement(index));
    }

    QString Condition(std::size_t index) const {
        return QString::fromStdString(std::string(routine_.parts[index].text));
    }

    int Text(const QString& text) const { return metrics_.horizontalAdvance(text) + 2 * pad_; }

    int Width(const std::vector<Node>& nodes) const {
        int width = 2 * row_; // an empty branch
        for (const Node& node : nodes)
            width = std::max(width, Width(node));
        return width;
    }

    int Width(const Node& node) const {
        const Part& part = routine_.parts[node.index];
        switch (part.shape) {
        case Shape::If: {
            const int condition = metrics_.horizontalAdvance(Condition(node.index)) + pad_;
            return std::max(Then(node) + Otherwise(node), condition * 3 / 2);
        }
        case Shape::For:
        case Shape::While:
            return std::max(Text(Statement(node.index)), loopSide_ + Width(node.then));
        case Shape::Else:
        case Shape::Assign:
        case Shape::Call:
        case Shape::Return:
            break;
        }
        return Text(Statement(node.index)) + (part.recursive ? callSide_ + callOther_ : 0);
    }

    // A branch is wide enough for its mark in its corner under the triangle's side.
    int Then(const Node& node) const {
        return std::max(Width(node.then), 2 * (smallMetrics_.horizontalAdvance("ja") + pad_));
    }
    int Otherwise(const Node& node) const {
        return std::max(Width(node.otherwise),
                        2 * (smallMetrics_.horizontalAdvance("nein") + pad_));
    }

    // The widths of a "wenn"'s branches in `width`: the room beyond what they need shared in
    // proportion.
    std::pair<int, int> Branches(const Node& node, int width) const {
        const int then = Then(node);
        const int otherwise = Otherwise(node);
        const int left = then + (width - then - otherwise) * then / (then + otherwise);
        return {left, width - left};
    }

    // The condition stands in the triangle, whose sides run from the head's top corners to
    // where the branches part: the narrower the head, the taller it is.
    int ConditionTop() const { return lineWidth_ + pad_ / 3; }
    int ConditionHead(const Node& node, int width) const {
        const int text = metrics_.horizontalAdvance(Condition(node.index)) + pad_;
        const int bottom = ConditionTop() + metrics_.height();
        const double room = 1.0 - static_cast<double>(text) / std::max(width, 1);
        const int fitting = static_cast<int>(std::ceil(bottom / std::max(room, 0.25)));
        return std::max(conditionHead_, fitting);
    }

    int Height(const std::vector<Node>& nodes, int width) const {
        if (nodes.empty())
            return row_;
        int height = 0;
        for (const Node& node : nodes)
            height += Height(node, width);
        return height;
    }

    int Height(const Node& node, int width) const {
        switch (routine_.parts[node.index].shape) {
        case Shape::If: {
            const auto [then, otherwise] = Branches(node, width);
            return ConditionHead(node, width) +
                   std::max(Height(node.then, then), Height(node.otherwise, otherwise));
        }
        case Shape::For:
        case Shape::While:
            return row_ + Height(node.then, width - loopSide_);
        case Shape::Else:
        case Shape::Assign:
        case Shape::Call:
        case Shape::Return:
            break;
        }
        return row_;
    }

    // Places `nodes` from (x, y), `width` wide; returns their height.
    int PlaceAll(const std::vector<Node>& nodes, int x, int y, int width,
                 std::vector<Box>& boxes) const {
        if (nodes.empty()) {
            boxes.push_back({Box::Kind::Empty, QRect(x, y, width, row_)});
            return row_;
        }
        int height = 0;
        for (const Node& node : nodes)
            height += PlaceOne(node, x, y + height, width, boxes);
        return height;
    }

    int PlaceOne(const Node& node, int x, int y, int width, std::vector<Box>& boxes) const {
        switch (routine_.parts[node.index].shape) {
        case Shape::If: {
            const auto [then, otherwise] = Branches(node, width);
            const int head = ConditionHead(node, width);
            boxes.push_back({Box::Kind::Condition, QRect(x, y, width, head), node.index, x + then});
            const int top = y + head;
            const int left = PlaceAll(node.then, x, top, then, boxes);
            const int right = PlaceAll(node.otherwise, x + then, top, otherwise, boxes);
            const int height = std::max(left, right);
            if (left < height)
                boxes.push_back({Box::Kind::Empty, QRect(x, top + left, then, height - left)});
            if (right < height)
                boxes.push_back(
                    {Box::Kind::Empty, QRect(x + then, top + right, otherwise, height - right)});
            return head + height;
        }
        case Shape::For:
        case Shape::While: {
            boxes.push_back({Box::Kind::LoopHead, QRect(x, y, width, row_), node.index});
            const int body = PlaceAll(node.then, x + loopSide_, y + row_, width - loopSide_, boxes);
            boxes.push_back({Box::Kind::LoopSide, QRect(x, y + row_, loopSide_, body), node.index});
            return row_ + body;
        }
        case Shape::Else:
        case Shape::Assign:
        case Shape::Call:
        case Shape::Return:
            break;
        }
        boxes.push_back({Box::Kind::Statement, QRect(x, y, width, row_), node.index});
        return row_;
    }

    // Each box draws its top and left line; the frame draws the outer ones.
    void PaintBox(QPainter& painter, const Box& box, bool current,
                  const StruktogrammStyle& style) const {
        const QRect& r = box.rect;
        painter.fillRect(r, current ? style.highlight : style.background);
        const QColor text = current ? style.highlightedText : style.ink;
        if (box.kind != Box::Kind::LoopSide)
            painter.fillRect(QRect(r.left(), r.top(), r.width(), lineWidth_), style.ink);
        painter.fillRect(QRect(r.left(), r.top(), lineWidth_, r.height()), style.ink);
        painter.setPen(text);
        painter.setFont(font_);
        switch (box.kind) {
        case Box::Kind::Heading: {
            QFont bold = font_;
            bold.setBold(true);
            painter.setFont(bold);
            painter.drawText(r.adjusted(pad_, 0, -pad_, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             QString::fromStdString(routine_.Heading()));
            break;
        }
        case Box::Kind::Statement:
            PaintStatement(painter, box, text, style);
            break;
        case Box::Kind::Condition:
            PaintCondition(painter, box, text);
            break;
        case Box::Kind::LoopHead:
            painter.drawText(r.adjusted(pad_, 0, -pad_, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             Statement(box.index));
            break;
        case Box::Kind::LoopSide:
        case Box::Kind::Empty:
            break;
        }
    }

    void PaintStatement(QPainter& painter, const Box& box, const QColor& text,
                        const StruktogrammStyle& style) const {
        QRect r = box.rect.adjusted(pad_, 0, -pad_, 0);
        if (routine_.parts[box.index].recursive) {
            const QRect& b = box.rect;
            painter.fillRect(QRect(b.left() + callSide_, b.top(), lineWidth_, b.height()),
                             style.ink);
            painter.fillRect(QRect(b.right() - callOther_, b.top(), lineWidth_, b.height()),
                             style.ink);
            PaintCircling(painter, QRect(b.left(), b.top(), callSide_, b.height()), text);
            r.setLeft(b.left() + callSide_ + pad_);
        }
        painter.setPen(text);
        painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, Statement(box.index));
    }

    // The mark of a call of the routine itself: an arrow circling back to where it began.
    void PaintCircling(QPainter& painter, const QRect& side, const QColor& colour) const {
        const qreal radius = metrics_.height() * 0.28;
        const QPointF centre = QRectF(side).center();
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        QPen pen(colour, std::max<qreal>(1.0, lineWidth_ * 1.2));
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        painter.drawArc(circle, 60 * 16, 270 * 16);
        // The arc ends at 330°, running counter-clockwise: the head points along it.
        const qreal end = 330.0 * std::numbers::pi / 180.0;
        const QPointF tip(centre.x() + radius * std::cos(end), centre.y() - radius * std::sin(end));
        const QPointF along(-std::sin(end), -std::cos(end));
        const qreal head = radius * 1.3;
        painter.restore();
        DrawArrowHead(painter, tip - along * head, tip + along * head * 0.4, head, colour);
    }

    void PaintCondition(QPainter& painter, const Box& box, const QColor& text) const {
        const QRect& r = box.rect;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(text, lineWidth_));
        const QPointF meet(box.split, r.top() + r.height());
        painter.drawLine(QPointF(r.left(), r.top()), meet);
        painter.drawLine(QPointF(r.left() + r.width(), r.top()), meet);
        painter.restore();
        painter.setPen(text);
        // Centred between the sides where the text's bottom meets them.
        const QString condition = Condition(box.index);
        const int top = r.top() + ConditionTop();
        const double down = static_cast<double>(top + metrics_.height() - r.top()) / r.height();
        const double left = r.left() + (box.split - r.left()) * down;
        const double right = r.left() + r.width() - (r.left() + r.width() - box.split) * down;
        const int width = metrics_.horizontalAdvance(condition) + 2;
        painter.drawText(
            QRect(static_cast<int>((left + right - width) / 2), top, width, metrics_.height()),
            Qt::AlignCenter | Qt::TextDontClip, condition);
        painter.setFont(small_);
        const QRect marks(r.left() + pad_ / 2, r.bottom() + 1 - smallMetrics_.height(),
                          r.width() - pad_, smallMetrics_.height());
        painter.drawText(marks, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ja"));
        painter.drawText(marks, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("nein"));
        painter.setFont(font_);
    }

    const Routine& routine_;
    QFont font_;
    QFont small_;
    QFontMetrics metrics_;
    QFontMetrics smallMetrics_;
    std::vector<Node> nodes_;
    int pad_ = 0;
    int row_ = 0;
    int conditionHead_ = 0;
    int loopSide_ = 0;
    int callSide_ = 0;
    int callOther_ = 0;
    int lineWidth_ = 1;
};

} // namespace

StruktogrammStyle PaletteStyle(const QWidget& widget) {
    const QPalette& palette = widget.palette();
    return {widget.font(), palette.color(QPalette::Base), palette.color(QPalette::Text),
            palette.color(QPalette::Highlight), palette.color(QPalette::HighlightedText)};
}

StruktogrammStyle PrintStyle(const QFont& font) {
    return {font, QColor(Qt::white), QColor(Qt::black), QColor(220, 220, 220), QColor(Qt::black)};
}

QSize StruktogrammSize(const Routine& routine, const QFont& font) {
    return Layout(routine, font).Size();
}

void PaintStruktogramm(QPainter& painter, const QRect& rect, const Routine& routine,
                       funktionen::Tag current, const StruktogrammStyle& style) {
    Layout(routine, style.font).Paint(painter, rect, routine.Find(current), style);
}

QRect StruktogrammBlock(const Routine& routine, const QFont& font, const QRect& rect,
                        std::size_t index) {
    QRect frame;
    for (const Box& box : Layout(routine, font).Place(rect, frame))
        if (box.kind != Box::Kind::Heading && box.kind != Box::Kind::Empty &&
            box.kind != Box::Kind::LoopSide && box.index == index)
            return box.rect;
    return {};
}

} // namespace pictures
