#pragma once

#include <QLabel>

namespace platform {

// A label that keeps its Left/Top and sizes itself to its text: the advance of the text by
// the height of its font. It paints nothing behind the text, so it shows its window's colour.
class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent = nullptr);

    // Hides QLabel::setText so that the form description's text sizes the label too.
    void setText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void FitToText();
};

} // namespace platform
