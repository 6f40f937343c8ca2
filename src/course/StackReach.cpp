#include "course/StackReach.h"

#include "platform/core/Exceptions.h"
#include "platform/core/StackGuard.h"

#include <pthread.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace course {

namespace {

// A word that no frame writes by chance.
constexpr std::uint64_t Paint = 0x5a17'c0de'dead'beefULL;

// Left unpainted below the painter's frame: its own return address and the red zone below it.
constexpr std::uintptr_t PainterRoom = 256;

// Where a painting counts as reached: a frame may leave a few words of its own unwritten.
constexpr std::uintptr_t ReachedSlack = 4096;

std::uintptr_t StackLow() {
    thread_local std::uintptr_t low = 0;
    if (low != 0)
        return low;
    pthread_attr_t attributes;
    int error = pthread_getattr_np(pthread_self(), &attributes);
    void* bottom = nullptr;
    std::size_t size = 0;
    if (error == 0) {
        error = pthread_attr_getstack(&attributes, &bottom, &size);
        pthread_attr_destroy(&attributes);
    }
    if (error != 0)
        throw platform::Exception(std::string("Die Grenzen des Stacks sind unbekannt: ") +
                                  std::strerror(error));
    low = reinterpret_cast<std::uintptr_t>(bottom) + platform::StackGuard::Margin;
    return low;
}

// The stack below the live frames is written and read word by word, unseen by the address
// sanitizer, which keeps no account of memory below the stack pointer, and through volatile so
// that no call to memset puts a frame of its own into the painting.

// Paints from `low` up to PainterRoom below this function's frame; returns where it stopped.
[[gnu::noinline, gnu::no_sanitize_address]] std::uintptr_t PaintBelow(std::uintptr_t low) {
    const auto top = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) - PainterRoom;
    for (auto* word = reinterpret_cast<volatile std::uint64_t*>(low);
         reinterpret_cast<std::uintptr_t>(word) < top; ++word)
        *word = Paint;
    return top;
}

// The lowest word in [low, top) that is no longer the paint, or top.
[[gnu::noinline, gnu::no_sanitize_address]] std::uintptr_t LowestWritten(std::uintptr_t low,
                                                                         std::uintptr_t top) {
    auto* word = reinterpret_cast<const volatile std::uint64_t*>(low);
    while (reinterpret_cast<std::uintptr_t>(word) < top && *word == Paint)
        ++word;
    return reinterpret_cast<std::uintptr_t>(word);
}

} // namespace

std::size_t StackReach::Available() {
    const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    const std::uintptr_t low = StackLow();
    return frame > low ? frame - low : 0;
}

std::optional<std::size_t> StackReach::Measure(std::size_t paintBytes,
                                               const std::function<void()>& call) {
    const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    const std::uintptr_t bottom = StackLow();
    if (frame <= bottom + PainterRoom)
        throw platform::EStackOverflow();
    // Words, from no lower than the guard's margin, which is itself a whole number of words.
    const std::uintptr_t room = frame - PainterRoom - bottom;
    const std::uintptr_t low =
        (frame - PainterRoom - std::min<std::uintptr_t>(paintBytes, room)) & ~std::uintptr_t{7};
    const std::uintptr_t top = PaintBelow(low);
    call();
    const std::uintptr_t lowest = LowestWritten(low, top);
    // Reached at the guard's margin, the call went as deep as the stack lets any.
    if (lowest < low + ReachedSlack && low > bottom)
        return std::nullopt;
    return frame - lowest;
}

} // namespace course
