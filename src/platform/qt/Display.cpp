#include "platform/qt/Display.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

std::optional<std::string> MissingDisplay() {
    const std::string_view platform = Environment("QT_QPA_PLATFORM");
    // A list of platforms to try ("wayland;xcb") or one with options ("xcb:option").
    const std::string_view first = platform.substr(0, platform.find_first_of(";:"));
    if (!first.empty() && first != "xcb")
        return std::nullopt;
    if (platform.empty() && !Environment("WAYLAND_DISPLAY").empty())
        return std::nullopt;
    const std::string_view display = Environment("DISPLAY");
    if (display.empty())
        return "DISPLAY ist nicht gesetzt";
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (!reached)
        return "DISPLAY=" + std::string(display) + " ist nicht erreichbar";
    return std::nullopt;
}

} // namespace platform
