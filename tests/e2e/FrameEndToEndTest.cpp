// The real program's own caption and frame on an X server with no window manager: dragging the caption
// moves the window, dragging its bottom-right corner resizes it, and the close button ends the program.
// The caption and frame are found from the window's geometry and the fixed frame metrics.
#include <gtest/gtest.h>

#include "tests/e2e/DemoLayout.h"
#include "tests/e2e/MenuLook.h"
#include "tests/e2e/ProgramTest.h"

namespace pelliton::e2e {
namespace {

using platform::gfx::Color;
using platform::gfx::Image;

// A WS_THICKFRAME caption: a 4-px sizing frame, a 23-px band, 25 x 19 buttons 2 px from the right.
constexpr int kFrame = 4;
constexpr int kCaptionMiddle = kFrame + 23 / 2;
constexpr int kCloseMiddleFromRight = kFrame + 2 + 25 / 2;
constexpr Color kWindowFrame{100, 100, 100};
constexpr Color kActiveCaption{0, 84, 166};

class FrameEndToEndTest : public ProgramTest {
protected:
    // A drag at a person's pace: the window manager takes over the pointer only once the program has
    // answered the window system's hit test, and must not find the button already up by then.
    bool slowDragOnScreen(int fromX, int fromY, int dx, int dy, int steps) const {
        if (!m_session.xdotool("mousemove " + std::to_string(fromX) + " " + std::to_string(fromY) + " mousedown 1"))
            return false;
        sleepFor(std::chrono::milliseconds(300));
        for (int i = 1; i <= steps; ++i) {
            if (!m_session.xdotool("mousemove " + std::to_string(fromX + dx * i / steps) + " " +
                                   std::to_string(fromY + dy * i / steps)))
                return false;
            sleepFor(std::chrono::milliseconds(100));
        }
        sleepFor(std::chrono::milliseconds(200));
        return m_session.xdotool("mouseup 1");
    }

    // A click on the caption's close button ends the program, with status 0.
    void closeByTheButton() {
        m_programMayEnd = true;
        ASSERT_TRUE(m_session.xdotool(
            "mousemove " + std::to_string(m_startGeometry.x + m_startGeometry.width - kCloseMiddleFromRight) + " " +
            std::to_string(m_startGeometry.y + kCaptionMiddle) + " click 1"));
        const std::optional<int> status = m_session.waitForExit(std::chrono::seconds(10));
        ASSERT_TRUE(status.has_value()) << "the program is still running";
        EXPECT_EQ(*status, 0);
    }
};

TEST_F(FrameEndToEndTest, DraggingTheCaptionMovesTheWindow) {
    ASSERT_TRUE(
        dragOnScreen(m_startGeometry.x + m_startGeometry.width / 2, m_startGeometry.y + kCaptionMiddle, 60, 40, 4));
    const XSession::Geometry moved{m_startGeometry.x + 60, m_startGeometry.y + 40, m_startGeometry.width,
                                   m_startGeometry.height};
    const auto after = m_session.geometryWhen([&](const XSession::Geometry& g) { return g == moved; });
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->x, moved.x);
    EXPECT_EQ(after->y, moved.y);
    EXPECT_EQ(after->width, m_startGeometry.width);
    EXPECT_EQ(after->height, m_startGeometry.height);
    const Image shot = m_session.screenshot(output("moved.png"));
    EXPECT_EQ(shot.pixel(m_startGeometry.width / 2, kFrame + 2), kActiveCaption)
        << "the caption is not drawn where it was";
    EXPECT_TRUE(m_session.programRunning());
}

TEST_F(FrameEndToEndTest, DraggingTheBottomRightCornerResizesTheWindow) {
    ASSERT_TRUE(dragOnScreen(m_startGeometry.x + m_startGeometry.width - 2,
                             m_startGeometry.y + m_startGeometry.height - 2, 50, 30, 5));
    const XSession::Geometry sized{m_startGeometry.x, m_startGeometry.y, m_startGeometry.width + 50,
                                   m_startGeometry.height + 30};
    const auto after = m_session.geometryWhen([&](const XSession::Geometry& g) { return g == sized; });
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->width, sized.width);
    EXPECT_EQ(after->height, sized.height);
    EXPECT_EQ(after->x, m_startGeometry.x);
    EXPECT_EQ(after->y, m_startGeometry.y);
    // Painted at the new size: the frame's outer line at the new corner, the close button at the new right.
    const Image shot = m_session.screenshotWhen(output("sized.png"), [&](const Image& image) {
        return image.size().width == sized.width && image.pixel(sized.width - 1, sized.height - 1) == kWindowFrame;
    });
    ASSERT_EQ(shot.size().width, sized.width);
    EXPECT_EQ(shot.pixel(sized.width - 1, sized.height - 1), kWindowFrame);
    EXPECT_NE(shot.pixel(sized.width - kCloseMiddleFromRight, kCaptionMiddle), kActiveCaption);
    EXPECT_EQ(shot.pixel(sized.width - kFrame - 1, kFrame + 2), kActiveCaption)
        << "the caption does not reach the new right";
    EXPECT_TRUE(m_session.programRunning());
}

