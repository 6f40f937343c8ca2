#pragma once

#include <QObject>

class QEvent;
class QWidget;

namespace platform {

// Ctrl+Plus, Ctrl+Minus, Ctrl+0 and Ctrl+wheel zoom a window, its text and its pictures
// together, which take their sizes from its font: 50 to 400 % of the application's font. The
// percentage is one for every zoomed window and kept in the program's settings across runs.
class Zoom : public QObject {
    Q_OBJECT

public:
    // Zooms `window` from now on, at the percentage kept; it owns what this makes.
    static void Attach(QWidget& window);

    static int Percent();
    // The percentage for every zoomed window, the nearest within 50 to 400; kept.
    static void SetPercent(int percent);
    // The next step up or down from the percentage now: 50, 67, 80, 90, 100, 110, 125, 150, 175,
    // 200, 250, 300, 400.
    static int Step(int percent, bool in);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit Zoom(QWidget& window);
    void Apply();

    QWidget& window_;
};

} // namespace platform
