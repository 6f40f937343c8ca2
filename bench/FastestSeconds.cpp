#include "FastestSeconds.h"

#include <algorithm>
#include <chrono>

namespace benchsupport {

double FastestSeconds(const std::function<void()>& work) {
    using Clock = std::chrono::steady_clock;
    const auto timed = [&work](int times) {
        const auto start = Clock::now();
        for (int i = 0; i < times; ++i)
            work();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    const int batch = static_cast<int>(std::clamp(1e-3 / timed(1), 1.0, 1e6));
    double fastest = 1e9;
    double total = 0;
    for (int run = 0; run < 50 && (run < 3 || total < 1.0); ++run) {
        const double seconds = timed(batch);
        fastest = std::min(fastest, seconds / batch);
        total += seconds;
    }
    return fastest;
}

} // namespace benchsupport
