#include "platform/qt/TEdit.h"

#include "platform/core/Exceptions.h"
#include "platform/core/FieldLimit.h"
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

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>

namespace platform {

namespace {

// A code point has at most two UTF-16 units, so a text of more units than twice the bound is
// refused without a look at it, however many megabytes a paste brings.
std::optional<FieldRefusal> UnitsRefusal(qsizetype units) {
    if (static_cast<std::size_t>(units) > 2 * FieldLimit::CodePoints)
        return FieldRefusal{FieldBound::CodePoints};
    return std::nullopt;
}

std::optional<FieldRefusal> Refusal(const QString& text) {
    if (std::optional<FieldRefusal> refusal = UnitsRefusal(text.size()))
        return refusal;
    return FieldTextRefusal(text.toStdString());
}

// One box for the limit at a time, however many refusals arrive while it is up or on its way:
// a screen reader may send edit after edit, to any field. The refusal's error goes to the
// application's error display unthrown.
class LimitReport {
public:
    static void Show(const FieldRefusal& refusal) {
        if (busy_)
            return;
        busy_ = true;
        Application->HandleException(std::make_exception_ptr(refusal.Error()));
        busy_ = false;
    }
    // Once Qt has finished with the change at hand.
    static void ShowLater(const FieldRefusal& refusal) {
        if (busy_)
            return;
        busy_ = true;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [error = std::make_exception_ptr(refusal.Error())] {
                Application->HandleException(error);
                busy_ = false;
            },
            Qt::QueuedConnection);
    }

private:
    static inline bool busy_ = false;
};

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

// Refuses whatever would take the field beyond the limit, before Qt lays the text out. Where
// Qt can undo the change (typing, its own inserts) it does; a text set whole, as a screen
// reader's edits arrive, leaves it nothing to undo, so the field gets back the text it held.
class LengthValidator : public QValidator {
public:
    explicit LengthValidator(QLineEdit* field) : QValidator(field), field_(field) {
        connect(field, &QLineEdit::textChanged, this,
                [this](const QString& text) { held_ = text; });
    }

    State validate(QString& input, int& position) const override {
        if (passChecked_)
            return Acceptable;
        const std::optional<FieldRefusal> refusal = Refusal(input);
        if (!refusal)
            return Acceptable;
        LimitReport::ShowLater(*refusal);
        if (field_->isUndoAvailable())
            return Invalid;
        input = held_;
        position = std::min(position, static_cast<int>(held_.size()));
        return Acceptable;
    }

    // Lets the next text through unchecked, until Passed: one that SetText has checked, which
    // Qt's setText hands here too; a second check would segment it again.
    void PassChecked() { passChecked_ = true; }
    void Passed() { passChecked_ = false; }

private:
    QLineEdit* field_;
    QString held_;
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
    if (const std::optional<FieldRefusal> refusal = FieldTextRefusal(text))
        throw refusal->Error();
    SetCheckedText(text);
}

void TEdit::SetText(const platform::Text& text) {
    if (const std::optional<FieldRefusal> refusal = FieldTextRefusal(text))
        throw refusal->Error();
    SetCheckedText(text.utf8());
}

void TEdit::SetCheckedText(std::string_view text) {
    const QString qtText = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    validator_->PassChecked();
    setText(qtText);
    validator_->Passed();
}

// A paste is checked before Qt sees it: Qt would first insert the whole of it, keeping an
// undo step per UTF-16 unit, and only then ask the validator. The result is built only when
// its length may fit, so a paste of megabytes costs no copy of them.
void TEdit::Paste(const QString& text) {
    const qsizetype replaced = hasSelectedText() ? selectedText().size() : 0;
    std::optional<FieldRefusal> refusal =
        UnitsRefusal(this->text().size() - replaced + text.size());
    if (!refusal) {
        QString result = this->text();
        if (hasSelectedText())
            result.replace(selectionStart(), replaced, text);
        else
            result.insert(cursorPosition(), text);
        refusal = Refusal(result);
    }
    if (refusal) {
        LimitReport::Show(*refusal);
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
        const QString dropped = event->mimeData()->text();
        std::optional<FieldRefusal> refusal = UnitsRefusal(text().size() + dropped.size());
        if (!refusal)
            refusal = Refusal(text() + dropped);
        if (refusal) {
            event->ignore();
            LimitReport::Show(*refusal);
            return;
        }
    }
    QLineEdit::dropEvent(event);
}

} // namespace platform
