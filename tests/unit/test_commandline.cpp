#include "platform/core/CommandLine.h"
#include "platform/core/Exceptions.h"

#include "NamedRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::PrintTo;
using testsupport::RowName;

struct Line {
    const char* name;
    std::vector<const char*> arguments; // after the program's name
    int percent;                        // 0: refused
    std::string message;
};

class ZoomFromCommandLine : public testing::TestWithParam<Line> {};

TEST_P(ZoomFromCommandLine, ReadsTheZoomAloneAndRefusesEverythingElse) {
    std::vector<const char*> argv{"/usr/bin/Rekursion"};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const int argc = static_cast<int>(argv.size());
    if (GetParam().percent != 0) {
        EXPECT_EQ(platform::ZoomFromCommandLine(argc, argv.data()), GetParam().percent);
        return;
    }
    try {
        platform::ZoomFromCommandLine(argc, argv.data());
        ADD_FAILURE() << "accepted";
    } catch (const platform::Exception& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

const std::string Usage = "; Aufruf: rekursion [--zoom 50…400]";

INSTANTIATE_TEST_SUITE_P(
    CommandLine, ZoomFromCommandLine,
    testing::Values(
        Line{"None", {}, 100, ""}, Line{"Twice", {"--zoom", "200"}, 200, ""},
        Line{"WithEquals", {"--zoom=150"}, 150, ""}, Line{"Least", {"--zoom", "50"}, 50, ""},
        Line{"Most", {"--zoom", "400"}, 400, ""},
        Line{"BelowLeast", {"--zoom", "49"}, 0, "ungültige Vergrößerung „49“" + Usage},
        Line{"AboveMost", {"--zoom", "401"}, 0, "ungültige Vergrößerung „401“" + Usage},
        Line{"LongDigits", {"--zoom", "0200"}, 0, "ungültige Vergrößerung „0200“" + Usage},
        Line{"Signed", {"--zoom", "+200"}, 0, "ungültige Vergrößerung „+200“" + Usage},
        Line{"Fraction", {"--zoom", "1.5"}, 0, "ungültige Vergrößerung „1.5“" + Usage},
        Line{"Empty", {"--zoom="}, 0, "ungültige Vergrößerung „“" + Usage},
        Line{"NoValue", {"--zoom"}, 0, "„--zoom“ ohne Wert" + Usage},
        Line{"Unknown", {"-x"}, 0, "unbekanntes Argument „-x“" + Usage},
        Line{"OneTooMany", {"--zoom", "200", "x"}, 0, "unbekanntes Argument „x“" + Usage}),
    RowName());

} // namespace
