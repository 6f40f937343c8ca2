#pragma once

#include "platform/core/Exceptions.h"

#include <gmock/gmock.h>

#include <string>

namespace testsupport {

// Matches a callable that throws an `Error` carrying exactly `message` (embedded NULs count):
// EXPECT_THAT([&] { Routine(); }, Raises<platform::EOverflow>("Floating point overflow"));
template <class Error> auto Raises(const std::string& message) {
    return testing::Throws<Error>(
        testing::Property("Message", &platform::Exception::Message, message));
}

} // namespace testsupport
