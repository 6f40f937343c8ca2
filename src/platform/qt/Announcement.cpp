/*
 * Announces through one hidden child widget per window, which the first call creates and later
 * calls find again. Its accessible name carries the text, and the factory gives it its role.
 */
#include "platform/qt/Announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

namespace platform {

namespace {

// A widget of its own type, so that the factory knows it.
class Notification : public QWidget {
public:
    explicit Notification(QWidget& window) : QWidget(&window) {
        setObjectName(QStringLiteral("Announcement"));
        setFocusPolicy(Qt::NoFocus);
        hide();
    }
};

} // namespace

void Announce(QWidget& window, std::string_view text) {
    Notification* notification = nullptr;
    // Notification has no Q_OBJECT, so dynamic_cast tells it from the other children; without a
    // match the pointer ends up null.
    for (QObject* child : window.children())
        if ((notification = dynamic_cast<Notification*>(child)) != nullptr)
            break;
    if (notification == nullptr)
        notification = new Notification(window);
    // The name is set before the event goes out, so a reader that reacts to it finds the new text.
    notification->setAccessibleName(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QAccessibleInterface* AnnouncementFactory(const QString& /*className*/, QObject* object) {
    auto* notification = dynamic_cast<Notification*>(object);
    if (notification == nullptr)
        return nullptr;
    return new QAccessibleWidget(notification, QAccessible::Notification);
}

} // namespace platform
