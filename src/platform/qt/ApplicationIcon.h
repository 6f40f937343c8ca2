#pragma once

#include <QObject>

class QEvent;

namespace platform {

// The application's icon (MAINICON, 16 to 256 pixels), read and given to Qt once the first
// window has been shown, before the events that follow its showing are handled. Qt sends a
// window's icon to X11 twice as it creates the window, from the application's icon and again
// from the widget's, a quarter of a megabyte each time, all before the window is mapped; given
// to a window that exists, it goes once. Windows created later get it as they are created.
// Watches the application for that first window.
class ApplicationIcon : public QObject {
    Q_OBJECT

public:
    ApplicationIcon();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Give();
};

} // namespace platform
