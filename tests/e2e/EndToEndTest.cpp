// The real Pelliton executable on a private X server, driven by real mouse and keyboard input: the
// column-fill list's divider follows a drag, its resize cursor shows where it should, Ctrl+NumPad+ refits.
#include <gtest/gtest.h>

#include <vector>

#include "tests/e2e/DemoLayout.h"
#include "tests/e2e/ProgramTest.h"

namespace pelliton::e2e {
namespace {

using platform::gfx::Image;

// Column 0 and column 1 are filled 100 pixels wide; a header item's separator is its last column.
constexpr int kFirstColumnWidth = 100;
constexpr int kTextClearance = 70;  // past a column's header text, before its separator

class DemoEndToEndTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::string why;
        const auto header = locateRightListHeader(m_startShot, why);
        ASSERT_TRUE(header.has_value()) << why;
        m_header = *header;
        m_divider = dividerAfter(m_startShot, m_header.clientLeft);
    }

    // The x of the first header separator right of a column starting at `columnLeft`.
    int dividerAfter(const Image& shot, int columnLeft) const {
        return firstChange(shot, m_header.middle(), columnLeft + kTextClearance, m_header.clientRight);
    }

    ListHeader m_header;
    int m_divider = -1;
};

TEST_F(DemoEndToEndTest, DraggingTheFirstDividerMovesItAndTheColumnsAfterIt) {
    ASSERT_EQ(m_divider, m_header.clientLeft + kFirstColumnWidth - 1);
    const int secondDivider = dividerAfter(m_startShot, m_divider + 1);
    ASSERT_EQ(secondDivider, m_divider + kFirstColumnWidth);

    const int y = m_header.middle();
    ASSERT_TRUE(m_session.drag(m_divider, y, m_divider + 40, y, 4));
    // The program may still be working through the moves when xdotool returns: wait for the last one.
    const Image after = m_session.screenshotWhen(output("after-drag.png"), [&](const Image& shot) {
        return dividerAfter(shot, m_header.clientLeft) == m_divider + 40;
    });

    EXPECT_EQ(dividerAfter(after, m_header.clientLeft), m_divider + 40);
    EXPECT_EQ(dividerAfter(after, m_divider + 41), secondDivider + 40);
    EXPECT_EQ(after.pixel(m_divider, y), m_startShot.pixel(m_divider - 5, y)) << "the old separator is still drawn";
}

// Each frame the program presents during a leftward drag shows the columns ending at the right edge,
// while the button is still held, and not one step short of it.
TEST_F(DemoEndToEndTest, HeldLeftwardDragEndsTheColumnsAtTheRightEdge) {
    const int y = m_header.middle();
    ASSERT_TRUE(m_session.xdotool("mousemove --window " + m_session.window() + " " + std::to_string(m_divider) + " " +
                                  std::to_string(y) + " mousedown 1"));
    for (int step = 1; step <= 4; ++step) ASSERT_TRUE(m_session.moveTo(m_divider - 5 * step, y));
    const Image held = m_session.screenshotWhen(output("held-left.png"), [&](const Image& shot) {
        return dividerAfter(shot, m_header.clientLeft) == m_divider - 20;
    });
    ASSERT_TRUE(m_session.xdotool("mouseup 1"));

    const std::vector<int> separators = headerSeparators(held, m_header);
    ASSERT_EQ(separators.size(), 3u);
    EXPECT_EQ(separators[0], m_divider - 20);
    EXPECT_EQ(separators[1], m_divider - 20 + kFirstColumnWidth);
    EXPECT_EQ(separators[2], m_header.clientRight - 1) << "the last column ends short of the right edge";
}

TEST_F(DemoEndToEndTest, ResizeCursorShowsOverADividerButNotOverTheLastColumnsOwn) {
    const int y = m_header.middle();
    ASSERT_TRUE(m_session.moveTo(m_divider, y));
    EXPECT_EQ(m_session.waitForCursor("sb_h_double_arrow"), "sb_h_double_arrow");

    ASSERT_TRUE(m_session.moveTo(m_divider + 30, m_header.bottom + 40));
    EXPECT_EQ(m_session.waitForCursor("left_ptr"), "left_ptr");

    // Into the last column's divider zone from inside its header item: nothing sets a resize cursor.
    const int lastEdge = m_header.clientRight;
    ASSERT_TRUE(m_session.moveTo(lastEdge - 40, y));
    ASSERT_EQ(m_session.waitForCursor("left_ptr"), "left_ptr");
    ASSERT_TRUE(m_session.moveTo(lastEdge - 10, y));
    ASSERT_TRUE(m_session.moveTo(lastEdge - 2, y));
    sleepFor(std::chrono::milliseconds(300));
    EXPECT_EQ(m_session.cursorName(), "left_ptr");

    // The program is still following the pointer: the first divider changes the cursor at once.
    ASSERT_TRUE(m_session.moveTo(m_divider, y));
    EXPECT_EQ(m_session.waitForCursor("sb_h_double_arrow"), "sb_h_double_arrow");
}

