#pragma once

#include <QObject>
#include <QPointer>

class QEvent;
class QWidget;

namespace platform {

// The application's icon (MAINICON, 16 to 256 pixels), read and given to Qt once the first
// window has painted its first frame, or a second after it was shown where it paints none
// (shown minimized). Qt sends a window's icon to X11 twice as it creates the window, from the
// application's icon and again from the widget's, a quarter of a megabyte each time, all before
// the window is mapped; given to a window that exists, it goes once. Given before the first
// frame, reading and sending it (3 ms) delayed that frame. Windows created later get it as they
// are created. Watches the application for that first window, then the window.
class ApplicationIcon : public QObject {
    Q_OBJECT

public:
    ApplicationIcon();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Give();

    QPointer<QWidget> window_;
    bool given_ = false;
};

} // namespace platform
