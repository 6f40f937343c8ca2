#pragma once

#include <functional>

namespace benchsupport {

// The fastest time of one call of `work`, in seconds, over runs in batches of at least a
// millisecond, so that the clock's own cost stays out of short routines' times: at least three
// runs, more until a second has passed, at most fifty.
double FastestSeconds(const std::function<void()>& work);

} // namespace benchsupport
