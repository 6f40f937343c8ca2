#include "GUI.h"
#include "platform/qt/TApplication.h"

// funktionen and GUI have nothing to initialize; the application object is created first
// and destroyed last, after the form it owns.
int main(int /*argc*/, char** argv) {
    platform::TApplication application(argv);
    platform::Application->Initialize();
    platform::Application->CreateForm(Form1);
    platform::Application->Run();
    return 0;
}
