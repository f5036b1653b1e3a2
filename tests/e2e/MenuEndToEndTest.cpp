// The system menu of the real program on a private X server: Alt+Space opens it as a popup window
// of its own, drawn by the program, Escape and a click beside it close it, and the keyboard is the
// program's again afterwards.
#include <gtest/gtest.h>

#include "tests/e2e/DemoLayout.h"
#include "tests/e2e/MenuLook.h"
#include "tests/e2e/ProgramTest.h"

namespace pelliton::e2e {
namespace {

using platform::gfx::Image;

class MenuEndToEndTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(menuGone(m_startShot)) << "the highlight colour is in use before any menu opens";
    }

    Image openWithAltSpace(const std::string& name) {
        EXPECT_TRUE(m_session.key("alt+space"));
        return m_session.screenshotWhen(output(name), menuShown);
    }
};

TEST_F(MenuEndToEndTest, AltSpaceOpensTheMenuEscapeClosesItAndTheKeyboardComesBack) {
    EXPECT_TRUE(menuShown(openWithAltSpace("open.png"))) << "no highlighted item appeared";
    ASSERT_TRUE(m_session.key("Escape"));
    EXPECT_TRUE(menuGone(m_session.screenshotWhen(output("closed.png"), menuGone)));
    // The popup had the keyboard while it showed; the program's window has it back.
    EXPECT_TRUE(menuShown(openWithAltSpace("again.png"))) << "Alt+Space did not reach the window again";
    ASSERT_TRUE(m_session.key("Escape"));
    EXPECT_TRUE(menuGone(m_session.screenshotWhen(output("closed-again.png"), menuGone)));
}

TEST_F(MenuEndToEndTest, AClickInTheWindowBesideTheMenuClosesIt) {
    ASSERT_TRUE(menuShown(openWithAltSpace("open.png")));
    ASSERT_TRUE(m_session.moveTo(500, 300));
    ASSERT_TRUE(m_session.xdotool("click 1"));
    EXPECT_TRUE(menuGone(m_session.screenshotWhen(output("closed.png"), menuGone)));
}

}  // namespace
}  // namespace pelliton::e2e
