#include "platform/core/StackGuard.h"

#include "platform/core/Exceptions.h"

#include <pthread.h>

#include <cstring>
#include <string>

namespace platform {

namespace {

// The lowest usable address of the calling thread's stack (above its guard pages).
std::uintptr_t StackLow() {
    pthread_attr_t attributes;
    int error = pthread_getattr_np(pthread_self(), &attributes);
    void* low = nullptr;
    std::size_t size = 0;
    if (error == 0) {
        error = pthread_attr_getstack(&attributes, &low, &size);
        pthread_attr_destroy(&attributes);
    }
    if (error != 0)
        throw Exception(std::string("Die Grenzen des Stacks sind unbekannt: ") +
                        std::strerror(error));
    return reinterpret_cast<std::uintptr_t>(low);
}

} // namespace

void StackGuard::CheckSlowly(std::uintptr_t frame) {
    if (limit_ == UINTPTR_MAX)
        limit_ = StackLow() + Margin;
    if (frame < limit_)
        throw EStackOverflow();
}

void StackGuard::Judge(std::uint64_t levelsLeft) {
    const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    // Larger than any level's frame: a wider distance comes from another recursion.
    constexpr std::uintptr_t MaxFrame = 64 * 1024;
    const bool belowNoted = notedLevels_ == levelsLeft + JudgeInterval && notedFrame_ > frame &&
                            notedFrame_ - frame <= MaxFrame * JudgeInterval;
    if (belowNoted) {
        // The average over the interval: a compiler may fold several levels into one frame.
        const std::uint64_t fit = (frame - limit_) * JudgeInterval / (notedFrame_ - frame);
        if (fit < levelsLeft)
            throw EStackOverflow();
    }
    notedFrame_ = frame;
    notedLevels_ = levelsLeft;
}

} // namespace platform
