// The real Pelliton dialog on an X server with no window manager, driven by real input: one window
// titled "Pelliton"; the About box from the system menu, opened by the caption icon and by Alt+Space
// and closed by its OK button; the right list filled to its edge after a divider drag and a frame drag;
// and the right list scrolled back into view when the dialog grows until everything fits.
#include <gtest/gtest.h>

#include "tests/e2e/DemoLayout.h"
#include "tests/e2e/MenuLook.h"
#include "tests/e2e/ProgramTest.h"

namespace pelliton::e2e {
namespace {

using platform::gfx::Image;

// The frame metrics: a 4-px sizing frame and a 23-px caption band on the dialog, a 3-px frame on the box.
constexpr int kFrame = 4;
constexpr int kCaption = 23;
constexpr int kBoxFrame = 3;
constexpr int kScrollBar = 17;
// The About box's OK button: 113,41 50x14 in dialog units of 7x13 pixels (by 4 and 8).
constexpr int kOkCentreX = 198 + 88 / 2;
constexpr int kOkCentreY = 67 + 23 / 2;

class DialogEndToEndTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_geometry = m_startGeometry;
        std::string why;
        const auto header = locateRightListHeader(m_startShot, why);
        ASSERT_TRUE(header.has_value()) << why;
        m_header = *header;
    }

    // Drags the dialog's bottom-right corner and waits until the window has that size.
    // At a person's pace: each step is seen by the program before the next, as under a hand.
    void resizeBy(int dx, int dy) {
        const int steps = 6;
        const int fromX = m_geometry.x + m_geometry.width - 2;
        const int fromY = m_geometry.y + m_geometry.height - 2;
        ASSERT_TRUE(
            m_session.xdotool("mousemove " + std::to_string(fromX) + " " + std::to_string(fromY) + " mousedown 1"));
        for (int i = 1; i <= steps; ++i) {
            sleepFor(std::chrono::milliseconds(40));
            ASSERT_TRUE(m_session.xdotool("mousemove " + std::to_string(fromX + dx * i / steps) + " " +
                                          std::to_string(fromY + dy * i / steps)));
        }
        sleepFor(std::chrono::milliseconds(40));
        ASSERT_TRUE(m_session.xdotool("mouseup 1"));
        const XSession::Geometry sized{m_geometry.x, m_geometry.y, m_geometry.width + dx, m_geometry.height + dy};
        const auto after = m_session.geometryWhen([&](const XSession::Geometry& g) { return g == sized; });
        ASSERT_TRUE(after.has_value());
        ASSERT_EQ(*after, sized);
        m_geometry = sized;
    }

