// The real program's own caption and frame on an X server with no window manager: dragging the caption
// moves the window, dragging its bottom-right corner resizes it, and the close button ends the program.
// The caption and frame are found from the window's geometry and the fixed frame metrics.
#include <gtest/gtest.h>

#include "tests/e2e/DemoLayout.h"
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

// With a window manager, the presses on our caption and frame are handed to it, and it moves and sizes.
class FrameWithWindowManagerEndToEndTest : public FrameEndToEndTest {
protected:
    bool withWindowManager() const override { return true; }
};

TEST_F(FrameWithWindowManagerEndToEndTest, TheWindowManagerMovesByTheCaptionAndSizesByTheCorner) {
    ASSERT_TRUE(
        slowDragOnScreen(m_startGeometry.x + m_startGeometry.width / 2, m_startGeometry.y + kCaptionMiddle, 60, 30, 3));
    const XSession::Geometry moved{m_startGeometry.x + 60, m_startGeometry.y + 30, m_startGeometry.width,
                                   m_startGeometry.height};
    const auto afterMove = m_session.geometryWhen([&](const XSession::Geometry& g) { return g == moved; });
    ASSERT_TRUE(afterMove.has_value());
    EXPECT_EQ(*afterMove, moved);

    ASSERT_TRUE(slowDragOnScreen(moved.x + moved.width - 2, moved.y + moved.height - 2, 45, 30, 3));
    const XSession::Geometry sized{moved.x, moved.y, moved.width + 45, moved.height + 30};
    const auto afterSize = m_session.geometryWhen([&](const XSession::Geometry& g) { return g == sized; });
    ASSERT_TRUE(afterSize.has_value());
    EXPECT_EQ(*afterSize, sized);
    const Image shot = m_session.screenshotWhen(output("sized.png"), [&](const Image& image) {
        return image.size().width == sized.width && image.pixel(sized.width - 1, sized.height - 1) == kWindowFrame;
    });
    EXPECT_EQ(shot.pixel(sized.width - 1, sized.height - 1), kWindowFrame) << "not painted at the new size";
    EXPECT_TRUE(m_session.programRunning());
}

TEST_F(FrameWithWindowManagerEndToEndTest, DoubleClickingTheCaptionMaximisesTheWindow) {
    // Each press held a moment, as a hand does: the window manager is handed the first one to drag.
    ASSERT_TRUE(m_session.xdotool("mousemove " + std::to_string(m_startGeometry.x + m_startGeometry.width / 2) + " " +
                                  std::to_string(m_startGeometry.y + kCaptionMiddle)));
    for (int click = 0; click < 2; ++click) {
        ASSERT_TRUE(m_session.xdotool("mousedown 1"));
        sleepFor(std::chrono::milliseconds(80));
        ASSERT_TRUE(m_session.xdotool("mouseup 1"));
        sleepFor(std::chrono::milliseconds(80));
    }
    const auto after = m_session.geometryWhen([](const XSession::Geometry& g) { return g.width == 1024; });
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->width, 1024);
    EXPECT_EQ(after->height, 768);
    EXPECT_TRUE(m_session.programRunning());
}

// A press and release in one motion, as a tap on a touchpad makes it, is a click: the window manager,
// which would take the pointer only after the release, is never handed it.
TEST_F(FrameWithWindowManagerEndToEndTest, AQuickClickOnTheCaptionLeavesTheWindowWhereItWas) {
    const int x = m_startGeometry.x + m_startGeometry.width / 2;
    const int y = m_startGeometry.y + kCaptionMiddle;
    ASSERT_TRUE(m_session.xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1"));
    sleepFor(std::chrono::milliseconds(200));
    for (int step = 1; step <= 4; ++step) {
        ASSERT_TRUE(
            m_session.xdotool("mousemove " + std::to_string(x + 20 * step) + " " + std::to_string(y + 15 * step)));
        sleepFor(std::chrono::milliseconds(50));
    }
    // Nothing is to happen: the window is given a second to follow the pointer, and must not.
    const auto after = m_session.geometryWhen([&](const XSession::Geometry& g) { return g != m_startGeometry; },
                                              std::chrono::seconds(1));
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(*after, m_startGeometry) << "the window followed the pointer after the click";
}

TEST_F(FrameWithWindowManagerEndToEndTest, ClickingTheCloseButtonEndsTheProgramWithStatusZero) { closeByTheButton(); }

}  // namespace
}  // namespace pelliton::e2e
