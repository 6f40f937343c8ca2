#pragma once

#include "GUI.h"
#include "windows/CourseForm.h"

#include <QApplication>
#include <QListWidget>
#include <QStringList>
#include <QTest>

// The "Ablauf" window once it has been opened, or null.
inline TCourseForm* CourseWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TCourseForm*>(window))
            return form;
    return nullptr;
}

inline QStringList Items(const QListWidget& list) {
    QStringList items;
    for (int row = 0; row < list.count(); ++row)
        items << list.item(row)->text();
    return items;
}

// Opens the course of the last computation as a user does, by keyboard, and waits until the
// window is active.
inline TCourseForm* OpenCourse() {
    Form1->Button5->setFocus();
    QTest::keyClick(Form1->Button5, Qt::Key_Space);
    TCourseForm* course = CourseWindow();
    if (course == nullptr || !QTest::qWaitForWindowActive(course))
        return nullptr;
    return course;
}
