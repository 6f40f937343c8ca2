#pragma once

#include <QMargins>
#include <QRect>
#include <QString>
#include <QWidget>

namespace platform {

// A top-level window built from a form description. Bounds is the outer rectangle: the
// frame is placed at its position and, once a window manager reports the frame's margins,
// the client is sized so that frame and client together take its size. Sizes are at 96 dpi;
// Qt's high-DPI support scales them by the screen's resolution.
class TForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QRect Bounds READ Bounds WRITE setBounds)
    Q_PROPERTY(TColor Color READ Color WRITE setColor)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(int FontPixelSize READ FontPixelSize WRITE setFontPixelSize)

public:
    // clBtnFace is the platform's usual window colour, clInfoBk the tool-tip background.
    enum TColor { clBtnFace, clInfoBk };
    Q_ENUM(TColor)

    explicit TForm(QWidget* parent = nullptr);

    QRect Bounds() const { return bounds_; }
    void setBounds(const QRect& bounds);
    TColor Color() const { return color_; }
    void setColor(TColor color);
    QString FontName() const { return fontName_; }
    void setFontName(const QString& name);
    int FontPixelSize() const { return fontPixelSize_; }
    void setFontPixelSize(int pixels);

protected:
    bool event(QEvent* event) override;

private:
    void FitFrame();
    void ApplyColor();
    void ApplyFont();

    QRect bounds_;
    QMargins frame_;
    TColor color_ = clBtnFace;
    QString fontName_;
    int fontPixelSize_ = 0;
};

} // namespace platform
