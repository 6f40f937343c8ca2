#pragma once

#include <optional>
#include <string>

namespace platform {

// Why Qt will find no display to open windows on, as a short German phrase, or nothing when
// it will find one. Qt itself would abort the process instead. Only the X11 platform is
// judged, the one Qt takes unless QT_QPA_PLATFORM or a Wayland session says otherwise; any
// other platform reports its own problems.
std::optional<std::string> MissingDisplay();

} // namespace platform
