#include "platform/Progress.h"

#include "platform/Exceptions.h"

namespace platform {

void Progress::Report(std::int64_t done) {
    Record(done);
    if (StopRequested())
        throw EAbort();
}

Progress::Watch::Watch(Progress& progress) noexcept : previous_(watched_) {
    watched_ = &progress;
}

Progress::Watch::~Watch() {
    watched_ = previous_;
}

} // namespace platform
