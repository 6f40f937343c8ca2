#include "platform/qt/TForm.h"

#include "platform/qt/CentreOver.h"
#include "platform/qt/ForeignDestroyWatch.h"
#include "platform/qt/TApplication.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Text smaller than 18 points needs this ratio to its background (WCAG 2, level AA).
constexpr double MinimumTextContrast = 4.5;

double RelativeLuminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

int PlaceOnAxis(int position, int size, int start, int length) {
    return std::max(start, std::min(position, start + length - size));
}

} // namespace

double ContrastRatio(const QColor& first, const QColor& second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QPoint PlaceWithin(const QRect& bounds, const QRect& area) {
    return {PlaceOnAxis(bounds.x(), bounds.width(), area.x(), area.width()),
            PlaceOnAxis(bounds.y(), bounds.height(), area.y(), area.height())};
}

QAccessibleInterface* TForm::AccessibleFactory(const QString& /*className*/, QObject* object) {
    auto* form = qobject_cast<TForm*>(object);
    if (form == nullptr || !form->isWindow())
        return nullptr;
    return new QAccessibleWidget(form, QAccessible::Window);
}

TForm::TForm(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    // A top-level widget hears of a new application palette only through the application.
    QCoreApplication::instance()->installEventFilter(this);
    // Its X window is gone: Qt would show nothing for it again. Hidden and without a native
    // window, it makes a new one when it shows next. The main window's end the program instead.
    destroyWatch_ = std::make_unique<ForeignDestroyWatch>(this, [this] {
        if (Application != nullptr && Application->MainForm() == this)
            return;
        hide();
        destroy(true, true);
    });
}

TForm::~TForm() = default;

void TForm::setVisible(bool visible) {
    if (visible && destroyWatch_)
        destroyWatch_->HandlePending();
    QWidget::setVisible(visible);
}

void TForm::setBounds(const QRect& bounds) {
    bounds_ = bounds;
    frame_ = QMargins();
    QScreen* screen = QGuiApplication::screenAt(bounds.topLeft());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    move(screen != nullptr ? PlaceWithin(bounds, screen->availableGeometry()) : bounds.topLeft());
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
        // Moving and resizing it sends these events again.
        if (keptWhole_ && !keepingWhole_) {
            const QScopedValueRollback keeping(keepingWhole_, true);
            KeepWhole(*this);
        }
        break;
    default:
        break;
    }
    return handled;
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() &&
        event->type() == QEvent::ApplicationPaletteChange)
        ApplyColor();
    return QWidget::eventFilter(watched, event);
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

// A theme may pair a light tool-tip background with light window text; the tool-tip text
// colours belong to that background, the disabled one included.
void TForm::ApplyColor() {
    QPalette colours = palette();
    const QPalette system = QPalette();
    const QColor background =
        system.color(color_ == clInfoBk ? QPalette::ToolTipBase : QPalette::Window);
    colours.setColor(QPalette::Window, background);
    const bool readable = color_ != clInfoBk || ContrastRatio(system.color(QPalette::WindowText),
                                                              background) >= MinimumTextContrast;
    const QPalette::ColorRole text = readable ? QPalette::WindowText : QPalette::ToolTipText;
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setColor(group, QPalette::WindowText, system.color(group, text));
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
