#pragma once

#include "funktionen/CourseSteps.h"
#include "pictures/Picture.h"

#include <QPoint>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace pictures {

// "Aufrufbaum": the calls of Hofstadter Q's plain recursion as a tree, the first call at the top
// and each call below the one that made it; a repeated call shaded and labelled "wiederholt",
// the current one highlighted, and under it "13 von 25 Aufrufen gezeigt; wiederholte nicht
// weiter verfolgt; mit Tabelle: M". A click on a repeated call, or Enter (Plus, Minus) with it
// current, unfolds the subtree its first occurrence made below it, and folds it again. Its
// accessible description says which call is current and the caption.
class CallTreePicture : public Picture {
    Q_OBJECT

public:
    explicit CallTreePicture(QWidget* parent = nullptr);

    // Shows `nodes`, a walk in call order: each node's parent is the last earlier node one
    // level up. `treeCalls` and `tableCalls` are the caption's counts. No node is current.
    void Show(std::vector<funktionen::CallTreeNode> nodes, std::int64_t treeCalls,
              std::int64_t tableCalls);
    // Highlights node `node`; none, or a node beyond the last, highlights nothing.
    void SetCurrent(std::optional<std::size_t> node);
    std::optional<std::size_t> Current() const { return current_; }

    // Where node `node` is drawn; empty beyond the nodes.
    QRect NodeRect(std::size_t node) const;
    // The node that made call `node`; none for a first call.
    std::optional<std::size_t> Parent(std::size_t node) const;

    // Whether repeated call `node` shows its subtree; unfolding or folding one that is not
    // repeated changes nothing.
    bool Unfolded(std::size_t node) const;
    void SetUnfolded(std::size_t node, bool unfolded);

protected:
    void Paint(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Arrange() override;
    void Describe();
    void Unfold();

    std::vector<funktionen::CallTreeNode> nodes_;
    std::vector<std::optional<std::size_t>> parents_;
    std::vector<bool> unfolded_;
    // The nodes drawn: the walk with the unfolded subtrees' copies; for each the node it is,
    // none for a copy, and where each node is among them.
    std::vector<funktionen::CallTreeNode> shown_;
    std::vector<std::optional<std::size_t>> origin_;
    std::vector<std::size_t> shownAt_;
    std::vector<std::optional<std::size_t>> shownParents_;
    std::vector<QRect> rects_; // of the nodes drawn
    QPoint pressedAt_;         // on the screen
    std::optional<std::size_t> current_;
    QString caption_;
    QRect captionRect_;
};

} // namespace pictures
