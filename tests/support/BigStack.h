#pragma once

#include <cstddef>
#include <functional>

// Runs `job` on a new thread and waits for it; an exception of the job is rethrown here.
// RunOnThread: a stack of `stackBytes` that the C library maps (with its guard page).
// RunOnStack: exactly the given memory as the stack, so a test knows the thread's bounds.
// RunOnComputationStack: the stack the window's computations get.
void RunOnThread(std::size_t stackBytes, const std::function<void()>& job);
void RunOnStack(void* low, std::size_t stackBytes, const std::function<void()>& job);
void RunOnComputationStack(const std::function<void()>& job);

inline constexpr std::size_t MiB = std::size_t{1} << 20;
