#pragma once

#include <optional>
#include <string>

struct xcb_connection_t;

namespace platform {

// Whether Qt will find a display to open windows on; Qt itself would abort the process, or
// crash on a screen of too few colours. Only the X11 platform is judged, the one Qt takes
// unless QT_QPA_PLATFORM or a Wayland session says otherwise; any other platform reports its
// own problems. The check's connection stays open for the object's lifetime: keep it until Qt
// has its own, since an X server left without clients resets and refuses connections meanwhile.
class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // Why there is no usable display, as a short German phrase, or nothing when there is one.
    const std::optional<std::string>& Missing() const { return missing_; }

private:
    xcb_connection_t* connection_ = nullptr;
    std::optional<std::string> missing_;
};

} // namespace platform
