#include "pictures/CallTreePicture.h"

#include "pictures/PictureStyle.h"
#include "platform/core/NumberStyle.h"
#include "platform/core/convert.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace pictures {

namespace {

const QString Repeated = QStringLiteral("wiederholt");

QString Call(const funktionen::CallTreeNode& node) {
    return QStringLiteral("Q(") + QString::fromStdString(platform::IntToStr(node.k)) +
           QStringLiteral(")");
}

QString Value(const funktionen::CallTreeNode& node) {
    return QString::fromStdString(platform::IntToStr(node.value));
}

QString Number(std::size_t count) {
    return QString::fromStdString(platform::GroupedIntToStr(static_cast<std::int64_t>(count)));
}

} // namespace

CallTreePicture::CallTreePicture(QWidget* parent) : Picture(parent) {
    Arrange();
}

void CallTreePicture::Show(std::vector<funktionen::CallTreeNode> nodes, std::int64_t treeCalls,
                           std::int64_t tableCalls) {
    nodes_ = std::move(nodes);
    current_.reset();
    // Repeated calls are folded: the tree shows fewer than the plain recursion makes.
    caption_ =
        QString::fromStdString(platform::GroupedIntToStr(static_cast<std::int64_t>(nodes_.size())) +
                               " von " + platform::CountToStr(treeCalls, "Aufruf", "Aufrufen") +
                               " gezeigt; wiederholte nicht weiter verfolgt; mit Tabelle: " +
                               platform::GroupedIntToStr(tableCalls));
    // The last node seen at each depth is the parent of the next one a level deeper.
    parents_.assign(nodes_.size(), std::nullopt);
    std::vector<std::size_t> lastAtDepth;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const std::size_t depth = nodes_[i].depth;
        if (depth > 0 && depth <= lastAtDepth.size())
            parents_[i] = lastAtDepth[depth - 1];
        lastAtDepth.resize(std::min(depth, lastAtDepth.size()));
        lastAtDepth.push_back(i);
    }
    unfolded_.assign(nodes_.size(), false);
    Unfold();
    Rearrange();
    Describe();
}

// The walk shown: the nodes, and after each unfolded repeated call a copy of the subtree its
// first, followed occurrence made, a level deeper as it is.
void CallTreePicture::Unfold() {
    shown_.clear();
    origin_.clear();
    shownAt_.assign(nodes_.size(), 0);
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        shownAt_[i] = shown_.size();
        shown_.push_back(nodes_[i]);
        origin_.emplace_back(i);
        if (!unfolded_[i])
            continue;
        const auto first = std::find_if(nodes_.begin(), nodes_.end(), [&](const auto& node) {
            return node.k == nodes_[i].k && !node.repeated;
        });
        if (first == nodes_.end())
            continue;
        for (auto below = first + 1; below != nodes_.end() && below->depth > first->depth;
             ++below) {
            funktionen::CallTreeNode copy = *below;
            copy.depth = copy.depth - first->depth + nodes_[i].depth;
            shown_.push_back(copy);
            origin_.emplace_back(std::nullopt);
        }
    }
    shownParents_.assign(shown_.size(), std::nullopt);
    std::vector<std::size_t> lastAtDepth;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const std::size_t depth = shown_[i].depth;
        if (depth > 0 && depth <= lastAtDepth.size())
            shownParents_[i] = lastAtDepth[depth - 1];
        lastAtDepth.resize(std::min(depth, lastAtDepth.size()));
        lastAtDepth.push_back(i);
    }
}

bool CallTreePicture::Unfolded(std::size_t node) const {
    return node < unfolded_.size() && unfolded_[node];
}

void CallTreePicture::SetUnfolded(std::size_t node, bool unfolded) {
    if (node >= nodes_.size() || !nodes_[node].repeated || unfolded_[node] == unfolded)
        return;
    unfolded_[node] = unfolded;
    Unfold();
    Rearrange();
    Describe();
}

void CallTreePicture::mousePressEvent(QMouseEvent* event) {
    pressedAt_ = event->globalPosition().toPoint();
    Picture::mousePressEvent(event);
}

// A click, not a drag, on a repeated call unfolds or folds its subtree.
void CallTreePicture::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QPoint moved = event->globalPosition().toPoint() - pressedAt_;
    if (event->button() == Qt::LeftButton && moved.manhattanLength() < 4)
        for (std::size_t i = 0; i < shown_.size(); ++i)
            if (origin_[i] && rects_[i].contains(at))
                SetUnfolded(*origin_[i], !Unfolded(*origin_[i]));
    Picture::mouseReleaseEvent(event);
}

// Enter, or Plus and Minus, unfold and fold the current call's subtree where it is repeated.
void CallTreePicture::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (current_ && nodes_[*current_].repeated &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Plus ||
         key == Qt::Key_Minus)) {
        const bool unfold = key == Qt::Key_Plus    ? true
                            : key == Qt::Key_Minus ? false
                                                   : !Unfolded(*current_);
        SetUnfolded(*current_, unfold);
        return;
    }
    Picture::keyPressEvent(event);
}

void CallTreePicture::SetCurrent(std::optional<std::size_t> node) {
    current_ = node && *node < nodes_.size() ? node : std::nullopt;
    Describe();
    update();
}

