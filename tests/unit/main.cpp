#include <clocale>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // As Qt does at start-up: the C library then follows the user's locale, which the
    // conversions must not depend on.
    std::setlocale(LC_ALL, "");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
