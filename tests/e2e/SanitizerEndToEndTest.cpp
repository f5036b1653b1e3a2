// Real programs under Xvfb, checked by what the sanitizers say at their exit: the demo, taken through
// its About box and closed, ends with status 0 and nothing reported; and, in a sanitizer build, a probe
// that starts what the demo starts and then commits a fault of ours is reported for that fault alone,
// under the same leak suppressions the demo runs with.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/ProgramTest.h"

namespace pelliton::e2e {
namespace {

// The caption: a 4-px sizing frame, a 23-px band with the icon at its left and 25 x 19 buttons 2 px
// from the right.
constexpr int kFrame = 4;
constexpr int kCaption = 23;
constexpr int kCaptionMiddle = kFrame + kCaption / 2;
constexpr int kCloseMiddleFromRight = kFrame + 2 + 25 / 2;

std::string contentsOf(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The first line of a sanitizer's report in `log`, or nothing when there is none.
std::string sanitizerReport(const std::string& log) {
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: "})
            if (line.find(mark) != std::string::npos) return line;
    }
    return {};
}

using ProgramExitEndToEndTest = ProgramTest;

TEST_F(ProgramExitEndToEndTest, TheAboutBoxOpenedAndClosedThenTheDialogClosedEndsCleanly) {
    const int icon = kFrame + kCaption / 2;  // the caption icon opens the system menu
    ASSERT_TRUE(m_session.xdotool("mousemove " + std::to_string(m_startGeometry.x + icon) + " " +
                                  std::to_string(m_startGeometry.y + icon) + " click 1"));
    sleepFor(std::chrono::milliseconds(300));
    ASSERT_TRUE(m_session.key("a"));  // the About entry's mnemonic
    ASSERT_FALSE(m_session.waitForWindow("^About Pelliton$").empty()) << "the About box did not open";
    ASSERT_TRUE(m_session.key("Return"));  // its OK button is the default one
    ASSERT_TRUE(m_session.waitForNoWindow("^About Pelliton$")) << "the About box did not close";

    m_programMayEnd = true;
    ASSERT_TRUE(m_session.xdotool("mousemove " +
                                  std::to_string(m_startGeometry.x + m_startGeometry.width - kCloseMiddleFromRight) +
                                  " " + std::to_string(m_startGeometry.y + kCaptionMiddle) + " click 1"));
    const std::optional<int> status = m_session.waitForExit(std::chrono::seconds(20));
    ASSERT_TRUE(status.has_value()) << "the program is still running";
    EXPECT_EQ(*status, 0);
    const std::string log = contentsOf(output("program.log"));
    EXPECT_EQ(sanitizerReport(log), "") << log;
}

class SanitizerProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef PELLITON_LEAK_SUPPRESSIONS
        GTEST_SKIP() << "not a sanitizer build";
#endif
        if (!XSession::xvfbAvailable()) GTEST_SKIP() << "Xvfb is not installed";
        std::string error;
        ASSERT_TRUE(m_session.startServer(error)) << error;
    }

    // Runs the probe with `fault` and keeps its output in m_log; its exit status.
    int runProbe(const std::string& fault) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string logPath =
            std::string(PELLITON_E2E_OUTPUT) + "/" + info->test_suite_name() + "-" + info->name() + "-probe.log";
        const std::optional<int> status =
            m_session.runProgram(PELLITON_SANITIZER_PROBE, {fault}, logPath, std::chrono::seconds(60));
        m_log = contentsOf(logPath);
        return status.value_or(-1);
    }

    XSession m_session;
    std::string m_log;
};

TEST_F(SanitizerProbeTest, StartingAndEndingWhatTheDemoStartsReportsNothing) {
    EXPECT_EQ(runProbe("none"), 0) << m_log;
    EXPECT_EQ(sanitizerReport(m_log), "") << m_log;
}

TEST_F(SanitizerProbeTest, ABlockOfOursLostBesideTheLibrariesIsReportedAndNothingElse) {
    EXPECT_NE(runProbe("leak"), 0) << m_log;
    EXPECT_NE(m_log.find("ERROR: LeakSanitizer: detected memory leaks"), std::string::npos) << m_log;
    EXPECT_NE(m_log.find("loseARecord"), std::string::npos) << m_log;
    // One Record of 32 ints: what the libraries keep is ended or suppressed, never counted here.
    EXPECT_NE(m_log.find("SUMMARY: AddressSanitizer: 128 byte(s) leaked in 1 allocation(s)."), std::string::npos)
        << m_log;
}

TEST_F(SanitizerProbeTest, AnIntOverflowOfOursStopsTheProgram) {
    const int status = runProbe("overflow");
    EXPECT_NE(status, 0) << m_log;
    EXPECT_NE(status, 3) << "the program went on after the overflow\n" << m_log;
    EXPECT_NE(m_log.find("runtime error: signed integer overflow"), std::string::npos) << m_log;
}

}  // namespace
}  // namespace pelliton::e2e
