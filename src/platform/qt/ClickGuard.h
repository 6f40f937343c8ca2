#pragma once

#include <QElapsedTimer>
#include <QObject>

class QWidget;

namespace platform {

// Keeps clicks the user did not mean for a box or the progress window off its buttons: a press
// that comes within the double-click interval after the window was shown is the rest of a
// click on what lay there before (the second click of a double click, a click during a long
// computation where "Abbrechen" appears), so it presses nothing. A click that began before the
// window appeared keeps its press elsewhere and so presses nothing either. Watches the window
// for the guard's lifetime; keys are left alone.
class ClickGuard : public QObject {
public:
    explicit ClickGuard(const QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QWidget& window_;
    QElapsedTimer shown_;
};

} // namespace platform
