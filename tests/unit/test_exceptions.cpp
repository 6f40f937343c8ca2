/*
 * Throws platform errors that take no message of their own and checks that the fixed text arrives
 * both through platform::Exception and through std::exception, so a handler that knows only the
 * standard class still gets it.
 */
#include "platform/core/Exceptions.h"

#include "NamedRows.h"
#include "Raises.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <string>

namespace {

using testsupport::PrintTo;
using testsupport::Raises;
using testsupport::RowName;

struct FixedMessage {
    const char* name;
    std::function<void()> raise;
    std::string message;
};

class FixedMessages : public testing::TestWithParam<FixedMessage> {};

TEST_P(FixedMessages, CarryTheirTextAndCatchAsException) {
    EXPECT_THAT(GetParam().raise, Raises<platform::Exception>(GetParam().message));
    // The matcher calls the function itself, so raise runs a second time here and must throw on
    // every call.
    EXPECT_THAT(GetParam().raise,
                testing::ThrowsMessage<std::exception>(testing::StrEq(GetParam().message)));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, FixedMessages,
    testing::Values(
        FixedMessage{"Overflow", [] { throw platform::EOverflow(); }, "Floating point overflow"},
        FixedMessage{"StackOverflow", [] { throw platform::EStackOverflow(); }, "Stack overflow"},
        FixedMessage{"OutOfMemory", [] { throw platform::EOutOfMemory(); }, "Out of memory"},
        FixedMessage{"Abort", [] { throw platform::EAbort(); }, "Operation aborted"}),
    RowName());

} // namespace
