#include "platform/qt/TEdit.h"

#include "platform/core/Exceptions.h"
#include "platform/core/FieldLimit.h"
#include "platform/qt/TApplication.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>

#include <exception>
#include <limits>

namespace platform {

namespace {

// A code point has at most two UTF-16 units, so a text of more units than twice the bound is
// refused without a look at it, however many megabytes a paste brings.
void CheckLength(const QString& text) {
    if (static_cast<std::size_t>(text.size()) > 2 * FieldLimit::CodePoints)
        ThrowFieldTooLong();
    CheckFieldText(text.toStdString());
}

// Refuses whatever typing would take beyond the limit; Qt then restores the text as it was.
// The error box follows once Qt has finished with the key, once however often Qt asked.
class LengthValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, [[maybe_unused]] int& position) const override {
        try {
            CheckLength(input);
            return Acceptable;
        } catch (...) {
            if (!reportPending_) {
                reportPending_ = true;
                QMetaObject::invokeMethod(
                    parent(),
                    [this, error = std::current_exception()] {
                        reportPending_ = false;
                        Application->HandleException(error);
                    },
                    Qt::QueuedConnection);
            }
            return Invalid;
        }
    }

private:
    mutable bool reportPending_ = false;
};

} // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // The limit is ours; Qt's own would cut text silently.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new LengthValidator(this));
}

std::string TEdit::Text() const {
    return text().toStdString();
}

void TEdit::SetText(std::string_view text) {
    CheckFieldText(text);
    setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// A paste is checked before Qt sees it: Qt would first insert the whole of it, keeping an
// undo step per UTF-16 unit, and only then ask the validator.
void TEdit::Paste(const QString& text) {
    try {
        QString result = this->text();
        if (hasSelectedText())
            result.replace(selectionStart(), selectedText().size(), text);
        else
            result.insert(cursorPosition(), text);
        CheckLength(result);
    } catch (...) {
        Application->HandleException(std::current_exception());
        return;
    }
    insert(text);
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        Paste(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// The middle button pastes the selection where the system has one, as Qt's line edit does.
void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        Paste(QGuiApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// Qt's own menu, its Paste checked like the key.
void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // Paste is the action Qt connected to its own paste, by the slot's name.
    for (QAction* action : menu->actions()) {
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste())))
            connect(action, &QAction::triggered, this,
                    [this] { Paste(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// A text dropped from elsewhere is checked like a paste; one moved within the field keeps
// its length.
void TEdit::dropEvent(QDropEvent* event) {
    if (event->source() != this && event->mimeData()->hasText()) {
        try {
            CheckLength(text() + event->mimeData()->text());
        } catch (...) {
            event->ignore();
            Application->HandleException(std::current_exception());
            return;
        }
    }
    QLineEdit::dropEvent(event);
}

} // namespace platform
