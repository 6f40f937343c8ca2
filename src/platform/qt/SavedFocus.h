#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

// Saves the widget that has the focus and gives the focus back to it when it goes, if the
// widget still exists. A box that took the activation gives that back too; a computation does
// not, since the user may have gone to another program meanwhile.
class SavedFocus {
public:
    enum Activation { KeepActivation, ActivateAgain };

    explicit SavedFocus(Activation activation);
    ~SavedFocus();
    SavedFocus(const SavedFocus&) = delete;
    SavedFocus& operator=(const SavedFocus&) = delete;

private:
    QPointer<QWidget> focus_;
    Activation activation_;
};

} // namespace platform
