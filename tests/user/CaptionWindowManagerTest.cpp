// A captioned top-level window on a headless host that stands in for a desktop with a window manager: a
// press on the caption or frame stays the program's until the pointer passes the drag threshold, so that
// a click stays a click, and is then handed to the window manager from the point pressed.
#include <memory>
#include <optional>
#include <vector>

#include "platform/user/MessageSpy.h"
#include "platform/user/WindowManager.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/user/TestWindow.h"

using platform::gfx::Point;
using platform::gfx::Rect;
using platform::host::HeadlessHost;
using platform::host::HitArea;
using platform::user::MessageSpy;
using platform::user::WindowManager;

namespace {

constexpr int kLeft = 100, kTop = 100, kWidth = 300, kHeight = 200;
constexpr Rect kStart{kLeft, kTop, kLeft + kWidth, kTop + kHeight};
constexpr Point kCaption{150, 15};  // in the window

class CaptionWindowManagerTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        host().setWindowManager(true);
        testwin::registerClass(u"CaptionWindowManagerTest", CS_DBLCLKS, nullptr, GetSysColorBrush(COLOR_BTNFACE));
        hwnd = testwin::create(u"CaptionWindowManagerTest", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kLeft, kTop, kWidth,
                               kHeight);
        pump();
        spy.clear();
    }

    platform::host::SurfaceId surface() const { return WindowManager::instance().find(hwnd)->surface; }
    Rect windowRect() const {
        RECT r;
        GetWindowRect(hwnd, &r);
        return {r.left, r.top, r.right, r.bottom};
    }
    static Point onScreen(Point inWindow) { return {kLeft + inWindow.x, kTop + inWindow.y}; }

    void moveTo(Point screen) {
        host().mouseMove(screen);
        pump();
    }
    void press(Point screen) {
        moveTo(screen);
        host().mouseDown();
        pump();
    }
    void release() {
        host().mouseUp();
        pump();
    }
    int count(UINT message) const {
        int n = 0;
        for (const auto& r : spy.records())
            if (r.hwnd == hwnd && r.message == message) ++n;
        return n;
    }

    HWND hwnd = nullptr;
    MessageSpy spy;
};

struct HandoffCase {
    const char* name;
    Point from;  // in the window
    HitArea area;
};

class CaptionHandoffTest : public CaptionWindowManagerTest, public ::testing::WithParamInterface<HandoffCase> {};

// Past the threshold the window manager is handed the press, with the point pressed, and moves or sizes
// the window from there; the program moves nothing itself, and its loop ends at the release.
TEST_P(CaptionHandoffTest, ADragPastTheThresholdIsTheWindowManagersFromThePointPressed) {
    const HandoffCase& c = GetParam();
    const Point from = onScreen(c.from);
    press(from);
    moveTo({from.x + 3, from.y - 2});
    EXPECT_TRUE(host().handedDrags().empty()) << "handed over within the threshold";
    moveTo({from.x + 6, from.y - 2});
    const std::vector<HeadlessHost::HandedDrag> handed{{surface(), c.area, from}};
    EXPECT_EQ(host().handedDrags(), handed);
    moveTo({from.x + 40, from.y + 30});
    EXPECT_EQ(host().handedDrags(), handed) << "handed over twice";
    release();
    EXPECT_EQ(windowRect(), kStart) << "the program moved the window the window manager drags";
    EXPECT_EQ(count(WM_MOVING) + count(WM_SIZING), 0);
    EXPECT_EQ(count(WM_ENTERSIZEMOVE), 1);
    EXPECT_EQ(count(WM_EXITSIZEMOVE), 1);
    EXPECT_EQ(GetCapture(), nullptr);
}

const HandoffCase kHandoffCases[] = {
    {"Caption", kCaption, HitArea::Caption},
    {"LeftEdge", {0, 100}, HitArea::Left},
    {"RightEdge", {299, 100}, HitArea::Right},
    {"TopEdge", {150, 0}, HitArea::Top},
    {"BottomEdge", {150, 199}, HitArea::Bottom},
    {"TopLeftCorner", {0, 0}, HitArea::TopLeft},
    {"TopRightCorner", {299, 0}, HitArea::TopRight},
    {"BottomLeftCorner", {0, 199}, HitArea::BottomLeft},
    {"BottomRightCorner", {299, 199}, HitArea::BottomRight},
};

