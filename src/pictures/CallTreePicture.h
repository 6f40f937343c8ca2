#pragma once

#include "funktionen/CourseSteps.h"
#include "pictures/Picture.h"

#include <QRect>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace pictures {

// "Aufrufbaum": the calls of Hofstadter Q's plain recursion as a tree, the first call at the top
// and each call below the one that made it; a repeated call shaded and labelled "wiederholt",
// the current one highlighted, and under it "13 von 25 Aufrufen gezeigt; wiederholte nicht
// weiter verfolgt; mit Tabelle: M". Its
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

protected:
    void Paint(QPainter& painter) override;

private:
    void Arrange() override;
    void Describe();

    std::vector<funktionen::CallTreeNode> nodes_;
    std::vector<std::optional<std::size_t>> parents_;
    std::vector<QRect> rects_;
    std::optional<std::size_t> current_;
    QString caption_;
    QRect captionRect_;
};

} // namespace pictures
