// Measures start-up until the first window is mapped and until its first frame is drawn, for two
// programs in turn, 60 runs each, and prints the medians and the ratios first / second (min,
// median, max). Run it under X with no window manager, e.g. `scripts/with-xvfb.sh
// build/release/tools/startup_to_map build/release/src/Rekursion
// build/release/tools/minimal_window` (README, Speed).
//
// The first frame is the first drawing into the mapped window, as the X server reports it
// (Damage extension). Qt creates its windows without a background, so mapping one draws nothing:
// the first damage is the program's own picture, put by its backing store.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

// On a shared machine single starts vary by a third; the median of 20 ratios still moved by
// 0.03 between repetitions, as much as the differences it is to tell apart.
constexpr int Runs = 60;
// A start that shows nothing for this long has failed.
constexpr int TimeoutMilliseconds = 30'000;

struct Times {
    double map = -1;
    double frame = -1;
};

// The next event, or null once nothing has come for TimeoutMilliseconds.
xcb_generic_event_t* NextEvent(xcb_connection_t* connection) {
    if (xcb_generic_event_t* event = xcb_poll_for_event(connection))
        return event;
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    if (poll(&descriptor, 1, TimeoutMilliseconds) <= 0)
        return nullptr;
    return xcb_poll_for_event(connection);
}

// Starts `program` and waits until a top-level window is mapped and drawn into; ends the
// program. Every top-level window the program creates is watched for damage from its creation
// on, so that a drawing right after the map is not missed.
Times TimesToMapAndFrame(xcb_connection_t* connection, std::uint8_t damageNotify,
                         const char* program) {
    const auto start = std::chrono::steady_clock::now();
    const auto now = [start] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    };
    const pid_t child = fork();
    if (child == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    Times times;
    xcb_window_t mapped = XCB_NONE;
    std::map<xcb_window_t, double> firstDamage;
    while (times.frame < 0) {
        xcb_generic_event_t* event = NextEvent(connection);
        if (event == nullptr)
            break;
        const auto type = static_cast<std::uint8_t>(event->response_type & 0x7F);
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                              XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(connection);
        } else if (type == XCB_MAP_NOTIFY && mapped == XCB_NONE) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (!map->override_redirect) {
                mapped = map->window;
                times.map = now();
            }
        } else if (type == damageNotify) {
            const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            firstDamage.emplace(damage->drawable, now());
        }
        // Errors (a window gone before its damage was created, an input-only window) pass.
        std::free(event);
        if (mapped != XCB_NONE) {
            const auto found = firstDamage.find(mapped);
            if (found != firstDamage.end())
                times.frame = std::max(found->second, times.map);
        }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    if (times.frame < 0) {
        std::fprintf(stderr, "%s: no frame of %s within %d ms\n", program, program,
                     TimeoutMilliseconds);
        std::exit(1);
    }
    return times;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void PrintRatios(const char* what, const std::vector<double>& first,
                 const std::vector<double>& second) {
    std::vector<double> ratios;
    for (std::size_t run = 0; run < first.size(); ++run)
        ratios.push_back(first[run] / second[run]);
    std::sort(ratios.begin(), ratios.end());
    std::printf("%s: %.1f ms / %.1f ms; ratio min %.2f median %.2f max %.2f\n", what, Median(first),
                Median(second), ratios.front(), ratios[ratios.size() / 2], ratios.back());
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
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (damage == nullptr || damage->present == 0) {
        std::fprintf(stderr, "%s: the X server has no Damage extension\n", argv[0]);
        return 1;
    }
    std::free(xcb_damage_query_version_reply(
        connection,
        xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    const auto damageNotify = static_cast<std::uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    // One of each first, so that both find their files in the page cache.
    TimesToMapAndFrame(connection, damageNotify, argv[1]);
    TimesToMapAndFrame(connection, damageNotify, argv[2]);
    std::vector<double> firstMap, secondMap, firstFrame, secondFrame;
    for (int run = 0; run < Runs; ++run) {
        const Times first = TimesToMapAndFrame(connection, damageNotify, argv[1]);
        const Times second = TimesToMapAndFrame(connection, damageNotify, argv[2]);
        firstMap.push_back(first.map);
        secondMap.push_back(second.map);
        firstFrame.push_back(first.frame);
        secondFrame.push_back(second.frame);
    }
    PrintRatios("to the mapped window", firstMap, secondMap);
    PrintRatios("to the first frame", firstFrame, secondFrame);
    xcb_disconnect(connection);
    return 0;
}
