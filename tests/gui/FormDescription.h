#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QTest>

class QWidget;

// The design's geometry of a control of Form1 (or of Form1 itself) as its .ui description
// gives it, so the tests check the window against the one place the layout is written down.
QRect DesignGeometry(const QString& name);

// The names of the form's controls of a class ("platform::TButton"), in the description's order.
QStringList DesignControls(const QString& className);
// Every control the description places, the form itself left out.
QStringList DesignPlacedControls();
// The tab order the description gives.
QStringList DesignTabOrder();

// The program's form descriptions, by their paths below src ("windows/CourseForm.ui").
QString FormFile(const QString& path);
// Every form description below src, by its path there.
QStringList FormFiles();

// What is wrong with the controls of a shown widget built from the description `form` (a window,
// or a panel inside one), the widgets the description names: a visible control overlapping
// another (neither inside the other) or reaching beyond the widget. Empty where every visible
// control lies apart from the others and inside it.
QStringList ControlsAtOdds(const QWidget& window, const QString& form);

// Fails the Qt Test function where ControlsAtOdds finds anything, saying what.
#define VERIFY_CONTROLS_APART(window, form)                                                        \
    do {                                                                                           \
        const QStringList odds = ControlsAtOdds(window, form);                                     \
        QVERIFY2(odds.isEmpty(), qPrintable(odds.join("; ")));                                     \
    } while (false)
