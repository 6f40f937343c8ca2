#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>

class QEvent;
class QPainter;

namespace pictures {

// What every picture of a course does alike: it measures itself from its font and what it
// shows, so that it grows with the font and the screen's scale, and is measured, laid out and
// repainted anew when the font changes. Its size hint is what it measured; its height is fixed.
// It takes the focus by Tab and by click, so that a screen reader reads its description, and
// shows that it has the focus by a frame in the palette's highlight.
class Picture : public QWidget {
    Q_OBJECT

public:
    QSize sizeHint() const override { return size_; }

    // Paints the picture onto `painter` at `at`, as it shows, without the focus frame: for
    // export.
    void Render(QPainter& painter, QPoint at) const;

protected:
    explicit Picture(QWidget* parent = nullptr);

    // Measures and places what the picture shows for its font and width; SetSize gives the
    // size it would like.
    virtual void Arrange() = 0;
    // Draws what the picture shows.
    virtual void Paint(QPainter& painter) = 0;
    void SetSize(QSize size) { size_ = size; }
    // After what it shows changed: arranged, laid out and repainted.
    void Rearrange();

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QSize size_;
    // Rendering for export: no focus frame. Render changes nothing else.
    mutable bool plain_ = false;
};

} // namespace pictures