// With no window manager to bring a minimised window back, it stays on the screen as a small bar at the
// bottom-left that a click restores.
TEST_F(FrameEndToEndTest, MinimisedWithoutAWindowManagerItShowsAsABarThatAClickRestores) {
    constexpr int kMinimizeMiddleFromRight = kFrame + 2 + 25 + 2 + 25 + 25 / 2;
    ASSERT_TRUE(m_session.xdotool("mousemove " +
                                  std::to_string(m_startGeometry.x + m_startGeometry.width - kMinimizeMiddleFromRight) +
                                  " " + std::to_string(m_startGeometry.y + kCaptionMiddle) + " click 1"));
    const auto bar = m_session.geometryWhen([](const XSession::Geometry& g) { return g.width == 160; });
    ASSERT_TRUE(bar.has_value());
    EXPECT_EQ(*bar, (XSession::Geometry{0, 768 - 24, 160, 24}));
    ASSERT_TRUE(m_session.xdotool("mousemove 80 756 click 1"));
    const auto back = m_session.geometryWhen([&](const XSession::Geometry& g) { return g == m_startGeometry; });
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, m_startGeometry);
    const Image shot = m_session.screenshotWhen(output("restored.png"), [&](const Image& image) {
        return image.size().width == m_startGeometry.width && looksPainted(image);
    });
    EXPECT_EQ(shot.pixel(m_startGeometry.width / 2, kFrame + 2), kActiveCaption);
    EXPECT_TRUE(m_session.programRunning());
}

TEST_F(FrameEndToEndTest, ClickingTheCloseButtonEndsTheProgramWithStatusZero) { closeByTheButton(); }

// With a window manager, a press on our caption or frame is handed to it once the pointer has moved a
// few pixels with the button held, and it moves and sizes; a click stays the program's.
class FrameWithWindowManagerEndToEndTest : public FrameEndToEndTest {
protected:
    bool withWindowManager() const override { return true; }

    // Moves the pointer away in a few steps, then gives the window a second to follow it: it must not.
    void expectTheWindowToStayAsThePointerMoves(const XSession::Geometry& where, int x, int y) {
        for (int step = 1; step <= 4; ++step) {
            ASSERT_TRUE(
                m_session.xdotool("mousemove " + std::to_string(x + 20 * step) + " " + std::to_string(y + 15 * step)));
            sleepFor(std::chrono::milliseconds(50));
        }
        const auto after =
            m_session.geometryWhen([&](const XSession::Geometry& g) { return g != where; }, std::chrono::seconds(1));
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(*after, where) << "the window followed the pointer with no button held";
    }
};

TEST_F(FrameWithWindowManagerEndToEndTest, DoubleClickingTheCaptionMaximisesTheWindowAndAgainRestoresIt) {
    // Each press held a moment, as a hand does.
    const auto doubleClickAt = [&](int x, int y) {
        ASSERT_TRUE(m_session.xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y)));
        for (int click = 0; click < 2; ++click) {
            ASSERT_TRUE(m_session.xdotool("mousedown 1"));
            sleepFor(std::chrono::milliseconds(80));
            ASSERT_TRUE(m_session.xdotool("mouseup 1"));
            sleepFor(std::chrono::milliseconds(80));
        }
    };
    doubleClickAt(m_startGeometry.x + m_startGeometry.width / 2, m_startGeometry.y + kCaptionMiddle);
    const auto maximised = m_session.geometryWhen([](const XSession::Geometry& g) { return g.width == 1024; });
    ASSERT_TRUE(maximised.has_value());
    EXPECT_EQ(maximised->width, 1024);
    EXPECT_EQ(maximised->height, 768);

    // The maximised caption, away from the buttons, once the program has painted it there.
    const Image shot = m_session.screenshotWhen(output("maximised.png"), [](const Image& image) {
        return image.size().width == 1024 && image.pixel(700, 12) == kActiveCaption;
    });
    ASSERT_EQ(shot.pixel(700, 12), kActiveCaption) << "not painted maximised";
    doubleClickAt(700, 12);
    const auto restored = m_session.geometryWhen([&](const XSession::Geometry& g) { return g == m_startGeometry; });
    ASSERT_TRUE(restored.has_value());
    EXPECT_EQ(*restored, m_startGeometry);
    EXPECT_TRUE(m_session.programRunning());
}

