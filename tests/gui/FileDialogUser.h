#pragma once

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// Does `act` with the file dialog once it is open: the modal dialog is awaited, not timed.
inline void WhenFileDialogOpens(std::function<void(QFileDialog&)> act) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
    });
    poll->start(10);
}

// Types `path` into the file dialog once it opens and accepts it, as a user does.
inline void WhenFileDialogOpensType(const QString& path) {
    WhenFileDialogOpens([path](QFileDialog& dialog) {
        // selectFile leaves a focused name field as it is.
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(path);
        static_cast<QDialog&>(dialog).accept();
    });
}
