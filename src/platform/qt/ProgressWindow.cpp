#include "platform/qt/ProgressWindow.h"

#include "platform/core/Progress.h"
#include "platform/qt/CentreOver.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

namespace {
constexpr int RefreshMilliseconds = 50;
constexpr int BarSteps = 1000;
} // namespace

ProgressWindow::ProgressWindow(Progress& progress, std::int64_t total, QWidget* owner)
    : progress_(progress), total_(total), owner_(owner), bar_(new QProgressBar(this)),
      cancel_(new QPushButton(QStringLiteral("Abbrechen"), this)), guard_(*this) {
    setWindowTitle(QCoreApplication::applicationName());
    setObjectName(QStringLiteral("ProgressWindow"));
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Berechnung läuft …"), this);
    layout->addWidget(label);
    layout->addWidget(bar_);
    // Screen readers announce the bar by its label.
    bar_->setAccessibleName(label->text());
    layout->addWidget(cancel_, 0, Qt::AlignRight);
    // An unknown amount of work shows a busy bar.
    bar_->setRange(0, total_ > 0 ? BarSteps : 0);
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, &ProgressWindow::reject);

    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &ProgressWindow::Refresh);
    timer->start(RefreshMilliseconds);
    Refresh();
}

void ProgressWindow::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        adjustSize();
        CentreOver(*this, owner_);
    }
    QDialog::showEvent(event);
}

void ProgressWindow::reject() {
    progress_.Cancel();
    cancel_->setEnabled(false);
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
    progress_.Cancel();
    QWidget::closeEvent(event);
}

void ProgressWindow::Refresh() {
    if (total_ <= 0)
        return;
    const std::int64_t done = std::clamp<std::int64_t>(progress_.Done(), 0, total_);
    bar_->setValue(static_cast<int>(done * BarSteps / total_));
}

} // namespace platform
