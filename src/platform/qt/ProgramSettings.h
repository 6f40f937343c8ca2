#pragma once

#include <QSettings>
#include <QString>

// Where the windows keep what the user chose across runs: the program's settings file,
// ~/.config/Rekursion/Rekursion.conf.
inline QSettings ProgramSettings() {
    return QSettings(QStringLiteral("Rekursion"), QStringLiteral("Rekursion"));
}
