#pragma once

#include "platform/qt/TApplication.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// A Qt Test main: the tests run inside the program's own application object, as the window does.
// What the windows remember goes to a folder of the run's own, empty at its start, so that no
// choice of the user's or of an earlier run reaches a test.
template <class Test> int RunWithApplication(int argc, char** argv) {
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    platform::TApplication application(argv);
    platform::Application->Initialize();
    Test test;
    return QTest::qExec(&test, argc, argv);
}

// Creates the form as the application does and waits until it is shown and active.
template <class Form> bool CreateAndShowForm(Form*& form) {
    platform::Application->CreateForm(form);
    form->show();
    if (!QTest::qWaitForWindowExposed(form))
        return false;
    form->activateWindow();
    return QTest::qWaitForWindowActive(form);
}
