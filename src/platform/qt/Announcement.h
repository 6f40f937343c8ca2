#pragma once

#include <string_view>

class QAccessibleInterface;
class QObject;
class QString;
class QWidget;

namespace platform {

// Tells a screen reader of a change outside the focus, politely: the text goes to a hidden
// notification object of `window`, which is then reported as appearing, the event Orca reads
// out without moving the focus. The object is no tab stop and never drawn.
void Announce(QWidget& window, std::string_view text);

// Screen readers see the notification object with the notification role; the application
// installs this with QAccessible::installFactory.
QAccessibleInterface* AnnouncementFactory(const QString& className, QObject* object);

} // namespace platform
