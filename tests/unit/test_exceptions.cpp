#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

struct FixedMessage {
    const char* name;
    std::function<void()> raise;
    std::string message;
    friend void PrintTo(const FixedMessage& row, std::ostream* os) { *os << row.name; }
};

class FixedMessages : public testing::TestWithParam<FixedMessage> {};

TEST_P(FixedMessages, CarryTheirTextAndCatchAsException) {
    try {
        GetParam().raise();
        FAIL() << "nothing raised";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.what(), GetParam().message);
        EXPECT_EQ(e.Message(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, FixedMessages,
    testing::Values(
        FixedMessage{"Overflow", [] { throw platform::EOverflow(); }, "Floating point overflow"},
        FixedMessage{"StackOverflow", [] { throw platform::EStackOverflow(); }, "Stack overflow"},
        FixedMessage{"Abort", [] { throw platform::EAbort(); }, "Operation aborted"}),
    [](const auto& info) { return info.param.name; });

} // namespace
