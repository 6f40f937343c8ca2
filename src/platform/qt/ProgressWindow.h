#pragma once

#include "platform/qt/ClickGuard.h"

#include <QDialog>

#include <cstdint>

class QProgressBar;
class QPushButton;

namespace platform {

class Progress;

// "Berechnung läuft …" with a bar and "Abbrechen" over the window of a long computation.
// "Abbrechen" and Escape ask the computation to stop and leave the window up until it has
// ended; closing the window asks the same and lets it go at once, since the application's
// quit closes every window first and would be refused otherwise. A click that comes as the
// window appears does not press "Abbrechen" (ClickGuard). It is no child of its owner, so
// that disabling the owner leaves it usable, and it never keeps the application alive.
class ProgressWindow : public QDialog {
    Q_OBJECT

public:
    ProgressWindow(Progress& progress, std::int64_t total, QWidget* owner);

    void reject() override;

protected:
    // Places the window centred over its owner.
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Refresh();

    Progress& progress_;
    std::int64_t total_;
    QWidget* owner_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    ClickGuard guard_;
};

} // namespace platform
