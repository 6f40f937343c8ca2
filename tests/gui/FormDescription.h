#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

// The design's geometry of a control of Form1 (or of Form1 itself) as its .ui description
// gives it, so the tests check the window against the one place the layout is written down.
QRect DesignGeometry(const QString& name);

// The names of the form's controls of a class ("platform::TButton"), in the description's order.
QStringList DesignControls(const QString& className);
// Every control the description places, the form itself left out.
QStringList DesignPlacedControls();
// The tab order the description gives.
QStringList DesignTabOrder();
