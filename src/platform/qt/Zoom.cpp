#include "platform/qt/Zoom.h"

#include "platform/qt/ProgramSettings.h"

#include <QApplication>
#include <QKeySequence>
#include <QPointer>
#include <QSettings>
#include <QShortcut>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <array>
#include <vector>

namespace platform {

namespace {

constexpr std::array Steps{50, 67, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400};
const QString Key = QStringLiteral("Ansicht/Zoom");

std::vector<QPointer<Zoom>>& Zooms() {
    static std::vector<QPointer<Zoom>> zooms;
    return zooms;
}

} // namespace

Zoom::Zoom(QWidget& window) : QObject(&window), window_(window) {
    const auto bind = [this](const QKeySequence& keys, auto change) {
        auto* shortcut = new QShortcut(keys, &window_);
        connect(shortcut, &QShortcut::activated, this, change);
    };
    const auto in = [] { SetPercent(Step(Percent(), true)); };
    const auto out = [] { SetPercent(Step(Percent(), false)); };
    bind(QKeySequence::ZoomIn, in);
    // Ctrl with the "=" that carries the "+" on many keyboards.
    bind(QKeySequence(Qt::CTRL | Qt::Key_Equal), in);
    bind(QKeySequence::ZoomOut, out);
    bind(QKeySequence(Qt::CTRL | Qt::Key_0), [] { SetPercent(100); });
    qApp->installEventFilter(this);
}

void Zoom::Attach(QWidget& window) {
    auto* zoom = new Zoom(window);
    Zooms().emplace_back(zoom);
    zoom->Apply();
}

int Zoom::Percent() {
    return std::clamp(ProgramSettings().value(Key, 100).toInt(), Steps.front(), Steps.back());
}

void Zoom::SetPercent(int percent) {
    ProgramSettings().setValue(Key, std::clamp(percent, Steps.front(), Steps.back()));
    for (const QPointer<Zoom>& zoom : Zooms())
        if (zoom != nullptr)
            zoom->Apply();
}

int Zoom::Step(int percent, bool in) {
    if (in) {
        const auto* next = std::upper_bound(Steps.begin(), Steps.end(), percent);
        return next == Steps.end() ? Steps.back() : *next;
    }
    const auto* below = std::lower_bound(Steps.begin(), Steps.end(), percent);
    return below == Steps.begin() ? Steps.front() : *(below - 1);
}

void Zoom::Apply() {
    QFont font = QApplication::font();
    const qreal scale = Percent() / 100.0;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else
        font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * scale)));
    window_.setFont(font);
}

// Ctrl+wheel anywhere in the window zooms it, instead of scrolling what is under the mouse.
bool Zoom::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &window_) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const int turn = wheel->angleDelta().y();
        if ((wheel->modifiers() & Qt::ControlModifier) != 0 && turn != 0) {
            SetPercent(Step(Percent(), turn > 0));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