    // The About box is open: its OK button closes it, and the dialog goes on.
    void closeAboutBoxWithOk() {
        const std::string box = m_session.waitForWindow("^About Pelliton$");
        ASSERT_FALSE(box.empty()) << "the About box did not open";
        const auto where = XSession::geometryOf(box);
        ASSERT_TRUE(where.has_value());
        const int x = where->x + kBoxFrame + kOkCentreX;
        const int y = where->y + kBoxFrame + kCaption + kOkCentreY;
        ASSERT_TRUE(m_session.xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1"));
        EXPECT_TRUE(m_session.waitForNoWindow("^About Pelliton$")) << "OK did not close the About box";
        EXPECT_EQ(m_session.windowsNamed("^Pelliton$").size(), 1u);
    }

    // The right list, in a shot of the dialog at its size now: its columns end at its client's right
    // edge, and no horizontal bar shows.
    static bool rightListFilled(const Image& shot, int firstColumnWidth) {
        std::string why;
        const auto header = locateRightListHeader(shot, why);
        if (!header) return false;
        const std::vector<int> expected{header->clientLeft + firstColumnWidth - 1,
                                        header->clientLeft + firstColumnWidth + 100 - 1, header->clientRight - 1};
        return headerSeparators(shot, *header) == expected && !showsHorizontalBar(shot, *header);
    }

    // The shot of the dialog once it is painted at its size now and the right list is filled, or the last
    // one taken when that never comes.
    Image filledShot(const std::string& name, int firstColumnWidth) const {
        return m_session.screenshotWhen(output(name), [&](const Image& shot) {
            return shot.size().width == m_geometry.width && shot.size().height == m_geometry.height &&
                   rightListFilled(shot, firstColumnWidth);
        });
    }

    void expectRightListFilled(const Image& shot, int firstColumnWidth) {
        std::string why;
        const auto header = locateRightListHeader(shot, why);
        ASSERT_TRUE(header.has_value()) << why;
        const std::vector<int> separators = headerSeparators(shot, *header);
        ASSERT_EQ(separators.size(), 3u);
        EXPECT_EQ(separators[0], header->clientLeft + firstColumnWidth - 1);
        EXPECT_EQ(separators[1], header->clientLeft + firstColumnWidth + 100 - 1);
        EXPECT_EQ(separators[2], header->clientRight - 1) << "the last column does not end at the right edge";
        EXPECT_FALSE(showsHorizontalBar(shot, *header));
    }

    XSession::Geometry m_geometry;  // as the test has resized it
    ListHeader m_header;
};

TEST_F(DialogEndToEndTest, TheProgramShowsOneWindowTitledPelliton) {
    EXPECT_EQ(m_session.windowsNamed("^Pelliton$").size(), 1u);
    expectRightListFilled(m_startShot, 100);
}

TEST_F(DialogEndToEndTest, TheCaptionIconOpensTheSystemMenuAndItsAboutEntryTheBox) {
    const int iconX = m_geometry.x + kFrame + kCaption / 2;
    const int iconY = m_geometry.y + kFrame + kCaption / 2;
    ASSERT_TRUE(m_session.xdotool("mousemove " + std::to_string(iconX) + " " + std::to_string(iconY) + " click 1"));
    sleepFor(std::chrono::milliseconds(300));  // opened by the mouse, the menu highlights no item
    ASSERT_TRUE(m_session.key("a"));  // the About entry's mnemonic
    closeAboutBoxWithOk();
}

TEST_F(DialogEndToEndTest, AltSpaceOpensTheSystemMenuAndItsLastEntryTheBox) {
    ASSERT_TRUE(m_session.key("alt+space"));
    // Opened from the keyboard, the menu highlights its first item: wait for it rather than a while.
    ASSERT_TRUE(menuShown(m_session.screenshotWhen(output("menu.png"), menuShown))) << "no menu opened";
    ASSERT_TRUE(m_session.key("Up"));  // from the first entry round to the last, the About entry
    ASSERT_TRUE(m_session.key("Return"));
    closeAboutBoxWithOk();
}

// Regression: with no window manager the keyboard went nowhere once the About box closed, and Escape
// no longer ended the dialog.
TEST_F(DialogEndToEndTest, TheDialogHasTheKeyboardAgainOnceTheAboutBoxCloses) {
    const int iconX = m_geometry.x + kFrame + kCaption / 2;
    const int iconY = m_geometry.y + kFrame + kCaption / 2;
    ASSERT_TRUE(m_session.xdotool("mousemove " + std::to_string(iconX) + " " + std::to_string(iconY) + " click 1"));
    sleepFor(std::chrono::milliseconds(300));  // opened by the mouse, the menu highlights no item
    ASSERT_TRUE(m_session.key("a"));  // the About entry's mnemonic
    closeAboutBoxWithOk();
    m_programMayEnd = true;
    ASSERT_TRUE(m_session.key("Escape"));
    const std::optional<int> status = m_session.waitForExit(std::chrono::seconds(10));
    ASSERT_TRUE(status.has_value()) << "Escape did not reach the dialog";
    EXPECT_EQ(*status, 0);
}

TEST_F(DialogEndToEndTest, ADividerDragInTheRightListKeepsItsColumnsEndingAtItsEdge) {
    const int divider = m_header.clientLeft + 100 - 1;
    const int y = m_header.middle();
    ASSERT_TRUE(m_session.drag(divider, y, divider + 40, y, 4));
    expectRightListFilled(filledShot("after-drag.png", 140), 140);
}

TEST_F(DialogEndToEndTest, ResizingByTheFrameKeepsTheRightListFilled) {
    resizeBy(90, 30);
    const Image wider = filledShot("wider.png", 100);
    ASSERT_EQ(wider.size().width, m_geometry.width);
    expectRightListFilled(wider, 100);

    resizeBy(-150, 0);
    const Image narrower = filledShot("narrower.png", 100);
    ASSERT_EQ(narrower.size().width, m_geometry.width);
    expectRightListFilled(narrower, 100);
}

TEST_F(DialogEndToEndTest, GrowingUntilEverythingFitsScrollsTheRightListBackIntoView) {
    const XSession::Geometry original = m_geometry;
    resizeBy(-230, -200);  // the right list now needs both bars
    // Its bars' far arrows, inside the list's 1-px border at the client's bottom-right.
    const int right = m_geometry.x + m_geometry.width - kFrame - 1;
    const int bottom = m_geometry.y + m_geometry.height - kFrame - 1;
    const std::string down =
        std::to_string(right - kScrollBar / 2) + " " + std::to_string(bottom - kScrollBar - kScrollBar / 2);
    const std::string across =
        std::to_string(right - kScrollBar - kScrollBar / 2) + " " + std::to_string(bottom - kScrollBar / 2);
    ASSERT_TRUE(m_session.xdotool("mousemove " + down + " click --repeat 12 --delay 40 1"));
    ASSERT_TRUE(m_session.xdotool("mousemove " + across + " click --repeat 12 --delay 40 1"));
    // The header scrolled with the columns: what it shows at the list's left is no longer column 0.
    const int client = m_geometry.width - 2 * kFrame;
    const int scrolledLeft = kFrame + client - (client / 2 - 3) + 1;
    const auto headerMoved = [&](const Image& shot) {
        int moved = 0;
        for (int x = 0; x < 60; ++x)
            if (!(shot.pixel(scrolledLeft + x, m_header.middle()) ==
                  m_startShot.pixel(m_header.clientLeft + x, m_header.middle())))
                ++moved;
        return moved > 0;
    };
    ASSERT_TRUE(headerMoved(m_session.screenshotWhen(output("scrolled.png"), headerMoved)))
        << "the right list did not scroll right";

    resizeBy(original.width - m_geometry.width, original.height - m_geometry.height);
    // Back at the size it opened with, the right list shows what it showed then: row 0 and column 0.
    const auto differing = [&](const Image& shot) {
        if (!(shot.size() == m_startShot.size())) return -1;
        int count = 0;
        for (int y = m_header.top; y < shot.size().height - kFrame - 1; ++y)
            for (int x = m_header.clientLeft; x < m_header.clientRight; ++x)
                if (!(shot.pixel(x, y) == m_startShot.pixel(x, y))) ++count;
        return count;
    };
    const Image after =
        m_session.screenshotWhen(output("grown.png"), [&](const Image& shot) { return differing(shot) == 0; });
    EXPECT_EQ(differing(after), 0) << "the right list is not back at row 0 and column 0";
    expectRightListFilled(after, 100);
}

}  // namespace
}  // namespace pelliton::e2e
