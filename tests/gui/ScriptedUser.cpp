#include "ScriptedUser.h"

#include "platform/qt/BlockedWindows.h"
#include "platform/qt/TApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

#include <utility>

namespace {

void AnswerOrConfirm(QMessageBox& box, Answer answer) {
    QAbstractButton* button = box.button(QMessageBox::Ok);
    if (button == nullptr)
        button = box.button(answer == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    button->click();
}

// Refuses input, yet is not disabled, which would grey it out.
bool IsBlocked(const QWidget& window) {
    return platform::BlockedWindows::Blocks(window) && window.isEnabled();
}

} // namespace

QMessageBox* OpenMessageBox() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box != nullptr && box->isVisible())
            return box;
    return nullptr;
}

ScriptedUser::ScriptedUser(Answer answer, bool cancelProgress)
    : ScriptedUser([answer](QMessageBox& box) { AnswerOrConfirm(box, answer); }, cancelProgress) {}

ScriptedUser::ScriptedUser(BoxHandler handle, bool cancelProgress)
    : handle_(std::move(handle)), cancelProgress_(cancelProgress) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Serve(); });
    timer_.start();
}

QStringList ScriptedUser::BoxLines() const {
    QStringList lines;
    for (const SeenBox& box : boxes_)
        lines << box.Line();
    return lines;
}

void ScriptedUser::Serve() {
    if (QMessageBox* box = OpenMessageBox()) {
        SeenBox seen;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text();
        seen.standardButtons = box->standardButtons();
        seen.defaultButton = box->standardButton(box->defaultButton());
        seen.othersBlocked = true;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != box && window->isVisible() && !IsBlocked(*window))
                seen.othersBlocked = false;
        seen.owner = box->windowHandle()->transientParent();
        boxes_ << seen;
        handle_(*box);
        return;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() != "ProgressWindow" || !window->isVisible())
            continue;
        progressShown_ = true;
        mainFormBlocked_ = IsBlocked(*platform::Application->MainForm());
        if (cancelProgress_)
            window->findChild<QPushButton*>()->click();
    }
}
