#include "platform/qt/TForm.h"

#include <QEvent>
#include <QFont>
#include <QPalette>
#include <QWindow>

namespace platform {

TForm::TForm(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
}

void TForm::setBounds(const QRect& bounds) {
    bounds_ = bounds;
    frame_ = QMargins();
    move(bounds.topLeft());
    resize(bounds.size());
    FitFrame();
}

void TForm::setColor(TColor color) {
    color_ = color;
    ApplyColor();
}

void TForm::setFontName(const QString& name) {
    fontName_ = name;
    ApplyFont();
}

void TForm::setFontPixelSize(int pixels) {
    fontPixelSize_ = pixels;
    ApplyFont();
}

bool TForm::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        FitFrame();
        break;
    case QEvent::ApplicationPaletteChange:
        ApplyColor();
        break;
    default:
        break;
    }
    return handled;
}

// move() places the frame but resize() sizes the client, so the client shrinks by the
// frame's margins, once for each set of margins the window manager reports.
void TForm::FitFrame() {
    if (!bounds_.isValid() || windowHandle() == nullptr)
        return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame == frame_)
        return;
    frame_ = frame;
    resize(bounds_.width() - frame.left() - frame.right(),
           bounds_.height() - frame.top() - frame.bottom());
}

void TForm::ApplyColor() {
    QPalette colours = palette();
    const QPalette system = QPalette();
    colours.setColor(QPalette::Window, color_ == clInfoBk ? system.color(QPalette::ToolTipBase)
                                                          : system.color(QPalette::Window));
    setPalette(colours);
}

// The family falls back to the nearest sans font where it is missing.
void TForm::ApplyFont() {
    QFont chosen = font();
    if (!fontName_.isEmpty())
        chosen.setFamilies({fontName_});
    chosen.setStyleHint(QFont::SansSerif);
    if (fontPixelSize_ > 0)
        chosen.setPixelSize(fontPixelSize_);
    setFont(chosen);
}

} // namespace platform
