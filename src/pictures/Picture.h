#pragma once

#include <QSize>
#include <QWidget>

class QEvent;

namespace pictures {

// What every picture of a course does alike: it measures itself from its font and what it
// shows, so that it grows with the font and the screen's scale, and is measured, laid out and
// repainted anew when the font changes. Its size hint is what it measured; its height is fixed.
class Picture : public QWidget {
    Q_OBJECT

public:
    QSize sizeHint() const override { return size_; }

protected:
    explicit Picture(QWidget* parent = nullptr);

    // Measures and places what the picture shows for its font and width; SetSize gives the
    // size it would like.
    virtual void Arrange() = 0;
    void SetSize(QSize size) { size_ = size; }
    // After what it shows changed: arranged, laid out and repainted.
    void Rearrange();

    void changeEvent(QEvent* event) override;

private:
    QSize size_;
};

} // namespace pictures
