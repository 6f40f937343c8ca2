#pragma once

#include "platform/core/Text.h"

namespace testsupport {

// A million characters of one to four bytes each, some of them clusters of several code points.
platform::Text MillionCharacters();

} // namespace testsupport
