#include "BoxCloser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

#include <utility>

QMessageBox* OpenMessageBox() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box != nullptr && box->isVisible())
            return box;
    return nullptr;
}

BoxCloser::BoxCloser(std::function<void(QMessageBox&)> action) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this, action = std::move(action)] {
        QMessageBox* box = OpenMessageBox();
        if (box == nullptr)
            return;
        timer_.stop();
        seen_.shown = true;
        seen_.text = box->text();
        seen_.title = box->windowTitle();
        seen_.icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            seen_.buttons << button->text();
        seen_.standardButtons = box->standardButtons();
        seen_.defaultButton = box->standardButton(box->defaultButton());
        seen_.othersDisabled = true;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != box && window->isVisible() && window->isEnabled())
                seen_.othersDisabled = false;
        seen_.owner = box->windowHandle()->transientParent();
        action(*box);
    });
    timer_.start();
}
