// The About box opened and closed again and again, by the mouse and by the keyboard, with and without a
// window manager; after each close the main dialog has the keyboard again. What shows it: Down and Up
// move the right list's selection between its first two rows, and Escape ends the program at the end.
//
// By the mouse: the caption icon, the menu's About entry, then the box's OK button. By the keyboard:
// Alt+Space, Up (round to the last entry, About), Enter, then Enter or Escape. Openbox takes Alt+Space
// for its own window menu, so under it the keyboard's rounds open ours by a right-click on the caption.
#include <gtest/gtest.h>

#include "tests/e2e/DemoLayout.h"
#include "tests/e2e/ProgramTest.h"

namespace pelliton::e2e {
namespace {

using platform::gfx::Color;
using platform::gfx::Image;

constexpr int kRounds = 20;
// The dialog's 4-px sizing frame and 23-px caption, with the icon at its left; the box's 3-px frame.
constexpr int kFrame = 4;
constexpr int kCaption = 23;
constexpr int kBoxFrame = 3;
// The About box's OK button: 113,41 50x14 in dialog units of 7x13 pixels (by 4 and 8).
constexpr int kOkCentreX = 198 + 88 / 2;
constexpr int kOkCentreY = 67 + 23 / 2;
// The menu's last entry, About, from the menu's left and bottom edges.
constexpr int kLastEntryX = 60;
constexpr int kLastEntryFromBottom = 14;
constexpr int kRowHeight = 17;
constexpr Color kSelected{0, 120, 215};
constexpr Color kActiveCaption{0, 84, 166};
constexpr auto kTimeout = std::chrono::seconds(3);

class AboutBoxLoopEndToEndTest : public ProgramTest, public ::testing::WithParamInterface<bool> {
protected:
    bool withWindowManager() const override { return GetParam(); }

    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::string why;
        const auto header = locateRightListHeader(m_startShot, why);
        ASSERT_TRUE(header.has_value()) << why;
        m_header = *header;
        // A click on the right list's first row gives it the focus and selects the row.
        ASSERT_TRUE(clickOnScreen(rowPoint(0).x, rowPoint(0).y));
        ASSERT_TRUE(waitUntil([&] { return rowSelected(0); })) << "a click did not select the right list's row";
    }

    // A point of a row of the right list beside its text, on the screen.
    platform::gfx::Point rowPoint(int row) const {
        return {m_startGeometry.x + m_header.clientLeft + 85,
                m_startGeometry.y + m_header.bottom + row * kRowHeight + kRowHeight / 2};
    }

    bool rowSelected(int row) const {
        const auto shows = [this](int r) {
            return XSession::screenPixel(rowPoint(r).x, rowPoint(r).y) == std::optional<Color>(kSelected);
        };
        return shows(row) && !shows(1 - row);
    }

    // Watches a few pixels rather than whole screenshots, so that each round takes a moment only.
    template <typename Predicate>
    static bool waitUntil(Predicate ready, std::chrono::milliseconds timeout = kTimeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!ready()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            sleepFor(std::chrono::milliseconds(10));
        }
        return true;
    }

    // The About box once it shows painted: its caption in the active colour.
    std::optional<XSession::Geometry> waitForAboutBox() const {
        std::optional<XSession::Geometry> box;
        waitUntil([&] {
            const std::vector<std::string> windows = m_session.windowsNamed("^About Pelliton$");
            box = windows.empty() ? std::nullopt : XSession::geometryOf(windows.back());
            return box && XSession::screenPixel(box->x + box->width / 2, box->y + kBoxFrame + 2) ==
                              std::optional<Color>(kActiveCaption);
        });
        return box;
    }

    // A click as quick as a person's; xdotool would wait a tenth of a second after it.
    bool clickOnScreen(int x, int y, int button = 1) const {
        return m_session.xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click --delay 1 " +
                                 std::to_string(button));
    }

    void openMenu(bool byKeyboard) const {
        if (byKeyboard && !withWindowManager()) {
            ASSERT_TRUE(m_session.key("alt+space"));
        } else {
            // Two clicks on the icon in a row would be a double-click, which closes the window.
            const int x = byKeyboard ? m_startGeometry.width / 2 : kFrame + kCaption / 2;
            ASSERT_TRUE(
                clickOnScreen(m_startGeometry.x + x, m_startGeometry.y + kFrame + kCaption / 2, byKeyboard ? 3 : 1));
        }
    }

    void openAboutBox(bool byKeyboard) const {
        ASSERT_NO_FATAL_FAILURE(openMenu(byKeyboard));
        const auto menu = m_session.waitForMenu();
        ASSERT_TRUE(menu.has_value()) << "no menu opened; the X focus is " << XSession::inputFocus();
        if (byKeyboard) {
            ASSERT_TRUE(m_session.key("Up Return"));
        } else {
            ASSERT_TRUE(clickOnScreen(menu->x + kLastEntryX, menu->y + menu->height - kLastEntryFromBottom));
        }
    }

    void closeAboutBox(bool byKeyboard, const std::string& key) const {
        const auto box = waitForAboutBox();
        ASSERT_TRUE(box.has_value()) << "the About box did not open";
        if (byKeyboard) {
            ASSERT_TRUE(m_session.key(key));
        } else {
            ASSERT_TRUE(clickOnScreen(box->x + kBoxFrame + kOkCentreX, box->y + kBoxFrame + kCaption + kOkCentreY));
        }
        ASSERT_TRUE(m_session.waitForNoWindow("^About Pelliton$")) << "the About box did not close";
    }

    ListHeader m_header;
};

TEST_P(AboutBoxLoopEndToEndTest, AfterEachCloseOfTheAboutBoxAKeyReachesTheDialog) {
    int selectedRow = 0;
    for (int round = 0; round < kRounds; ++round) {
        const bool byKeyboard = round % 2 == 1;
        const std::string closingKey = round % 4 == 1 ? "Return" : "Escape";
        SCOPED_TRACE("round " + std::to_string(round) +
                     (byKeyboard ? ", by the keyboard, closed with " + closingKey : ", by the mouse"));
        ASSERT_NO_FATAL_FAILURE(openAboutBox(byKeyboard));
        ASSERT_NO_FATAL_FAILURE(closeAboutBox(byKeyboard, closingKey));
        selectedRow = 1 - selectedRow;
        ASSERT_TRUE(m_session.key(selectedRow == 1 ? "Down" : "Up"));
        ASSERT_TRUE(waitUntil([&] { return rowSelected(selectedRow); }))
            << "the key did not reach the dialog; the X focus is " << XSession::inputFocus();
    }
    m_programMayEnd = true;
    ASSERT_TRUE(m_session.key("Escape"));
    const std::optional<int> status = m_session.waitForExit(std::chrono::seconds(10));
    ASSERT_TRUE(status.has_value()) << "Escape did not end the dialog";
    EXPECT_EQ(*status, 0);
}

INSTANTIATE_TEST_SUITE_P(WindowManager, AboutBoxLoopEndToEndTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "UnderOpenbox" : "WithoutAWindowManager";
                         });

}  // namespace
}  // namespace pelliton::e2e
