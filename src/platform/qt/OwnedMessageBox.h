#pragma once

#include "platform/qt/ClickGuard.h"

#include <QMessageBox>
#include <QPointer>
#include <QRect>

#include <string>

class QPushButton;
class QResizeEvent;
class QShowEvent;
class QWidget;

namespace platform {

// The application's message box: centred over its owner and not modal in Qt's sense, which
// QMessageBox is by default; the other windows refuse input instead (BlockedWindows). A long
// message scrolls (FitMessage), the title is shown whole (FitTitle), and a click as the box appears
// presses nothing (ClickGuard). Shown again for the same message, it starts as a new one does:
// nothing clicked, the focus on the default button.
class OwnedMessageBox : public QMessageBox {
public:
    // The text and caption as given, the stop icon or none, and OK or Yes and No as the flags
    // (MB_OK, MB_YESNO, MB_ICONSTOP) ask; the first button is the default, the last answers
    // Escape.
    OwnedMessageBox(QWidget* owner, const std::string& text, const std::string& caption, int flags);

    bool Running() const { return running_; }

    // Whether this box, not running, is the one these arguments would build.
    bool Reusable(const QWidget* owner, const std::string& text, const std::string& caption,
                  int flags) const;

    // Shows the box and waits until it closes; the answer is the button's code: IDOK, IDYES,
    // IDNO, or IDCANCEL when it closed without a button.
    int Run();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where a long message must fit.
    QRect Area(const QWidget* owner) const;

    QPointer<QWidget> owner_;
    std::string text_;
    std::string caption_;
    int flags_;
    QRect area_;
    QPushButton* first_ = nullptr;
    bool running_ = false;
    ClickGuard guard_;
};

} // namespace platform
