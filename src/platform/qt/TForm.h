#pragma once

#include <QColor>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>

class QAccessibleInterface;

namespace platform {

class ForeignDestroyWatch;

// The contrast ratio of two colours as the accessibility guidelines (WCAG 2) count it: from 1
// for equal luminance to 21 for black on white, in either order.
double ContrastRatio(const QColor& first, const QColor& second);

// Where a window with the given outer rectangle opens within a screen's available area: where
// it is if it fits, else moved the least needed to lie wholly within; a window larger than
// the area keeps its top left corner in it.
QPoint PlaceWithin(const QRect& bounds, const QRect& area);

// A top-level window built from a form description. Bounds is the outer rectangle: the
// frame is placed at its position, moved into the screen's available area where it does not
// fit, and, once a window manager reports the frame's margins, the client is sized so that
// frame and client together take its size. Sizes are at 96 dpi; Qt's high-DPI support
// scales them by the screen's resolution. Text on the window's colour takes the window-text
// colour where it reads well there, else the text colour that belongs to that background.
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

    // A form whose X window another client destroys (ForeignDestroyWatch) is hidden and gets a
    // new one the next time it shows.
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    // A form kept whole stays within its screen's available area, frame included, whenever it
    // shows, moves or is resized (KeepWhole); the main form is placed by its design instead.
    void SetKeptWhole(bool kept) { keptWhole_ = kept; }

    // Showing first handles a destroy notice still waiting: a click queued behind it may show
    // the form before the notice's own turn, and Qt would show nothing for the lost window.
    void setVisible(bool visible) override;

    QRect Bounds() const { return bounds_; }
    void setBounds(const QRect& bounds);
    TColor Color() const { return color_; }
    void setColor(TColor color);
    QString FontName() const { return fontName_; }
    void setFontName(const QString& name);
    int FontPixelSize() const { return fontPixelSize_; }
    void setFontPixelSize(int pixels);

    // Screen readers see a top-level form as a frame rather than a plain filler; the
    // application installs this with QAccessible::installFactory.
    static QAccessibleInterface* AccessibleFactory(const QString& className, QObject* object);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitFrame();
    void ApplyColor();
    void ApplyFont();

    std::unique_ptr<ForeignDestroyWatch> destroyWatch_;
    bool keptWhole_ = false;
    bool keepingWhole_ = false;
    QRect bounds_;
    QMargins frame_;
    TColor color_ = clBtnFace;
    QString fontName_;
    int fontPixelSize_ = 0;
};

} // namespace platform
