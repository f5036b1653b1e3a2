// The real program's top-level window from launch, and through maximise, minimise and restore, with and
// without a window manager: one window is mapped, and a window maximised before it was minimised comes
// back maximised and painted whole. What the window manager does on its own the program follows.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <memory>

#include "tests/e2e/DemoLayout.h"
#include "tests/e2e/ProgramTest.h"
#include "tests/e2e/TopLevelWindowLog.h"

namespace pelliton::e2e {
namespace {

using platform::gfx::Color;
using platform::gfx::Image;

// The caption of a WS_THICKFRAME window: a 4-px sizing frame, a 23-px band, 25 x 19 buttons from the
// right: close, 2 px, maximise or restore, then minimise.
constexpr int kFrame = 4;
constexpr int kCaptionMiddle = kFrame + 23 / 2;
constexpr int kMaximizeMiddleFromRight = kFrame + 2 + 25 + 2 + 25 / 2;
constexpr int kMinimizeMiddleFromRight = kMaximizeMiddleFromRight + 25;
constexpr Color kActiveCaption{0, 84, 166};
constexpr Color kListBody{255, 255, 255};
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

::Window windowId(const std::string& name) { return static_cast<::Window>(std::strtoul(name.c_str(), nullptr, 10)); }

int ignoreXError(Display*, XErrorEvent*) { return 0; }

// Whether the window is mapped and shows: false while a window manager keeps it minimised.
bool viewable(const std::string& window) {
    XSetErrorHandler(ignoreXError);
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XWindowAttributes attributes{};
    const bool shows =
        XGetWindowAttributes(display, windowId(window), &attributes) && attributes.map_state == IsViewable;
    XCloseDisplay(display);
    return shows;
}

template <typename Predicate>
bool within(std::chrono::milliseconds timeout, Predicate holds) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!holds()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        sleepFor(std::chrono::milliseconds(50));
    }
    return true;
}

// A pager's request to the window manager to maximise or restore a window (_NET_WM_STATE, source 2).
bool askWindowManagerToMaximize(const std::string& window, bool maximize) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = windowId(window);
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = maximize ? 1 : 0;
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = 2;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

class WindowStateEndToEndTest : public ProgramTest {
protected:
    void beforeProgram() override {
        m_log = std::make_unique<TopLevelWindowLog>();
        ASSERT_TRUE(m_log->listening()) << "cannot listen on the root window";
    }

    bool clickOnCaption(const XSession::Geometry& at, int fromRight) const {
        return m_session.xdotool("mousemove " + std::to_string(at.x + at.width - fromRight) + " " +
                                 std::to_string(at.y + kCaptionMiddle) + " click 1");
    }

    // The window covers the screen and its pixels show it painted at that size: the caption across the
    // top, both lists down to the bottom, nothing of the blank the host shows where no frame reaches.
    void expectMaximizedAndPaintedWhole(const std::string& shotName) {
        const auto covers = [](const XSession::Geometry& g) {
            return g.x <= 0 && g.y <= 0 && g.x + g.width >= kScreenWidth && g.y + g.height >= kScreenHeight;
        };
        const auto geometry = m_session.geometryWhen(covers);
        ASSERT_TRUE(geometry.has_value());
        EXPECT_TRUE(covers(*geometry)) << geometry->x << "," << geometry->y << " " << geometry->width << "x"
                                       << geometry->height;
        const int captionY = geometry->y + kFrame + 4;
        const int nearBottom = kScreenHeight - 40;
        Image screen;
        const auto paintedWhole = [&] {
            screen = m_session.screenshotOfScreen(output(shotName));
            return screen.size().width == kScreenWidth &&
                   screen.pixel(kScreenWidth - 200, captionY) == kActiveCaption &&
                   screen.pixel(kScreenWidth - 60, nearBottom) == kListBody &&
                   screen.pixel(60, nearBottom) == kListBody;
        };
        within(std::chrono::seconds(10), paintedWhole);
        ASSERT_EQ(screen.size().width, kScreenWidth);
        EXPECT_EQ(screen.pixel(kScreenWidth - 200, captionY), kActiveCaption) << "the caption stops short";
        EXPECT_EQ(screen.pixel(kScreenWidth - 60, nearBottom), kListBody) << "the right list stops short";
        EXPECT_EQ(screen.pixel(60, nearBottom), kListBody) << "the left list stops short";
    }

    std::unique_ptr<TopLevelWindowLog> m_log;
};

class WindowStateWithWindowManagerEndToEndTest : public WindowStateEndToEndTest {
protected:
    bool withWindowManager() const override { return true; }
};