// A press and release in one motion, as a tap on a touchpad makes it, is a click: a window manager
// handed the press would take the pointer after the release and move the window until the next click.
TEST_F(FrameWithWindowManagerEndToEndTest, AQuickClickOnTheCaptionLeavesTheWindowWhereItWas) {
    const int x = m_startGeometry.x + m_startGeometry.width / 2;
    const int y = m_startGeometry.y + kCaptionMiddle;
    ASSERT_TRUE(m_session.xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1"));
    expectTheWindowToStayAsThePointerMoves(m_startGeometry, x, y);
}

TEST_F(FrameWithWindowManagerEndToEndTest, ARightClickOnTheCaptionOpensTheSystemMenuAtThePointer) {
    const int x = m_startGeometry.width / 2, y = kCaptionMiddle;
    // The menu opens below and right of the pointer, over the lists; no item is highlighted yet.
    const auto menuCovers = [&](const Image& shot) {
        int changed = 0, all = 0;
        for (int py = y + 15; py < y + 120; ++py)
            for (int px = x + 10; px < x + 120; ++px, ++all)
                changed += shot.pixel(px, py) != m_startShot.pixel(px, py) ? 1 : 0;
        return changed * 10 > all * 8;
    };
    ASSERT_TRUE(m_session.xdotool("mousemove " + std::to_string(m_startGeometry.x + x) + " " +
                                  std::to_string(m_startGeometry.y + y) + " click 3"));
    EXPECT_TRUE(menuCovers(m_session.screenshotWhen(output("menu.png"), menuCovers))) << "no menu of ours opened";
    ASSERT_TRUE(m_session.key("Down"));
    EXPECT_TRUE(menuShown(m_session.screenshotWhen(output("highlighted.png"), menuShown)))
        << "the menu does not take the keys";
    ASSERT_TRUE(m_session.key("Escape"));
    EXPECT_TRUE(menuGone(m_session.screenshotWhen(output("closed.png"), menuGone)));
}

// Where a drag starts, how far it goes and what it does to the window's geometry.
struct WindowManagerDrag {
    const char* name;
    bool slow;  // at a person's pace; else press, moves and release in one motion, as a quick flick
    double fromX, fromY;  // in the window, as a share of its size
    int insetX, insetY;  // pixels in from the edge when the share is 0 or 1
    int dx, dy;
    int moveX, moveY, growX, growY;  // the change of position and size
};

class FrameWindowManagerDragEndToEndTest : public FrameWithWindowManagerEndToEndTest,
                                           public ::testing::WithParamInterface<WindowManagerDrag> {};

TEST_P(FrameWindowManagerDragEndToEndTest, TheWindowFollowsTheDragAndStaysWhereItWasLeft) {
    const WindowManagerDrag& c = GetParam();
    const XSession::Geometry& g = m_startGeometry;
    const auto at = [](double share, int inset, int size) {
        return share == 0 ? inset : share == 1 ? size - 1 - inset : static_cast<int>(share * size);
    };
    const int fromX = g.x + at(c.fromX, c.insetX, g.width);
    const int fromY = g.y + at(c.fromY, c.insetY, g.height);
    ASSERT_TRUE(c.slow ? slowDragOnScreen(fromX, fromY, c.dx, c.dy, 3) : dragOnScreen(fromX, fromY, c.dx, c.dy, 3));
    const XSession::Geometry expected{g.x + c.moveX, g.y + c.moveY, g.width + c.growX, g.height + c.growY};
    const auto after = m_session.geometryWhen([&](const XSession::Geometry& now) { return now == expected; });
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(*after, expected);
    // Painted at the new size: the frame's outer line at the bottom-right corner.
    const Image shot = m_session.screenshotWhen(output("after.png"), [&](const Image& image) {
        return image.size().width == expected.width &&
               image.pixel(expected.width - 1, expected.height - 1) == kWindowFrame;
    });
    EXPECT_EQ(shot.pixel(expected.width - 1, expected.height - 1), kWindowFrame) << "not painted at the new size";
    if (!c.slow) expectTheWindowToStayAsThePointerMoves(expected, fromX + c.dx, fromY + c.dy);
}

const WindowManagerDrag kWindowManagerDrags[] = {
    {"SlowCaptionDragMoves", true, 0.5, 0, 0, kCaptionMiddle, 60, 30, 60, 30, 0, 0},
    {"QuickCaptionDragMoves", false, 0.5, 0, 0, kCaptionMiddle, 60, 40, 60, 40, 0, 0},
    {"RightEdgeSizes", true, 1, 0.5, 1, 0, 45, 0, 0, 0, 45, 0},
    {"LeftEdgeSizesAndKeepsTheRight", true, 0, 0.5, 1, 0, 40, 0, 40, 0, -40, 0},
    {"BottomRightCornerSizes", true, 1, 1, 1, 1, 45, 30, 0, 0, 45, 30},
};

INSTANTIATE_TEST_SUITE_P(Drags, FrameWindowManagerDragEndToEndTest, ::testing::ValuesIn(kWindowManagerDrags),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameWithWindowManagerEndToEndTest, ClickingTheCloseButtonEndsTheProgramWithStatusZero) { closeByTheButton(); }

}  // namespace
}  // namespace pelliton::e2e
