#include "platform/core/Progress.h"

#include "platform/core/Exceptions.h"

namespace platform {

void Progress::ReportOrAbort(std::int64_t done) {
    Report(done);
    if (StopRequested())
        throw EAbort();
}

void Progress::Cancel() noexcept {
    cancelled_.store(true, std::memory_order_relaxed);
    const std::lock_guard lock(innerMutex_);
    if (inner_ != nullptr)
        inner_->Cancel();
}

Progress::Watch::Watch(Progress& progress) noexcept : previous_(watched_) {
    if (previous_ != nullptr) {
        bool cancelled = false;
        {
            const std::lock_guard lock(previous_->innerMutex_);
            previous_->inner_ = &progress;
            cancelled = previous_->Cancelled();
        }
        if (cancelled)
            progress.Cancel();
    }
    watched_ = &progress;
}

Progress::Watch::~Watch() {
    watched_ = previous_;
    if (previous_ != nullptr) {
        const std::lock_guard lock(previous_->innerMutex_);
        previous_->inner_ = nullptr;
    }
}

} // namespace platform
