#include "platform/qt/ApplicationIcon.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <utility>

static void LoadIconResource() {
    Q_INIT_RESOURCE(rekursion);
}

namespace platform {

namespace {

// A window shown minimized paints nothing until it is restored; its taskbar entry still shows
// the icon.
constexpr auto UnpaintedDelay = std::chrono::seconds(1);

} // namespace

ApplicationIcon::ApplicationIcon() {
    QCoreApplication::instance()->installEventFilter(this);
}

// A window's Show event comes after its creation and before it is mapped. Its first Paint event
// comes with its first frame, which Qt's backing store puts on the display as soon as the
// window's widgets have painted; the icon follows once Qt is back in its event loop.
bool ApplicationIcon::eventFilter(QObject* watched, QEvent* event) {
    if (window_ == nullptr && event->type() == QEvent::Show && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        QCoreApplication::instance()->removeEventFilter(this);
        window_ = static_cast<QWidget*>(watched);
        window_->installEventFilter(this);
        QTimer::singleShot(UnpaintedDelay, this, &ApplicationIcon::Give);
    } else if (watched == window_ && event->type() == QEvent::Paint) {
        window_->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &ApplicationIcon::Give, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void ApplicationIcon::Give() {
    if (std::exchange(given_, true))
        return;
    LoadIconResource();
    // Read as PNG and nothing else: QIcon::addFile, or a reader left to detect the format,
    // would first let every image plugin Qt has look at the file, loading each at start-up.
    // Kept as read (ARGB32), the format X11 takes, instead of converted for drawing and back.
    QIcon icon;
    for (const int size : {16, 32, 48, 256}) {
        QImageReader reader(QStringLiteral(":/MAINICON/%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read(), Qt::NoFormatConversion));
    }
    QApplication::setWindowIcon(icon);
}

} // namespace platform
