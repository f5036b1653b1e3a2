// The system menu of the real program on a private X server: Alt+Space opens it as a popup window
// of its own, drawn by the program, Escape and a click beside it close it, and the keyboard is the
// program's again afterwards.
#include <gtest/gtest.h>

#include "tests/e2e/DemoLayout.h"
#include "tests/e2e/MenuLook.h"
#include "tests/e2e/PopupWatch.h"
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

// The program presenting through X11 images: the menu is then one X window that comes and goes. On the
// OpenGL path SDL replaces it at its first present, and the first one going is not the menu closing.
class MenuInOneWindowEndToEndTest : public MenuEndToEndTest {
protected:
    Launch launch() const override { return {{}, {{"SDL_FRAMEBUFFER_ACCELERATION", "0"}}, {}}; }
};

// Regression: with the Escape typed at once after the Alt+Space, the menu closed before the program had
// read that it had taken the keyboard. Nobody gave the keyboard back: the X focus stayed on no window,
// and no key reached the dialog again.
TEST_F(MenuInOneWindowEndToEndTest, AMenuClosedByAKeyTypedAheadGivesTheKeyboardBack) {
    std::string why;
    const auto header = locateRightListHeader(m_startShot, why);
    ASSERT_TRUE(header.has_value()) << why;
    PopupWatch watch;
    ASSERT_TRUE(m_session.key("--delay 0 alt+space Escape"));
    ASSERT_TRUE(watch.waitForOneToComeAndGo()) << "no menu opened and closed";
    // Down in the left list, which has the focus, selects its first row; the lists' headers line up.
    ASSERT_TRUE(m_session.key("Down"));
    const int x = m_startGeometry.x + 90;  // column 0 of the left list, right of its text
    const int y = m_startGeometry.y + header->bottom + 8;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (XSession::screenPixel(x, y) != std::optional<platform::gfx::Color>(kMenuHighlight) &&
           std::chrono::steady_clock::now() < deadline)
        sleepFor(std::chrono::milliseconds(10));
    EXPECT_EQ(XSession::screenPixel(x, y), std::optional<platform::gfx::Color>(kMenuHighlight))
        << "Down did not reach the dialog; the X focus is " << XSession::inputFocus();
}

TEST_F(MenuEndToEndTest, AClickInTheWindowBesideTheMenuClosesIt) {
    ASSERT_TRUE(menuShown(openWithAltSpace("open.png")));
    ASSERT_TRUE(m_session.moveTo(500, 300));
    ASSERT_TRUE(m_session.xdotool("click 1"));
    EXPECT_TRUE(menuGone(m_session.screenshotWhen(output("closed.png"), menuGone)));
}

}  // namespace
}  // namespace pelliton::e2e
