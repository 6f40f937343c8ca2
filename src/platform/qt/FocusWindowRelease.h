#pragma once

#include <QObject>

class QEvent;

namespace platform {

// Qt activates a window by connecting its focusObjectChanged signal to the application, and
// undoes that when another window is activated. A window whose native window is destroyed while
// it has the focus (QDialog::done and QWidget::close do so since Qt 6.3) is forgotten as the
// focus window with the connection left in place, so a window kept and shown again (the
// application's box, the "Ablauf" and "Wachstum" windows) would collect one with each showing.
// Installed on the application, this undoes the connection as the native window goes.
class FocusWindowRelease : public QObject {
    Q_OBJECT

public:
    explicit FocusWindowRelease(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether this Qt has the slot it connects to; a later one may do it otherwise.
    bool connects_ = false;
};

} // namespace platform