// Straight into the last column's divider zone from places that show other cursors: the arrow shows
// there whichever way the pointer comes in.
TEST_F(DemoEndToEndTest, TheLastColumnsZoneShowsTheArrowWhicheverWayThePointerComes) {
    const int y = m_header.middle();
    const int lastEdge = m_header.clientRight;
    const struct Arrival {
        const char* from;
        int x, y;
        const char* cursor;  // shown there, in the test's theme
        int leftOfEdge;  // where in the zone the pointer goes
    } arrivals[] = {
        {"the first divider", m_divider, y, "sb_h_double_arrow", 10},
        {"the second divider", m_divider + kFirstColumnWidth, y, "sb_h_double_arrow", 2},
        {"the frame's right edge", m_startGeometry.width - 2, m_startGeometry.height / 2, "sb_h_double_arrow", 10},
        {"the frame's bottom-right corner", m_startGeometry.width - 2, m_startGeometry.height - 2, "bd_double_arrow",
         2},
    };
    for (const Arrival& a : arrivals) {
        SCOPED_TRACE(a.from);
        ASSERT_TRUE(m_session.moveTo(a.x, a.y));
        ASSERT_EQ(m_session.waitForCursor(a.cursor), a.cursor);
        ASSERT_TRUE(m_session.moveTo(lastEdge - a.leftOfEdge, y));
        EXPECT_EQ(m_session.waitForCursor("left_ptr"), "left_ptr");
    }
}

TEST_F(DemoEndToEndTest, CtrlNumPadPlusAutoFitsTheColumns) {
    // A click in the body gives the column-fill list the keyboard focus.
    ASSERT_TRUE(m_session.moveTo(m_divider + 50, m_header.bottom + 8));
    ASSERT_TRUE(m_session.xdotool("click 1"));
    ASSERT_TRUE(m_session.key("ctrl+KP_Add"));
    const Image after = m_session.screenshotWhen(output("after-autofit.png"), [&](const Image& shot) {
        return dividerAfter(shot, m_header.clientLeft) != m_divider;
    });
    const int fitted = dividerAfter(after, m_header.clientLeft);
    EXPECT_NE(fitted, m_divider) << "column 0 kept its width";
    EXPECT_GT(fitted, m_header.clientLeft + 20);
}

// Regression: SDL dropped a press that came with the window's gaining the focus, so the click that
// activated the window never reached the list.
TEST_F(DemoEndToEndTest, TheClickThatActivatesTheWindowSelectsTheRow) {
    const int x = m_header.clientLeft + 95;  // column 0, right of its text
    const int y = m_header.bottom + 8;  // the first row
    const auto unselected = m_startShot.pixel(x, y);
    ASSERT_TRUE(m_session.focusElsewhere());
    sleepFor(std::chrono::milliseconds(200));
    ASSERT_TRUE(m_session.focusAndClick(x, y));
    const Image after = m_session.screenshotWhen(
        output("after-click.png"), [&](const Image& shot) { return shot.pixel(x, y) != unselected; },
        std::chrono::seconds(3));
    EXPECT_NE(after.pixel(x, y), unselected) << "the first row was not selected";
}

// Regression: a window unmapped during a divider drag (minimised, or hidden by its program) loses the
// pointer grab, so the release goes elsewhere; SDL kept the button held, and once the window was back the
// divider followed the pointer with no button pressed, until the next click, which was then lost.
TEST_F(DemoEndToEndTest, ADragWhoseReleaseWentElsewhereEndsWhenTheWindowIsBack) {
    const int y = m_header.middle();
    const std::string window = m_session.window();
    ASSERT_TRUE(m_session.xdotool("mousemove --window " + window + " " + std::to_string(m_divider) + " " +
                                  std::to_string(y) + " mousedown 1"));
    for (int step = 1; step <= 4; ++step) ASSERT_TRUE(m_session.moveTo(m_divider + 5 * step, y));
    const Image dragged = m_session.screenshotWhen(output("dragged.png"), [&](const Image& shot) {
        return dividerAfter(shot, m_header.clientLeft) == m_divider + 20;
    });
    ASSERT_EQ(dividerAfter(dragged, m_header.clientLeft), m_divider + 20);

    ASSERT_TRUE(m_session.xdotool("windowunmap --sync " + window));
    ASSERT_TRUE(m_session.xdotool("mouseup 1"));
    ASSERT_TRUE(m_session.xdotool("windowmap --sync " + window));
    sleepFor(std::chrono::milliseconds(300));
    for (int step = 1; step <= 4; ++step)
        ASSERT_TRUE(m_session.moveTo(m_divider + 20 + 10 * step, m_header.bottom + 40));
    EXPECT_EQ(m_session.waitForCursor("left_ptr"), "left_ptr") << "the pointer still drags the divider";

    // Give the program time to follow the moves; the divider must stay where the drag was left.
    sleepFor(std::chrono::milliseconds(500));
    const Image after = m_session.screenshot(output("after-moves.png"));
    EXPECT_EQ(dividerAfter(after, m_header.clientLeft), m_divider + 20);

    // SDL, too, has been told the button is up: it would drop the next press, losing the next click.
    const int x = m_header.clientLeft + 95;
    const int rowY = m_header.bottom + 8;
    const auto unselected = after.pixel(x, rowY);
    ASSERT_TRUE(m_session.moveTo(x, rowY));
    ASSERT_TRUE(m_session.xdotool("click 1"));
    const Image clicked = m_session.screenshotWhen(
        output("after-click.png"), [&](const Image& shot) { return shot.pixel(x, rowY) != unselected; },
        std::chrono::seconds(3));
    EXPECT_NE(clicked.pixel(x, rowY), unselected) << "the first click after the drag was lost";
}

}  // namespace
}  // namespace pelliton::e2e
