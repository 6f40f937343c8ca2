#include "platform/qt/DisplayCheck.h"

#include "platform/core/convert.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

// Qt paints only on true-colour screens of 15 bits and more; below, it crashes.
constexpr Integer LeastDepth = 15;

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

const xcb_screen_t* Screen(xcb_connection_t* connection, int number) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; screens.rem > 0; xcb_screen_next(&screens), --number) {
        if (number == 0)
            return screens.data;
    }
    return nullptr;
}

} // namespace

DisplayCheck::DisplayCheck() {
    const std::string_view platform = Environment("QT_QPA_PLATFORM");
    // A list of platforms to try ("wayland;xcb") or one with options ("xcb:option").
    const std::string_view first = platform.substr(0, platform.find_first_of(";:"));
    if (!first.empty() && first != "xcb")
        return;
    if (platform.empty() && !Environment("WAYLAND_DISPLAY").empty())
        return;
    const std::string display(Environment("DISPLAY"));
    if (display.empty()) {
        missing_ = "DISPLAY ist nicht gesetzt";
        return;
    }
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_) != 0) {
        missing_ = "DISPLAY=" + display + " ist nicht erreichbar";
        return;
    }
    // xcb refuses a screen number the server does not have.
    const xcb_screen_t* screen = Screen(connection_, screenNumber);
    if (screen != nullptr && screen->root_depth < LeastDepth)
        missing_ = "DISPLAY=" + display + " hat nur " + IntToStr(Integer{screen->root_depth}) +
                   " Bit Farbtiefe, nötig sind " + IntToStr(LeastDepth);
}

DisplayCheck::~DisplayCheck() {
    // Also a connection that failed must be freed.
    if (connection_ != nullptr)
        xcb_disconnect(connection_);
}

} // namespace platform
