#pragma once

#include <QDialog>

#include <cstdint>

class QProgressBar;
class QPushButton;

namespace platform {

class Progress;

// "Berechnung läuft …" with a bar and "Abbrechen" over the window of a long computation.
// Cancelling (the button, Escape, closing it) asks the computation to stop; the window
// stays until the computation has ended. It is no child of its owner, so that disabling the
// owner leaves it usable, and it never keeps the application alive.
class ProgressWindow : public QDialog {
    Q_OBJECT

public:
    ProgressWindow(Progress& progress, std::int64_t total, QWidget* owner);

    // Shows the window centred over its owner.
    void Show();
    void reject() override;

private:
    void Refresh();

    Progress& progress_;
    std::int64_t total_;
    QWidget* owner_;
    QProgressBar* bar_;
    QPushButton* cancel_;
};

} // namespace platform
