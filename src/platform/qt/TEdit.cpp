#include "platform/qt/TEdit.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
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

const std::string TooLongMessage =
    "Der Text ist zu lang: höchstens " + std::to_string(TEdit::CharacterLimit) + " Zeichen";

void CheckLength(std::string_view utf8) {
    if (CharacterCount(utf8) > TEdit::CharacterLimit)
        throw ERangeError(TooLongMessage);
}

// Each character has at least one UTF-16 unit, so most texts need no counting. A long one is
// counted in a prefix first: a prefix has no more characters than the whole, as only its last
// one may be cut short, and a prefix of emoji beyond the limit spares segmenting millions more.
void CheckLength(const QString& text) {
    constexpr auto Limit = static_cast<qsizetype>(TEdit::CharacterLimit);
    if (text.size() <= Limit)
        return;
    constexpr qsizetype Prefix = 4 * (Limit + 1);
    if (text.size() > Prefix) {
        const QByteArray prefix = QStringView(text).left(Prefix).toUtf8();
        CheckLength(std::string_view(prefix.constData(), static_cast<std::size_t>(prefix.size())));
    }
    CheckLength(text.toStdString());
}

// The action Qt connected to its own paste. Newer Qt names it and connects it by a function
// pointer; Qt 6.4 leaves it unnamed and connects it by the slot's name, which only a
// disconnect by that name finds.
QAction* QtPasteAction(QMenu& menu, QLineEdit& field) {
    if (auto* named =
            menu.findChild<QAction*>(QStringLiteral("edit-paste"), Qt::FindDirectChildrenOnly))
        return named;
    for (QAction* action : menu.actions())
        if (QObject::disconnect(action, SIGNAL(triggered()), &field, SLOT(paste())))
            return action;
    return nullptr;
}

} // namespace

// Refuses whatever typing would take beyond the limit; Qt then restores the text as it was.
// The error box follows once Qt has finished with the key, once however often Qt asked.
class LengthValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, [[maybe_unused]] int& position) const override {
        if (passChecked_)
            return Acceptable;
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

    // Lets the next text through unchecked, until Passed: one that SetText has checked, which
    // Qt's setText hands here too; a second check would segment it again.
    void PassChecked() { passChecked_ = true; }
    void Passed() { passChecked_ = false; }

private:
    mutable bool reportPending_ = false;
    bool passChecked_ = false;
};

TEdit::TEdit(QWidget* parent) : QLineEdit(parent), validator_(new LengthValidator(this)) {
    // The limit is ours; Qt's own would cut text silently.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(validator_);
}

std::string TEdit::Text() const {
    return text().toStdString();
}

void TEdit::SetText(std::string_view text) {
    CheckLength(text);
    SetCheckedText(text);
}

// A Text's characters are never fewer than its bytes segmented afresh, as the field holds them:
// joined texts may form one character where they meet. So only a count beyond the limit needs
// the bytes segmented.
void TEdit::SetText(const platform::Text& text) {
    if (text.size() > CharacterLimit)
        CheckLength(text.utf8());
    SetCheckedText(text.utf8());
}

void TEdit::SetCheckedText(std::string_view text) {
    const QString qtText = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    validator_->PassChecked();
    setText(qtText);
    validator_->Passed();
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
    if (QAction* paste = QtPasteAction(*menu, *this)) {
        // Whatever way Qt connected it to the field, only ours is left.
        paste->disconnect(this);
        connect(paste, &QAction::triggered, this,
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
