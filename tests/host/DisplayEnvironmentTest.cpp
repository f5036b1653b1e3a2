// Which SDL video drivers the display variables call for, and the report when none opened a display:
// each variable named with its value, or as unset, with why it failed and what to do.
#include <gtest/gtest.h>

#include <string>

#include "platform/host/DisplayEnvironment.h"

namespace {

using platform::host::DisplayEnvironment;

// Ends its own line, as each line of the details does, while the advice has no newline at its end.
// The expected report is the three simply joined, so a newline added to or dropped from any of
// them breaks every row.
constexpr const char* kHead = "Pelliton: cannot open a display to show its window on\n";
constexpr const char* kAdvice = "  Run it inside a desktop session, or under a virtual X server with xvfb-run";

// One row: the variables as the program would find them, and the two answers drawn from them, the
// drivers to try and the report for when they fail.
struct EnvironmentCase {
    const char* name;
    // In the order DISPLAY, WAYLAND_DISPLAY, XDG_RUNTIME_DIR, SDL_VIDEODRIVER. Empty braces leave
    // one unset, and an empty string must read the same.
    DisplayEnvironment::Variables variables;
    // A comma-separated list with x11 before wayland, or empty when no variable gives a display
    // worth trying. A requested SDL_VIDEODRIVER is passed on unchanged, in its own order.
    const char* drivers;
    const char* details;  // the report's lines between its head and its advice
};

// Names the row in a failure message in place of a dump of its bytes.
void PrintTo(const EnvironmentCase& c, std::ostream* os) { *os << c.name; }

// A Wayland name without a slash is a socket inside XDG_RUNTIME_DIR, so it is tried only if that
// folder is set and absolute; a full path needs no folder. With ":1", "wayland-0" and no folder
// the drivers are just "x11", and the report says why Wayland was passed over. Once
// SDL_VIDEODRIVER is set, the display lines give bare values without reasons, as the choice was
// not made from them.
const EnvironmentCase kEnvironmentCases[] = {
    {"NothingSetTriesNothing",
     {},
     "",
     "  DISPLAY is not set: no X server was tried\n"
     "  WAYLAND_DISPLAY is not set: no Wayland compositor was tried\n"},
    {"EmptyValuesAreUnset",
     {"", "", "", ""},
     "",
     "  DISPLAY is not set: no X server was tried\n"
     "  WAYLAND_DISPLAY is not set: no Wayland compositor was tried\n"},
    // SDL alone would go on to Wayland's default socket, and libwayland complain of XDG_RUNTIME_DIR.
    {"AnXServerAloneIsAllThatIsTried",
     {":64999", {}, {}, {}},
     "x11",
     "  DISPLAY=\":64999\": no X server accepted a connection there\n"
     "  WAYLAND_DISPLAY is not set: no Wayland compositor was tried\n"},
    {"AWaylandSocketInTheRuntimeFolder",
     {{}, "wayland-1", "/run/user/1000", {}},
     "wayland",
     "  DISPLAY is not set: no X server was tried\n"
     "  WAYLAND_DISPLAY=\"wayland-1\": no Wayland compositor accepted a connection there\n"},
    {"AWaylandSocketByPathNeedsNoRuntimeFolder",
     {":1", "/tmp/wayland-1", {}, {}},
     "x11,wayland",
     "  DISPLAY=\":1\": no X server accepted a connection there\n"
     "  WAYLAND_DISPLAY=\"/tmp/wayland-1\": no Wayland compositor accepted a connection there\n"},
    {"AWaylandSocketWithoutItsFolderIsNotTried",
     {":1", "wayland-0", {}, {}},
     "x11",
     "  DISPLAY=\":1\": no X server accepted a connection there\n"
     "  WAYLAND_DISPLAY=\"wayland-0\": not tried, as XDG_RUNTIME_DIR, the folder of its socket, is not set\n"},
    {"ARelativeRuntimeFolderIsNotTried",
     {{}, "wayland-0", "run", {}},
     "",
     "  DISPLAY is not set: no X server was tried\n"
     "  WAYLAND_DISPLAY=\"wayland-0\": not tried, as XDG_RUNTIME_DIR=\"run\", the folder of its socket, is no "
     "absolute path\n"},
    {"ARequestedDriverIsLeftToSdl",
     {{}, {}, {}, "x11"},
     "x11",
     "  SDL_VIDEODRIVER=\"x11\" chose SDL's video drivers: none of them opened a display\n"
     "  DISPLAY is not set\n"
     "  WAYLAND_DISPLAY is not set\n"},
    {"ARequestedDriverSaysOnlyTheValues",
     {":7", "wayland-0", {}, "wayland,x11"},
     "wayland,x11",
     "  SDL_VIDEODRIVER=\"wayland,x11\" chose SDL's video drivers: none of them opened a display\n"
     "  DISPLAY=\":7\"\n"
     "  WAYLAND_DISPLAY=\"wayland-0\"\n"},
    {"AValueStaysOnItsLine",
     {":1\nxvfb", {}, {}, {}},
     "x11",
     "  DISPLAY=\":1\\x0axvfb\": no X server accepted a connection there\n"
     "  WAYLAND_DISPLAY is not set: no Wayland compositor was tried\n"},
};

class DisplayEnvironmentCases : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(DisplayEnvironmentCases, CallsForTheDriversItNamesAndReportsEach) {
    const EnvironmentCase& c = GetParam();
    // The variables are passed in, so the rows neither read nor change the environment of the test
    // process.
    const DisplayEnvironment environment(c.variables);
    EXPECT_EQ(environment.drivers(), c.drivers);
    // Called without a reason, so rows with a requested driver expect the default wording, "none
    // of them opened a display". The whole text is compared, which also pins the order of the
    // lines.
    EXPECT_EQ(environment.failureReport(), std::string(kHead) + c.details + kAdvice);
}

// Row names end up in the test names, so the same limits hold: unique, and no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Variables, DisplayEnvironmentCases, ::testing::ValuesIn(kEnvironmentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DisplayEnvironmentTest, ADriverThatShowsNothingIsNamedInTheReport) {
    const DisplayEnvironment environment({":64999", {}, {}, "x11,offscreen"});
    // The reason passed in replaces the default wording after the colon of the SDL_VIDEODRIVER
    // line; the head, the display values and the advice stay as they are.
    EXPECT_EQ(environment.failureReport("only its offscreen driver started, which shows nothing"),
              std::string(kHead) +
                  "  SDL_VIDEODRIVER=\"x11,offscreen\" chose SDL's video drivers: only its offscreen driver "
                  "started, which shows nothing\n"
                  "  DISPLAY=\":64999\"\n"
                  "  WAYLAND_DISPLAY is not set\n" +
                  kAdvice);
}

}  // namespace
