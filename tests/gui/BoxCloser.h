#pragma once

#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QWindow>

#include <functional>

// The message box the application shows, or null.
QMessageBox* OpenMessageBox();

// Waits for the next message box, records what it showed and closes it with the given action.
// Assertions belong after the box has closed: a failing one inside the timer would leave the box
// open and the test hanging.
class BoxCloser {
public:
    struct Seen {
        bool shown = false;
        QString text;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        QMessageBox::StandardButtons standardButtons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        bool othersDisabled = false; // every other visible window, while the box was open
        QWindow* owner = nullptr;
    };

    explicit BoxCloser(std::function<void(QMessageBox&)> action);

    const Seen& seen() const { return seen_; }

private:
    QTimer timer_;
    Seen seen_;
};
