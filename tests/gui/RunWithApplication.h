#pragma once

#include "platform/qt/TApplication.h"

#include <QTest>

// A Qt Test main: the tests run inside the program's own application object, as the window does.
template <class Test> int RunWithApplication(int argc, char** argv) {
    platform::TApplication application(argv);
    platform::Application->Initialize();
    Test test;
    return QTest::qExec(&test, argc, argv);
}
