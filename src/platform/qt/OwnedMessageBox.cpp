#include "platform/qt/OwnedMessageBox.h"

#include "platform/core/MessageBoxCodes.h"
#include "platform/qt/BlockedWindows.h"
#include "platform/qt/CentreOver.h"
#include "platform/qt/MessageFit.h"

#include <QEventLoop>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QString>

namespace platform {

OwnedMessageBox::OwnedMessageBox(QWidget* owner, const std::string& text,
                                 const std::string& caption, int flags)
    : owner_(owner), text_(text), caption_(caption), flags_(flags), area_(Area(owner)),
      guard_(*this) {
    setModal(false);
    setText(QString::fromStdString(text));
    setWindowTitle(QString::fromStdString(caption));
    setIcon((flags & MB_ICONSTOP) != 0 ? QMessageBox::Critical : QMessageBox::NoIcon);
    if ((flags & MB_YESNO) == MB_YESNO) {
        first_ = addButton(QMessageBox::Yes);
        setEscapeButton(addButton(QMessageBox::No));
    } else {
        first_ = addButton(QMessageBox::Ok);
        setEscapeButton(first_);
    }
    FitMessage(*this, area_);
}

bool OwnedMessageBox::Reusable(const QWidget* owner, const std::string& text,
                               const std::string& caption, int flags) const {
    return !running_ && owner_ == owner && text_ == text && caption_ == caption &&
           flags_ == flags && area_ == Area(owner);
}

int OwnedMessageBox::Run() {
    running_ = true;
    {
        const BlockedWindows blocked(this);
        QEventLoop loop;
        // The application's quit closes the box, which then answers No.
        QObject::connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
        // Also gives the default button the focus again.
        setDefaultButton(first_);
        show();
        activateWindow();
        loop.exec();
    }
    running_ = false;
    switch (standardButton(clickedButton())) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

void OwnedMessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    if (!event->spontaneous()) {
        FitTitle(*this);
        CentreOver(*this, owner_);
    }
}

void OwnedMessageBox::resizeEvent(QResizeEvent* event) {
    QMessageBox::resizeEvent(event);
    if (FitTitle(*this) && isVisible())
        CentreOver(*this, owner_);
}

QRect OwnedMessageBox::Area(const QWidget* owner) const {
    return (owner != nullptr ? owner->screen() : screen())->availableGeometry();
}

} // namespace platform