void expectOneWindowMapped(TopLevelWindowLog& log) {
    const std::vector<TopLevelWindowLog::Entry> entries = log.entries();
    int mapped = 0, unmapped = 0, destroyed = 0;
    for (const auto& entry : entries) {
        mapped += entry.change == TopLevelWindowLog::Change::Mapped;
        unmapped += entry.change == TopLevelWindowLog::Change::Unmapped;
        destroyed += entry.change == TopLevelWindowLog::Change::Destroyed;
    }
    EXPECT_EQ(mapped, 1) << TopLevelWindowLog::describe(entries);
    EXPECT_EQ(unmapped, 0) << TopLevelWindowLog::describe(entries);
    EXPECT_EQ(destroyed, 0) << TopLevelWindowLog::describe(entries);
}

TEST_F(WindowStateEndToEndTest, OneTopLevelWindowIsMappedFromLaunchToTheFirstPaint) { expectOneWindowMapped(*m_log); }

TEST_F(WindowStateWithWindowManagerEndToEndTest, OneTopLevelWindowIsMappedFromLaunchToTheFirstPaint) {
    expectOneWindowMapped(*m_log);
}

// Without a window manager the minimised window is a bar at the bottom-left, which a click restores.
TEST_F(WindowStateEndToEndTest, MaximisedThenMinimisedTheWindowIsRestoredMaximised) {
    ASSERT_TRUE(clickOnCaption(m_startGeometry, kMaximizeMiddleFromRight));
    const auto maximized = m_session.geometryWhen([](const XSession::Geometry& g) { return g.width > kScreenWidth; });
    ASSERT_TRUE(maximized && maximized->width > kScreenWidth) << "not maximised";
    ASSERT_TRUE(clickOnCaption(*maximized, kMinimizeMiddleFromRight));
    const auto bar = m_session.geometryWhen([](const XSession::Geometry& g) { return g.width == 160; });
    ASSERT_TRUE(bar && bar->width == 160) << "not minimised";
    ASSERT_TRUE(m_session.xdotool("mousemove 80 " + std::to_string(kScreenHeight - 12) + " click 1"));
    expectMaximizedAndPaintedWhole("restored.png");
    EXPECT_EQ(m_session.geometry(), maximized);
}

// Under a window manager the minimised window is given back as from a taskbar.
TEST_F(WindowStateWithWindowManagerEndToEndTest, MaximisedThenMinimisedTheWindowIsRestoredMaximised) {
    ASSERT_TRUE(clickOnCaption(m_startGeometry, kMaximizeMiddleFromRight));
    const auto maximized = m_session.geometryWhen([](const XSession::Geometry& g) { return g.width == kScreenWidth; });
    ASSERT_TRUE(maximized && maximized->width == kScreenWidth) << "not maximised";
    ASSERT_TRUE(clickOnCaption(*maximized, kMinimizeMiddleFromRight));
    ASSERT_TRUE(within(std::chrono::seconds(5), [&] { return !viewable(m_session.window()); })) << "not minimised";
    ASSERT_TRUE(m_session.xdotool("windowactivate " + m_session.window()));
    ASSERT_TRUE(within(std::chrono::seconds(5), [&] { return viewable(m_session.window()); })) << "not given back";
    expectMaximizedAndPaintedWhole("restored.png");
    EXPECT_EQ(m_session.geometry(), maximized);
}

// The window manager maximises the window itself: the program knows it maximised, so that its caption's
// button restores it; minimised and given back by the window manager, it is maximised still.
TEST_F(WindowStateWithWindowManagerEndToEndTest, TheWindowManagersOwnChangesAreTheProgramsToo) {
    ASSERT_TRUE(askWindowManagerToMaximize(m_session.window(), true));
    const auto maximized = m_session.geometryWhen([](const XSession::Geometry& g) { return g.width == kScreenWidth; });
    ASSERT_TRUE(maximized && maximized->width == kScreenWidth) << "not maximised";
    ASSERT_TRUE(m_session.xdotool("windowminimize --sync " + m_session.window()));
    ASSERT_TRUE(m_session.xdotool("windowactivate " + m_session.window()));
    ASSERT_TRUE(within(std::chrono::seconds(5), [&] { return viewable(m_session.window()); })) << "not given back";
    expectMaximizedAndPaintedWhole("maximised.png");

    ASSERT_TRUE(clickOnCaption(*maximized, kMaximizeMiddleFromRight));
    const auto restored = m_session.geometryWhen([&](const XSession::Geometry& g) { return g == m_startGeometry; });
    EXPECT_EQ(restored, m_startGeometry) << "the caption's button did not restore the window";
    const Image shot = m_session.screenshotWhen(output("restored.png"), [&](const Image& image) {
        return image.size().width == m_startGeometry.width && looksPainted(image);
    });
    EXPECT_EQ(shot.pixel(m_startGeometry.width / 2, kFrame + 2), kActiveCaption) << "not painted at the normal size";
}

}  // namespace
}  // namespace pelliton::e2e
