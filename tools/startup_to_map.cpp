// Measures start-up until the first window is mapped, for two programs in turn, 60 runs each,
// and prints the medians and the ratios first / second (min, median, max). Run it under X with
// no window manager, e.g. `scripts/with-xvfb.sh build/release/tools/startup_to_map
// build/release/src/Rekursion build/release/tools/minimal_window` (README, Speed).

#include <xcb/xcb.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// On a shared machine single starts vary by a third; the median of 20 ratios still moved by
// 0.03 between repetitions, as much as the differences it is to tell apart.
constexpr int Runs = 60;

// Starts `program` and waits until a top-level window is mapped; ends the program.
double MillisecondsToMap(xcb_connection_t* connection, const char* program) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    double elapsed = -1;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const bool mapped = (event->response_type & ~0x80) == XCB_MAP_NOTIFY &&
                            !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
        std::free(event);
        if (mapped) {
            elapsed =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            break;
        }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return elapsed;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <program> <baseline program>\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "%s: no X display\n", argv[0]);
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    // One of each first, so that both find their files in the page cache.
    MillisecondsToMap(connection, argv[1]);
    MillisecondsToMap(connection, argv[2]);
    std::vector<double> first, second, ratios;
    for (int run = 0; run < Runs; ++run) {
        first.push_back(MillisecondsToMap(connection, argv[1]));
        second.push_back(MillisecondsToMap(connection, argv[2]));
        ratios.push_back(first.back() / second.back());
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("to the mapped window: %.1f ms / %.1f ms; ratio min %.2f median %.2f max %.2f\n",
                Median(first), Median(second), ratios.front(), ratios[Runs / 2], ratios.back());
    xcb_disconnect(connection);
    return 0;
}
