#pragma once

#include <QList>
#include <QMessageBox>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include <functional>

enum class Answer { Yes, No };
Q_DECLARE_METATYPE(Answer)

// A message box as the user met it.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QMessageBox::StandardButtons standardButtons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bool othersBlocked = false; // every other visible window refused input, still enabled
    QWindow* owner = nullptr;

    QString Line() const { return title + ": " + text; }
};

// The message box the application shows, or null.
QMessageBox* OpenMessageBox();

// Stands in for the user while the code under test waits in its own event loop: meets each
// message box, records it and closes it, and watches the progress window,
// cancelling it if asked. It only records; assertions belong after the call under test, since
// a failing one while a box is open would leave the test hanging.
class ScriptedUser {
public:
    using BoxHandler = std::function<void(QMessageBox&)>;

    // The question answered with `answer`, any other box with OK.
    explicit ScriptedUser(Answer answer, bool cancelProgress = false);
    explicit ScriptedUser(BoxHandler handle, bool cancelProgress = false);

    const QList<SeenBox>& Boxes() const { return boxes_; }
    QStringList BoxLines() const; // "title: text" of each box, in order
    bool ProgressShown() const { return progressShown_; }
    bool MainFormBlockedDuringProgress() const { return mainFormBlocked_; }

private:
    void Serve();

    BoxHandler handle_;
    bool cancelProgress_;
    QTimer timer_;
    QList<SeenBox> boxes_;
    bool progressShown_ = false;
    bool mainFormBlocked_ = false;
};
