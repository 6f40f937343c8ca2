// Every sanitized executable reads the project's list of library leaks, however it is started:
// by CTest, by a test script or by hand.
extern "C" const char* __lsan_default_options();

extern "C" const char* __lsan_default_options() {
    return "suppressions=" REKURSION_LEAK_SUPPRESSIONS;
}
