#include "platform/Progress.h"

#include "platform/Exceptions.h"

namespace platform {

namespace {
thread_local Progress* watched = nullptr;
}

void Progress::Report(std::int64_t done) {
    Progress* progress = watched;
    if (progress == nullptr)
        return;
    progress->done_.store(done, std::memory_order_relaxed);
    if (progress->Cancelled())
        throw EAbort();
}

Progress::Watch::Watch(Progress& progress) noexcept : previous_(watched) { watched = &progress; }

Progress::Watch::~Watch() { watched = previous_; }

} // namespace platform
