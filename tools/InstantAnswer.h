#pragma once

#include <QEvent>
#include <QMessageBox>
#include <QMetaObject>
#include <QObject>
#include <QPushButton>

// Answers every message box with Yes, its default, as soon as it is shown: for the tools that
// click through the program as a user would, installed on the application.
class InstantAnswer : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                QMetaObject::invokeMethod(
                    box, [box] { box->button(QMessageBox::Yes)->click(); }, Qt::QueuedConnection);
        return false;
    }
};
