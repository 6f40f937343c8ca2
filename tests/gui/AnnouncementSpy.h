#pragma once

#include <QAccessible>
#include <QString>
#include <QStringList>

// What the windows tell a screen reader while it lives. Heard: the text of each notification
// object reported as appearing, what a screen reader says outside the focus. Moved: each
// focus and selection event, which a screen reader takes as the focus moving to the object
// (or, for a selection, to its selected child that reports the focus).
class AnnouncementSpy {
public:
    AnnouncementSpy() : previous_(QAccessible::installUpdateHandler(&Hear)) {
        Heard().clear();
        Moved().clear();
    }
    ~AnnouncementSpy() { QAccessible::installUpdateHandler(previous_); }
    AnnouncementSpy(const AnnouncementSpy&) = delete;
    AnnouncementSpy& operator=(const AnnouncementSpy&) = delete;

    static QStringList& Heard() {
        static QStringList heard;
        return heard;
    }
    static QStringList& Moved() {
        static QStringList moved;
        return moved;
    }

private:
    static void Hear(QAccessibleEvent* event) {
        QAccessibleInterface* object = event->accessibleInterface();
        if (object == nullptr)
            return;
        switch (event->type()) {
        case QAccessible::Focus:
        case QAccessible::Selection:
        case QAccessible::SelectionAdd:
        case QAccessible::SelectionWithin:
            Moved() << object->text(QAccessible::Name);
            return;
        case QAccessible::ObjectShow:
            break;
        default:
            return;
        }
        if (object->role() != QAccessible::Notification)
            return;
        // Screen readers reach it by the keyboard never, and it takes no room.
        if (object->state().focusable || object->rect().width() * object->rect().height() != 0)
            Heard() << "not hidden: " + object->text(QAccessible::Name);
        else
            Heard() << object->text(QAccessible::Name);
    }

    QAccessible::UpdateHandler previous_;
};
