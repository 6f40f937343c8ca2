#pragma once

#include <QSettings>
#include <QString>

namespace platform {

// Where the program keeps what the user chose across runs: its settings file,
// ~/.config/Rekursion/Rekursion.conf, the same whatever the executable is called and whether or
// not the application object exists yet.
inline QSettings ProgramSettings() {
    return QSettings(QStringLiteral("Rekursion"), QStringLiteral("Rekursion"));
}

} // namespace platform
