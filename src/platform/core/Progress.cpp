#include "platform/core/Progress.h"

#include "platform/core/Exceptions.h"

namespace platform {

void Progress::ReportOrAbort(std::int64_t done) {
    Report(done);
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
