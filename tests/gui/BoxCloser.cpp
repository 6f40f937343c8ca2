#include "BoxCloser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

#include <utility>

BoxCloser::BoxCloser(std::function<void(QMessageBox&)> action) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this, action = std::move(action)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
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
        seen_.modality = box->windowModality();
        seen_.parent = box->parentWidget();
        action(*box);
    });
    timer_.start();
}
