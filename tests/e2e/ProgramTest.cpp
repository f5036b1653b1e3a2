// ProgramTest: starting the server and the program, and the helpers every end-to-end test uses.
#include "tests/e2e/ProgramTest.h"

#include <algorithm>

#include "tests/e2e/DemoLayout.h"

namespace pelliton::e2e {

void ProgramTest::SetUp() {
    if (!XSession::xvfbAvailable()) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    if (withWindowManager() && !XSession::windowManagerAvailable()) {
        GTEST_SKIP() << "openbox is not installed";
    }
    std::string error;
    ASSERT_TRUE(m_session.startServer(error)) << error;
    if (withWindowManager()) {
        ASSERT_TRUE(m_session.startWindowManager(error)) << error;
    }
    beforeProgram();
    if (HasFatalFailure() || IsSkipped()) return;
    // The window that is painted, not the first one mapped: that one may be replaced, or not viewable yet.
    m_startShot = m_session.startProgramAndWaitForPaint(PELLITON_EXECUTABLE, output("program.log"), "^Pelliton$",
                                                        output("start.png"), looksPainted, launch());
    ASSERT_TRUE(looksPainted(m_startShot)) << "the window was never painted";
    const auto start = m_session.geometry();
    ASSERT_TRUE(start.has_value());
    m_startGeometry = *start;
}

void ProgramTest::TearDown() {
    // GoogleTest runs TearDown after a skip in SetUp too, when no program was started.
    if (!IsSkipped() && !m_programMayEnd) {
        EXPECT_TRUE(m_session.programRunning()) << "the program ended during the test";
    }
}

// Valid only while a test runs. XftDpi's start.png becomes
// Desktops-ScaleEndToEndTest-TheWindowIsItsTemplatesSizeAtTheScale-XftDpi-start.png.
std::string ProgramTest::output(const std::string& file) const {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    std::replace(name.begin(), name.end(), '/', '-');  // parameterised tests' names hold slashes
    return std::string(PELLITON_E2E_OUTPUT) + "/" + name + "-" + file;
}

// The whole drag is one xdotool command, without pauses. Multiplying before dividing makes the
// last step land exactly on the target: dx 60 in 4 steps gives 15, 30, 45, 60.
bool ProgramTest::dragOnScreen(int fromX, int fromY, int dx, int dy, int steps) const {
    std::string arguments = "mousemove " + std::to_string(fromX) + " " + std::to_string(fromY) + " mousedown 1";
    for (int i = 1; i <= steps; ++i)
        arguments +=
            " mousemove " + std::to_string(fromX + dx * i / steps) + " " + std::to_string(fromY + dy * i / steps);
    return m_session.xdotool(arguments + " mouseup 1");
}

}  // namespace pelliton::e2e
