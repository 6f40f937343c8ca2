#include "windows/Observed.h"

#include "course/Observers.h"
#include "platform/qt/Computation.h"

course::Effort RunObserved(std::int64_t totalSteps, const std::function<void()>& job) {
    course::Effort effort;
    effort.time = platform::RunComputation(totalSteps, [&](platform::Progress& progress) {
        const course::ThreadObservers observers(
            {.progress = &progress, .tally = &effort.tally, .record = &effort.record});
        job();
    });
    return effort;
}
