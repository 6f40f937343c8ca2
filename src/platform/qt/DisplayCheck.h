#pragma once

#include <optional>
#include <string>
#include <string_view>

struct xcb_connection_t;

namespace platform {

// Whether Qt will find a display to open windows on; Qt itself would abort the process, or
// crash on a screen of too few colours. The platforms are judged in the order Qt tries them:
// those QT_QPA_PLATFORM lists, else Wayland first where WAYLAND_DISPLAY is set or the session
// is a Wayland one, then X11. Wayland counts when its socket takes a connection and Qt's Wayland
// plugin is installed; X11 when DISPLAY takes one on a screen of 15 bits and more; any other
// platform named reports its own problems. Where Qt would try Wayland in vain first and X11
// works, Qt is told to take X11 (QT_QPA_PLATFORM), sparing its warnings. The X11 connection stays
// open for the object's lifetime: keep it until Qt has its own, since an X server left without
// clients resets and refuses connections meanwhile.
class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // Why there is no usable display, as a short German phrase, or nothing when there is one.
    const std::optional<std::string>& Missing() const { return missing_; }

private:
    std::optional<std::string> Problem(std::string_view platform);
    std::optional<std::string> X11Problem();

    xcb_connection_t* connection_ = nullptr;
    std::optional<std::string> missing_;
};

} // namespace platform
