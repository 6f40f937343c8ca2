#include "platform/qt/DisplayCheck.h"

#include "platform/core/convert.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Qt paints only on true-colour screens of 15 bits and more; below, it crashes.
constexpr Integer LeastDepth = 15;

// The files of Debian's qt6-wayland that offer the platform "wayland".
const char* const WaylandPlugins[] = {"libqwayland-egl.so", "libqwayland-generic.so"};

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

// The platforms Qt tries when QT_QPA_PLATFORM is not set, in its order.
std::vector<std::string_view> QtsOwnChoice() {
    if (!Environment("WAYLAND_DISPLAY").empty() || Environment("XDG_SESSION_TYPE") == "wayland")
        return {"wayland", "xcb"};
    return {"xcb"};
}

// A list of platforms to try ("wayland;xcb"), each perhaps with options ("xcb:option").
std::vector<std::string_view> Listed(std::string_view platforms) {
    std::vector<std::string_view> names;
    while (!platforms.empty()) {
        const std::size_t end = platforms.find(';');
        const std::string_view entry = platforms.substr(0, end);
        if (!entry.empty())
            names.push_back(entry.substr(0, entry.find(':')));
        platforms = end == std::string_view::npos ? "" : platforms.substr(end + 1);
    }
    return names;
}

// The socket as libwayland finds it: an absolute WAYLAND_DISPLAY, else that name (or
// wayland-0) in XDG_RUNTIME_DIR.
std::string WaylandDisplay() {
    const std::string_view name = Environment("WAYLAND_DISPLAY");
    return name.empty() ? "wayland-0" : std::string(name);
}

std::optional<std::string> WaylandSocketPath() {
    const std::string name = WaylandDisplay();
    if (name.front() == '/')
        return name;
    const std::string_view runtime = Environment("XDG_RUNTIME_DIR");
    if (runtime.empty())
        return std::nullopt;
    return std::string(runtime) + "/" + name;
}

bool Connects(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool connected =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socket);
    return connected;
}

// Where Qt looks for platform plugins before its application object exists.
QStringList PlatformPluginDirectories() {
    QStringList directories;
    if (const QByteArray own = qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty())
        directories << QString::fromLocal8Bit(own);
    for (const QString& path :
         QString::fromLocal8Bit(qgetenv("QT_PLUGIN_PATH")).split(QDir::listSeparator()))
        if (!path.isEmpty())
            directories << path + QStringLiteral("/platforms");
    directories << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    return directories;
}

bool WaylandPluginInstalled() {
    for (const QString& directory : PlatformPluginDirectories())
        for (const char* plugin : WaylandPlugins)
            if (QFileInfo::exists(directory + '/' + QLatin1StringView(plugin)))
                return true;
    return false;
}

std::optional<std::string> WaylandProblem() {
    // A socket handed down by the compositor is libwayland's to judge.
    if (!Environment("WAYLAND_SOCKET").empty())
        return std::nullopt;
    const std::string shown = "WAYLAND_DISPLAY=" + WaylandDisplay();
    const std::optional<std::string> path = WaylandSocketPath();
    if (!path)
        return shown + " ist ohne XDG_RUNTIME_DIR nicht erreichbar";
    if (!Connects(*path))
        return shown + " ist nicht erreichbar";
    if (!WaylandPluginInstalled())
        return shown + " braucht Qts Wayland-Modul (Paket qt6-wayland)";
    return std::nullopt;
}

std::string Joined(const std::vector<std::string>& reasons) {
    std::string line;
    for (const std::string& reason : reasons)
        line += (line.empty() ? "" : ", ") + reason;
    return line;
}

} // namespace

DisplayCheck::DisplayCheck() {
    const std::string_view asked = Environment("QT_QPA_PLATFORM");
    const std::vector<std::string_view> platforms = asked.empty() ? QtsOwnChoice() : Listed(asked);
    std::vector<std::string> reasons;
    for (const std::string_view platform : platforms) {
        std::optional<std::string> problem = Problem(platform);
        if (!problem) {
            if (asked.empty() && platform != platforms.front())
                qputenv("QT_QPA_PLATFORM", std::string(platform).c_str());
            return;
        }
        reasons.push_back(std::move(*problem));
    }
    missing_ = Joined(reasons);
}

DisplayCheck::~DisplayCheck() {
    // Also a connection that failed must be freed.
    if (connection_ != nullptr)
        xcb_disconnect(connection_);
}

std::optional<std::string> DisplayCheck::Problem(std::string_view platform) {
    if (platform == "xcb")
        return X11Problem();
    if (platform.starts_with("wayland"))
        return WaylandProblem();
    return std::nullopt;
}

std::optional<std::string> DisplayCheck::X11Problem() {
    const std::string display(Environment("DISPLAY"));
    if (display.empty())
        return "DISPLAY ist nicht gesetzt";
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_) != 0)
        return "DISPLAY=" + display + " ist nicht erreichbar";
    // xcb refuses a screen number the server does not have.
    const xcb_screen_t* screen = Screen(connection_, screenNumber);
    if (screen != nullptr && screen->root_depth < LeastDepth)
        return "DISPLAY=" + display + " hat nur " + IntToStr(Integer{screen->root_depth}) +
               " Bit Farbtiefe, nötig sind " + IntToStr(LeastDepth);
    return std::nullopt;
}

} // namespace platform