void CallTreePicture::Describe() {
    QString text;
    if (current_) {
        const funktionen::CallTreeNode& node = nodes_[*current_];
        text = QStringLiteral("Gezeigter Aufruf ") + Number(*current_ + 1) +
               QStringLiteral(" von ") + Number(nodes_.size()) + QStringLiteral(": ") + Call(node) +
               QStringLiteral(" = ") + Value(node);
        if (parents_[*current_])
            text += QStringLiteral(", aufgerufen von ") + Call(nodes_[*parents_[*current_]]);
        if (node.repeated)
            text +=
                QStringLiteral(", ") + Repeated +
                (Unfolded(*current_)
                     ? QStringLiteral(", sein Teilbaum aufgeklappt (Eingabetaste klappt ihn zu)")
                     : QStringLiteral(" (Eingabetaste klappt seinen Teilbaum auf)"));
        text += QStringLiteral(". ");
    }
    setAccessibleDescription(text + caption_);
}

QRect CallTreePicture::NodeRect(std::size_t node) const {
    return node < shownAt_.size() && shownAt_[node] < rects_.size() ? rects_[shownAt_[node]]
                                                                    : QRect();
}

std::optional<std::size_t> CallTreePicture::Parent(std::size_t node) const {
    return node < parents_.size() ? parents_[node] : std::nullopt;
}

// Leaves take the next slot from the left in call order; a call that made others sits centred
// over its first and last. Children come after their parent, so a walk from the end places
// them before it.
void CallTreePicture::Arrange() {
    const QFontMetrics metrics(font());
    const QFontMetrics small(SmallFont(font()));
    const int line = metrics.height();
    const int pad = line / 4;
    const int margin = line / 2;
    int nodeWidth = metrics.horizontalAdvance(QStringLiteral("Q(00)"));
    for (const funktionen::CallTreeNode& node : shown_)
        nodeWidth = std::max({nodeWidth, metrics.horizontalAdvance(Call(node)),
                              metrics.horizontalAdvance(Value(node))});
    nodeWidth += 2 * pad + 2 * LineWidth(metrics);
    const int nodeHeight = 2 * line + 2 * pad;
    const int slot = std::max(nodeWidth, small.horizontalAdvance(Repeated)) + line / 2;
    const int level = nodeHeight + small.height() + line;

    std::vector<double> x(shown_.size(), -1);
    std::vector<double> first(shown_.size(), -1);
    std::vector<double> last(shown_.size(), -1);
    int leaves = 0;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const bool leaf = i + 1 >= shown_.size() || shown_[i + 1].depth <= shown_[i].depth;
        if (leaf)
            x[i] = leaves++;
    }
    for (std::size_t i = shown_.size(); i-- > 0;) {
        if (x[i] < 0)
            x[i] = first[i] < 0 ? leaves++ : (first[i] + last[i]) / 2;
        if (const auto parent = shownParents_[i]) {
            first[*parent] = x[i];
            if (last[*parent] < 0)
                last[*parent] = x[i];
        }
    }

    rects_.assign(shown_.size(), QRect());
    std::size_t depth = 0;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const int left = margin + static_cast<int>(x[i] * slot) + (slot - nodeWidth) / 2;
        const int top = margin + static_cast<int>(shown_[i].depth) * level;
        rects_[i] = QRect(left, top, nodeWidth, nodeHeight);
        depth = std::max(depth, shown_[i].depth);
    }
    const int treeHeight = shown_.empty() ? 0 : static_cast<int>(depth + 1) * level - line;
    captionRect_ = QRect(margin, margin + treeHeight, metrics.horizontalAdvance(caption_), line);
    SetSize(QSize(2 * margin + std::max(leaves * slot, captionRect_.width()),
                  captionRect_.bottom() + 1 + margin));
}

void CallTreePicture::Paint(QPainter& painter) {
    painter.fillRect(rect(), palette().window());
    const QFontMetrics metrics(font());
    const QFont small = SmallFont(font());
    const int thin = LineWidth(metrics);
    const int line = metrics.height();
    painter.setPen(QPen(palette().color(QPalette::WindowText), thin));
    for (std::size_t i = 0; i < shown_.size(); ++i)
        if (const auto parent = shownParents_[i])
            painter.drawLine(QPoint(rects_[*parent].center().x(), rects_[*parent].bottom()),
                             QPoint(rects_[i].center().x(), rects_[i].top()));
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const funktionen::CallTreeNode& node = shown_[i];
        const QRect& r = rects_[i];
        const bool current = current_ && origin_[i] == current_;
        const QColor fill = palette().color(current         ? QPalette::Highlight
                                            : node.repeated ? QPalette::Mid
                                                            : QPalette::Base);
        painter.fillRect(r, fill);
        DrawFrame(painter, r, current ? 3 * thin : thin, palette().color(QPalette::WindowText));
        painter.setPen(current ? palette().color(QPalette::HighlightedText)
                               : Legible(fill, palette().color(QPalette::Text),
                                         palette().color(QPalette::Base)));
        painter.setFont(font());
        const QRect inner = r.adjusted(0, line / 4, 0, -line / 4);
        painter.drawText(inner, Qt::AlignHCenter | Qt::AlignTop, Call(node));
        painter.drawText(inner, Qt::AlignHCenter | Qt::AlignBottom, Value(node));
        if (node.repeated) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.setFont(small);
            const int height = QFontMetrics(small).height();
            painter.drawText(
                QRect(r.center().x() - 2 * r.width(), r.bottom() + 1, 4 * r.width(), height),
                Qt::AlignHCenter | Qt::AlignTop, Repeated);
        }
    }
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(captionRect_, Qt::AlignLeft | Qt::AlignVCenter, caption_);
}

} // namespace pictures
