#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

namespace platform {

// While a box or the progress window is up, the other windows take no input but can still be
// closed: Qt's modality would drop a close request to them, and closing the main window must
// quit. Enables them again when it goes.
class DisabledWindows {
public:
    explicit DisabledWindows(const QWidget* keep);
    ~DisabledWindows();
    DisabledWindows(const DisabledWindows&) = delete;
    DisabledWindows& operator=(const DisabledWindows&) = delete;

private:
    std::vector<QPointer<QWidget>> windows_;
};

} // namespace platform
