/*
 * Refuses input to the windows that were visible when a guard was made, by filtering the events of
 * the whole application for the guard's lifetime. Each guard keeps its own list of windows and
 * enters itself in a shared list, so that Blocks can answer for all guards at once. Text fields
 * need a second way, because a text set by program sends no input event: their old texts are kept
 * and put back on change.
 */
#include "platform/qt/BlockedWindows.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace platform {

namespace {

// The guards in force, innermost last: a box may stand over the progress window.
std::vector<const BlockedWindows*>& Active() {
    static std::vector<const BlockedWindows*> active;
    return active;
}

// What the user or a device sends; painting, closing, focus and leaving still arrive.
bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::ToolTip:
    case QEvent::WhatsThis:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
        return true;
    default:
        return false;
    }
}

} // namespace

// The windows are collected once, so one shown later is not blocked. With a null `keep`, every
// visible top-level window is.
BlockedWindows::BlockedWindows(QWidget* keep) : keep_(keep) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != keep && window->isVisible()) {
            windows_.emplace_back(window);
            for (QLineEdit* field : window->findChildren<QLineEdit*>())
                HoldText(field);
        }
    QCoreApplication::instance()->installEventFilter(this);
    Active().push_back(this);
}

BlockedWindows::~BlockedWindows() {
    // Erased by value, not popped, so guards may end in any order. The list holds plain pointers,
    // so none may stay behind.
    std::erase(Active(), this);
}

bool BlockedWindows::Blocks(const QWidget& widget) {
    return std::ranges::any_of(
        Active(), [&](const BlockedWindows* blocked) { return blocked->Refuses(widget); });
}

bool BlockedWindows::Refuses(const QWidget& widget) const {
    const QWidget* window = widget.window();
    // A window destroyed meanwhile leaves a null QPointer, which matches nothing, as window() is
    // never null.
    return std::ranges::any_of(
        windows_, [window](const QPointer<QWidget>& blocked) { return blocked.data() == window; });
}

// The field's accessible interface sets texts whole, past the keys; the text goes back.
void BlockedWindows::HoldText(QLineEdit* field) {
    fields_.emplace_back(field, field->text());
    // With "12" held and "99" set, setText("12") emits textChanged again; that inner call finds
    // the texts equal and ends the recursion. The guard is the connection's context, so its end
    // releases the fields.
    connect(field, &QLineEdit::textChanged, this, [this, field](const QString& text) {
        for (const auto& [held, before] : fields_)
            if (held == field && text != before)
                field->setText(before);
    });
}

bool BlockedWindows::eventFilter(QObject* watched, QEvent* event) {
    // The widget test must come first, since the cast relies on it.
    if (!watched->isWidgetType() || !IsInput(event->type()) ||
        !Refuses(*static_cast<QWidget*>(watched)))
        return false;
    // Refused here, a shortcut would still fire unless claimed.
    if (event->type() == QEvent::ShortcutOverride)
        event->accept();
    if (event->type() == QEvent::MouseButtonPress && keep_ != nullptr) {
        keep_->raise();
        keep_->activateWindow();
    }
    return true;
}

} // namespace platform
