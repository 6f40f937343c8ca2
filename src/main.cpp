#include "GUI.h"
#include "platform/core/ApplicationText.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Exceptions.h"
#include "platform/qt/TApplication.h"

#include <cstdio>

// funktionen and GUI have nothing to initialize; the application object is created first
// and destroyed last, after the form it owns. A command line the program cannot read ends it
// here, with one line on standard error and exit code 2.
int main(int argc, char** argv) {
    try {
        platform::ScaleProgram(platform::ZoomFromCommandLine(argc, argv));
    } catch (const platform::Exception& error) {
        std::fprintf(stderr, "%s: %s\n", platform::TitleFromPath(argv[0]).c_str(), error.what());
        return 2;
    }
    platform::TApplication application(argv);
    platform::Application->Initialize();
    platform::Application->CreateForm(Form1);
    platform::Application->Run();
    return 0;
}
