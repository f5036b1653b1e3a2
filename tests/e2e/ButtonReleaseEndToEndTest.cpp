// The SDL host's X11 edge on a private X server: an X error from a request about a window that is gone
// is the host's to ignore, never the end of the program.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "tests/e2e/XSession.h"

namespace pelliton::e2e {
namespace {

// Regression: an event sent to a window already destroyed on the server (the host's release in place of
// one SDL missed, or SDL's own wake-up) ended the program with "BadWindow" through Xlib's default handler.
TEST(ButtonReleaseEndToEndTest, EventsSentToWindowsGoneOnTheServerLeaveTheProgramRunning) {
    if (!XSession::xvfbAvailable()) GTEST_SKIP() << "Xvfb is not installed";
    XSession session;
    std::string error;
    ASSERT_TRUE(session.startServer(error)) << error;
    const std::string logPath = std::string(PELLITON_E2E_OUTPUT) + "/ButtonReleaseEndToEndTest-probe.log";
    const std::optional<int> status =
        session.runProgram(PELLITON_BUTTON_RELEASE_PROBE, {}, logPath, std::chrono::seconds(30));
    ASSERT_TRUE(status.has_value()) << "the probe did not end";
    if (*status == 2) GTEST_SKIP() << "SDL has no X11 window here";
    EXPECT_EQ(*status, 0) << "the probe ended on an X error; see " << logPath;
}

}  // namespace
}  // namespace pelliton::e2e