INSTANTIATE_TEST_SUITE_P(Areas, CaptionHandoffTest, ::testing::ValuesIn(kHandoffCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The threshold is SM_CXDRAG across and SM_CYDRAG down, either way: a press released within it is a
// click, which moves nothing and hands nothing over.
TEST_F(CaptionWindowManagerTest, APressReleasedWithinTheDragThresholdIsAClick) {
    ASSERT_EQ(GetSystemMetrics(SM_CXDRAG), 4);
    ASSERT_EQ(GetSystemMetrics(SM_CYDRAG), 4);
    struct Travel {
        int dx, dy;
        bool drag;
    };
    const Travel travels[] = {{0, 0, false},  {4, 0, false},  {-4, 0, false}, {0, 4, false},
                              {0, -4, false}, {4, -4, false}, {5, 0, true},   {-5, 0, true},
                              {0, 5, true},   {0, -5, true},  {-4, 5, true},  {5, -4, true}};
    for (const Travel& t : travels) {
        const std::size_t handedBefore = host().handedDrags().size();
        const int exitsBefore = count(WM_EXITSIZEMOVE);
        const Point from = onScreen(kCaption);
        press(from);
        moveTo({from.x + t.dx, from.y + t.dy});
        release();
        host().advanceTime(1000);  // no double-click with the next
        EXPECT_EQ(host().handedDrags().size(), handedBefore + (t.drag ? 1 : 0)) << t.dx << "," << t.dy;
        EXPECT_EQ(windowRect(), kStart) << t.dx << "," << t.dy;
        EXPECT_EQ(count(WM_EXITSIZEMOVE), exitsBefore + 1) << t.dx << "," << t.dy;
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

// A press and release in one quick motion may reach the program before the window manager takes the
// pointer: the program then finishes the drag itself, from the point pressed to the point released.
TEST_F(CaptionWindowManagerTest, AReleaseBeforeTheWindowManagerTookThePointerFinishesTheDragHere) {
    const Point caption = onScreen(kCaption);
    press(caption);
    moveTo({caption.x + 60, caption.y + 40});
    ASSERT_EQ(host().handedDrags().size(), 1u);
    host().mouseUpBeforeWindowManager();
    pump();
    EXPECT_EQ(windowRect(), kStart.offset(60, 40));
    EXPECT_EQ(count(WM_EXITSIZEMOVE), 1);

    const Point corner = onScreen({299 + 60, 199 + 40});
    press(corner);
    moveTo({corner.x + 30, corner.y + 20});
    ASSERT_EQ(host().handedDrags().size(), 2u);
    host().mouseUpBeforeWindowManager();
    pump();
    EXPECT_EQ(windowRect(), (Rect{kLeft + 60, kTop + 40, kLeft + 60 + kWidth + 30, kTop + 40 + kHeight + 20}));
    EXPECT_EQ(GetCapture(), nullptr);
}

// A click, a double-click and a right-click on the caption are the program's, as without a window manager.
TEST_F(CaptionWindowManagerTest, TheCaptionsClicksStayTheProgramsOwn) {
    const Point caption = onScreen(kCaption);
    for (int click = 0; click < 2; ++click) {
        press(caption);
        release();
    }
    EXPECT_EQ(count(WM_NCLBUTTONDBLCLK), 1);
    EXPECT_TRUE(IsZoomed(hwnd));
    // Maximised, the window stays where it is: nothing to hand over.
    host().advanceTime(1000);
    const Point maximisedCaption{300, 10};
    press(maximisedCaption);
    moveTo({maximisedCaption.x + 40, maximisedCaption.y + 30});
    release();
    EXPECT_TRUE(host().handedDrags().empty());
    EXPECT_TRUE(IsZoomed(hwnd));

    host().advanceTime(1000);
    for (int click = 0; click < 2; ++click) {
        press(maximisedCaption);
        release();
    }
    EXPECT_FALSE(IsZoomed(hwnd));
    EXPECT_EQ(windowRect(), kStart);

    moveTo(caption);
    host().mouseDown(platform::host::MouseButton::Right);
    host().mouseUp(platform::host::MouseButton::Right);
    pump();
    EXPECT_EQ(count(WM_CONTEXTMENU), 1);
    EXPECT_TRUE(host().handedDrags().empty());
}

// Move from the system menu holds no button: the program's own loop follows the pointer until a click.
TEST_F(CaptionWindowManagerTest, AMoveFromTheSystemMenuIsNeverHandedOver) {
    moveTo(onScreen({150, 100}));
    SendMessageW(hwnd, WM_SYSCOMMAND, SC_MOVE, 0);
    const Point from = host().pointer();
    moveTo({from.x + 25, from.y + 5});
    EXPECT_EQ(windowRect(), kStart.offset(25, 5));
    press({from.x + 30, from.y + 10});
    release();
    EXPECT_TRUE(host().handedDrags().empty());
    EXPECT_EQ(windowRect(), kStart.offset(30, 10));
}

// A window manager that runs but cannot be asked: past the threshold the program drags by itself, from
// the point pressed, so that the window catches up with the pointer at once.
class RefusingWindowManagerHost : public HeadlessHost {
public:
    bool beginWindowManagerDrag(platform::host::SurfaceId, HitArea, Point) override { return false; }
};

class CaptionRefusingWindowManagerTest : public CaptionWindowManagerTest {
protected:
    std::unique_ptr<HeadlessHost> createHost() override { return std::make_unique<RefusingWindowManagerHost>(); }
};

TEST_F(CaptionRefusingWindowManagerTest, ADragThatCannotBeHandedOverIsTheProgramsFromThePress) {
    const Point caption = onScreen(kCaption);
    press(caption);
    moveTo({caption.x + 3, caption.y});
    EXPECT_EQ(windowRect(), kStart) << "moved within the threshold";
    moveTo({caption.x + 20, caption.y + 10});
    EXPECT_EQ(windowRect(), kStart.offset(20, 10));
    moveTo({caption.x + 50, caption.y + 30});
    release();
    EXPECT_EQ(windowRect(), kStart.offset(50, 30));
    EXPECT_EQ(count(WM_EXITSIZEMOVE), 1);
}

}  // namespace
