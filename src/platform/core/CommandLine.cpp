#include "platform/core/CommandLine.h"

#include "platform/core/Exceptions.h"
#include "platform/core/convert.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace platform {

namespace {

constexpr int LeastZoom = 50;
constexpr int MostZoom = 400;
const std::string Usage = "Aufruf: rekursion [--zoom 50…400]";

int Percent(std::string_view text) {
    int percent = 0;
    if (text.empty() || text.size() > 3)
        percent = -1;
    for (const char digit : text)
        if (percent >= 0)
            percent = digit >= '0' && digit <= '9' ? percent * 10 + (digit - '0') : -1;
    if (percent < LeastZoom || percent > MostZoom)
        throw Exception("ungültige Vergrößerung „" + std::string(text) + "“; " + Usage);
    return percent;
}

} // namespace

int ZoomFromCommandLine(int argc, const char* const* argv) {
    int percent = 100;
    int read = 1;
    const std::string_view prefix = "--zoom=";
    if (argc > 1 && std::string_view(argv[1]).substr(0, prefix.size()) == prefix) {
        percent = Percent(std::string_view(argv[1]).substr(prefix.size()));
        read = 2;
    } else if (argc > 1 && std::string_view(argv[1]) == "--zoom") {
        if (argc < 3)
            throw Exception("„--zoom“ ohne Wert; " + Usage);
        percent = Percent(argv[2]);
        read = 3;
    }
    if (argc > read)
        throw Exception("unbekanntes Argument „" + std::string(argv[read]) + "“; " + Usage);
    return percent;
}

void ScaleProgram(int percent) {
    if (percent == 100)
        return;
    double factor = 1;
    if (const char* set = std::getenv("QT_SCALE_FACTOR"); set != nullptr && *set != '\0') {
        try {
            factor = StrToFloat(set, U'.');
        } catch (const Exception&) {
            factor = 1;
        }
    }
    setenv("QT_SCALE_FACTOR", FloatToStr(factor * percent / 100, U'.').c_str(), 1);
}

} // namespace platform
