#pragma once

#include <QRect>
#include <QString>

// The design's geometry of a control of Form1 (or of Form1 itself) as its .ui description
// gives it, so the tests check the window against the one place the layout is written down.
QRect DesignGeometry(const QString& name);
