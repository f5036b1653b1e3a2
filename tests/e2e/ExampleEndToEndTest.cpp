// examples/dialog, the real program under Xvfb: its window shows, with the icon of its own resources
// in the caption, and Enter (the OK button) ends it with status 0 and nothing said on standard error.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/e2e/DemoLayout.h"
#include "tests/e2e/XSession.h"

namespace pelliton::e2e {
namespace {

std::string outputPath(const std::string& file) {
    return std::string(PELLITON_E2E_OUTPUT) + "/ExampleEndToEndTest-" + file;
}

// The icon's white body (250, 250, 252), somewhere in the caption's left corner, where the icon is.
bool captionShowsTheIcon(const platform::gfx::Image& shot) {
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const platform::gfx::Color c = shot.pixel(x, y);
            if (c.r == 250 && c.g == 250 && c.b == 252) return true;
        }
    return false;
}

TEST(ExampleEndToEndTest, TheDialogExampleShowsItsWindowAndEndsWithStatusZero) {
    if (!XSession::xvfbAvailable()) GTEST_SKIP() << "Xvfb is not installed";
    XSession session;
    std::string error;
    ASSERT_TRUE(session.startServer(error)) << error;
    Launch launch;
    launch.errorPath = outputPath("stderr.log");
    ASSERT_TRUE(session.startProgram(PELLITON_DIALOG_EXAMPLE, outputPath("program.log"), error, "^Files$", launch))
        << error;
    const platform::gfx::Image shot =
        session.screenshotWhen(outputPath("start.png"), [](const auto& image) { return looksPainted(image); });
    ASSERT_TRUE(looksPainted(shot)) << "the window was never painted";
    EXPECT_TRUE(captionShowsTheIcon(shot)) << "no icon in the caption; see " << outputPath("start.png");

    ASSERT_TRUE(session.key("Return"));
    EXPECT_EQ(session.waitForExit(std::chrono::seconds(5)), 0);
    std::ifstream said(outputPath("stderr.log"));
    std::stringstream text;
    text << said.rdbuf();
    EXPECT_EQ(text.str(), "");
}

}  // namespace
}  // namespace pelliton::e2e
