// The non-client layout of top-level and child windows: frame widths, the caption band and its parts,
// and the hit code of chosen points, normal and maximised, with the fixed metrics.
#include <gtest/gtest.h>

#include <string>

#include "platform/user/NonClientFrame.h"
#include "platform/user/WindowManager.h"
#include "tests/support/HeadlessFixture.h"

using platform::gfx::Point;
using platform::gfx::Rect;
using platform::user::FrameKind;
using platform::user::FrameMetrics;
using platform::user::NonClientFrame;

namespace {

// Checks how a window's size, styles and frame metrics become a frame layout, and which hit code a
// point in it gets. Two tables feed parameterised tests: one compares the rectangles of a 300 x
// 200 window, the other probes single points in a window of the same size. The remaining tests try
// windows too small for their frame, and check that AdjustWindowRectEx and NonClientFrame agree.
// All points and rectangles count from the window's outer top left corner, not from the screen.
constexpr DWORD kOverlapped = WS_OVERLAPPEDWINDOW;
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Has the same caption, button and sizing bits as WS_OVERLAPPEDWINDOW and adds WS_POPUP, so its
// row in the table expects the same rectangles as kOverlapped.
constexpr DWORD kSizingDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// The tables fill this by position, so the order of the fields matters, above all among the eight
// rectangles, where a swap would still compile. An empty rectangle stands for a part the window
// does not have.
struct LayoutCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    bool topLevel;
    FrameKind kind;
    Rect client, caption, sysMenu, icon, text, close, maximize, minimize;
    // Stays last with a default so that a row can leave it out; only the modal box row sets it to
    // false.
    bool iconPlace = true;
};

// Right and bottom edges are exclusive. In the first row the frame takes 4 pixels and the caption
// 23, so the client starts at 4 + 23 = 27. The 16-pixel icon is centred in the 23-pixel square: 4
// + 3 = 7. The close button ends 2 short of the caption's right edge, 296 - 2 = 294, and is 25
// wide, so it starts at 269. Maximize ends 2 before that, at 267, and minimize touches maximize at
// 242. The text keeps 2 pixels from its neighbours: 27 + 2 = 29 and 217 - 2 = 215.
const LayoutCase kLayouts[] = {
    {"SizingFrameWithAllButtons",
     kOverlapped,
     0,
     true,
     FrameKind::Sizing,
     {4, 27, 296, 196},
     {4, 4, 296, 27},
     {4, 4, 27, 27},
     {7, 7, 23, 23},
     {29, 4, 215, 27},
     {269, 6, 294, 25},
     {242, 6, 267, 25},
     {217, 6, 242, 25}},
    {"TheDemoDialogsStyle",
     kSizingDialog,
     WS_EX_APPWINDOW,
     true,
     FrameKind::Sizing,
     {4, 27, 296, 196},
     {4, 4, 296, 27},
     {4, 4, 27, 27},
     {7, 7, 23, 23},
     {29, 4, 215, 27},
     {269, 6, 294, 25},
     {242, 6, 267, 25},
     {217, 6, 242, 25}},
    {"DialogFrameWithCloseOnly",
     kDialog,
     0,
     true,
     FrameKind::Dialog,
     {3, 26, 297, 197},
     {3, 3, 297, 26},
     {3, 3, 26, 26},
     {6, 6, 22, 22},
     {28, 3, 268, 26},
     {270, 5, 295, 24},
     {},
     {}},
    {"ModalBoxGivenNoIconStartsItsTextAtTheLeftMargin",
     kDialog,
     WS_EX_DLGMODALFRAME,
     true,
     FrameKind::Dialog,
     {3, 26, 297, 197},
     {3, 3, 297, 26},
     {},
     {},
     {5, 3, 268, 26},
     {270, 5, 295, 24},
     {},
     {},
     false},
    {"CaptionWithoutSystemMenuHasNoIconOrButtons",
     WS_POPUP | WS_CAPTION,
     0,
     true,
     FrameKind::Dialog,
     {3, 26, 297, 197},
     {3, 3, 297, 26},
     {},
     {},
     {5, 3, 295, 26},
     {},
     {},
     {}},
    {"ModalFrameWithoutCaption",
     WS_POPUP,
     WS_EX_DLGMODALFRAME,
     true,
     FrameKind::Dialog,
     {3, 3, 297, 197},
     {},
     {},
     {},
     {},
     {},
     {},
     {}},
    {"BorderAlone", WS_POPUP | WS_BORDER, 0, true, FrameKind::Border, {1, 1, 299, 199}, {}, {}, {}, {}, {}, {}, {}},
    {"NoFrame", WS_POPUP, 0, true, FrameKind::None, {0, 0, 300, 200}, {}, {}, {}, {}, {}, {}, {}},
    {"ChildWithCaptionKeepsAPlainBorder",
     WS_CHILD | WS_CAPTION | WS_THICKFRAME,
     0,
     false,
     FrameKind::Border,
     {1, 1, 299, 199},
     {},
     {},
     {},
     {},
     {},
     {},
     {}},
};

class FrameLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FrameLayout, PartsSitWhereTheMetricsPutThem) {
    const LayoutCase& c = GetParam();
    const NonClientFrame frame({300, 200}, c.style, c.topLevel, FrameMetrics{}, c.exStyle, c.iconPlace);
    EXPECT_EQ(frame.kind(), c.kind);
    EXPECT_EQ(frame.client(), c.client);
    EXPECT_EQ(frame.caption(), c.caption);
    EXPECT_EQ(frame.sysMenu(), c.sysMenu);
    EXPECT_EQ(frame.icon(), c.icon);
    EXPECT_EQ(frame.text(), c.text);
    EXPECT_EQ(frame.closeButton(), c.close);
    EXPECT_EQ(frame.maximizeButton(), c.maximize);
    EXPECT_EQ(frame.minimizeButton(), c.minimize);
}

// The row's name becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits and underscores, without spaces.
INSTANTIATE_TEST_SUITE_P(Styles, FrameLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

struct HitCase {
    const char* name;
    DWORD style;
    Point point;
    int hit;
};

// Points sit on both sides of a boundary where one pixel changes the answer. The corner zone runs
// 25 pixels along each edge: x = 24 on the top row is still HTTOPLEFT, 25 is HTTOP, and from the
// far side it begins at 300 - 25 = 275. Column 268 lies between maximize, which ends at 267, and
// close, which starts at 269, so it counts as caption.
const HitCase kHits[] = {
    {"LeftEdge", kOverlapped, {0, 100}, HTLEFT},
    {"RightEdge", kOverlapped, {299, 100}, HTRIGHT},
    {"TopEdge", kOverlapped, {150, 0}, HTTOP},
    {"BottomEdge", kOverlapped, {150, 199}, HTBOTTOM},
    {"TopLeftCorner", kOverlapped, {0, 0}, HTTOPLEFT},
    {"TopRightCorner", kOverlapped, {299, 0}, HTTOPRIGHT},
    {"BottomLeftCorner", kOverlapped, {0, 199}, HTBOTTOMLEFT},
    {"BottomRightCorner", kOverlapped, {299, 199}, HTBOTTOMRIGHT},
    {"TopEdgeWithinTheCornerZone", kOverlapped, {24, 0}, HTTOPLEFT},
    {"TopEdgePastTheCornerZone", kOverlapped, {25, 0}, HTTOP},
    {"LeftEdgeWithinTheCornerZone", kOverlapped, {0, 24}, HTTOPLEFT},
    {"LeftEdgePastTheCornerZone", kOverlapped, {0, 25}, HTLEFT},
    {"RightEdgeNearTheBottom", kOverlapped, {299, 175}, HTBOTTOMRIGHT},
    {"BottomEdgeNearTheRight", kOverlapped, {275, 199}, HTBOTTOMRIGHT},
    {"InnerRowOfTheFrame", kOverlapped, {150, 3}, HTTOP},
    {"InnerColumnOfTheLeftEdge", kOverlapped, {3, 100}, HTLEFT},
    {"InnerColumnOfTheRightEdge", kOverlapped, {296, 100}, HTRIGHT},
    {"InnerRowOfTheBottomEdge", kOverlapped, {150, 196}, HTBOTTOM},
    {"Caption", kOverlapped, {150, 15}, HTCAPTION},
    {"Icon", kOverlapped, {10, 15}, HTSYSMENU},
    {"CloseButton", kOverlapped, {280, 15}, HTCLOSE},
    {"GapBeforeTheCloseButton", kOverlapped, {268, 15}, HTCAPTION},
    {"MaximizeButton", kOverlapped, {250, 15}, HTMAXBUTTON},
    {"MinimizeButton", kOverlapped, {230, 15}, HTMINBUTTON},
    {"CaptionAboveTheButtons", kOverlapped, {280, 5}, HTCAPTION},
    {"Client", kOverlapped, {150, 100}, HTCLIENT},
    {"FirstClientRow", kOverlapped, {150, 27}, HTCLIENT},
    {"Outside", kOverlapped, {-1, 5}, HTNOWHERE},
    {"MaximizedLeftEdgeIsNoSizingEdge", kOverlapped | WS_MAXIMIZE, {0, 100}, HTBORDER},
    {"MaximizedCorner", kOverlapped | WS_MAXIMIZE, {299, 199}, HTBORDER},
    {"MaximizedCaption", kOverlapped | WS_MAXIMIZE, {150, 15}, HTCAPTION},
    {"DialogFrameDoesNotSize", kDialog, {0, 100}, HTBORDER},
    {"DialogClose", kDialog, {280, 15}, HTCLOSE},
    {"DialogHasNoMaximizeButton", kDialog, {250, 15}, HTCAPTION},
    {"NoSystemMenuNoIcon", WS_POPUP | WS_CAPTION, {10, 15}, HTCAPTION},
    {"NoSystemMenuNoClose", WS_POPUP | WS_CAPTION, {290, 15}, HTCAPTION},
    {"BorderAlone", WS_POPUP | WS_BORDER, {0, 50}, HTBORDER},
    {"ScrollBarInASizingWindow", kOverlapped | WS_VSCROLL, {290, 100}, HTVSCROLL},
};

class FrameHits : public ::testing::TestWithParam<HitCase> {};

TEST_P(FrameHits, PointGivesItsCode) {
    const HitCase& c = GetParam();
    // The table has no child windows, so topLevel is fixed; the extended style and the icon place
    // keep their defaults.
    const NonClientFrame frame({300, 200}, c.style, true, FrameMetrics{});
    EXPECT_EQ(frame.hitTest(c.point), c.hit);
}

INSTANTIATE_TEST_SUITE_P(Points, FrameHits, ::testing::ValuesIn(kHits),
                         [](const auto& info) { return std::string(info.param.name); });

// At 20 x 12 the window is lower than the 27 rows that frame and caption want, so plain
// subtraction would put right before left or bottom before top.
TEST(FrameLayoutEdges, ATinyWindowGetsNoInvertedParts) {
    const NonClientFrame frame({20, 12}, kOverlapped, true, FrameMetrics{});
    for (const Rect& r : {frame.client(), frame.caption(), frame.text(), frame.closeButton(), frame.maximizeButton(),
                          frame.minimizeButton(), frame.icon()}) {
        EXPECT_LE(r.left, r.right);
        EXPECT_LE(r.top, r.bottom);
        // An empty part may lie anywhere; one with an area must lie wholly within the window,
        // which holds when clipping it to the window changes nothing.
        if (!r.isEmpty()) {
            EXPECT_TRUE(Rect({0, 0, 20, 12}).intersected(r) == r);
        }
    }
    // A window without area contains no point, not even its own origin.
    const NonClientFrame none({0, 0}, kOverlapped, true, FrameMetrics{});
    EXPECT_EQ(none.hitTest({0, 0}), HTNOWHERE);
}

// A window made as large as AdjustWindowRectEx says has exactly the client area asked for.
class AdjustWindowRectTest : public HeadlessTest {};

TEST_F(AdjustWindowRectTest, TheOuterRectangleGivesBackTheClientAskedFor) {
    const struct {
        DWORD style, exStyle;
    } styles[] = {{kOverlapped, 0},
                  {kSizingDialog, WS_EX_APPWINDOW},
                  {kDialog, 0},
                  {WS_POPUP, WS_EX_DLGMODALFRAME},
                  {WS_POPUP | WS_BORDER, 0},
                  {WS_POPUP, 0},
                  {WS_CHILD | WS_BORDER, 0}};
    // AdjustWindowRectEx is given no metrics, so the frame is built with the window manager's own
    // rather than with a default FrameMetrics.
    const FrameMetrics metrics = platform::user::WindowManager::instance().frameMetrics();
    for (const auto& [style, exStyle] : styles) {
        // The client asked for is 480 x 300 at an origin other than zero, so a mix-up of position
        // and size would show.
        RECT rect{10, 20, 10 + 480, 20 + 300};
        ASSERT_TRUE(AdjustWindowRectEx(&rect, style, FALSE, exStyle));
        const NonClientFrame frame({rect.right - rect.left, rect.bottom - rect.top}, style, !(style & WS_CHILD),
                                   metrics, exStyle);
        // Moves the requested client into window coordinates by taking off the adjusted outer
        // corner. With a frame of 4 and a band of 27, rect becomes {6, -7, 494, 324} and the
        // client expected is {4, 27, 484, 327}.
        EXPECT_EQ(frame.client(), (Rect{10 - rect.left, 20 - rect.top, 490 - rect.left, 320 - rect.top}))
            << std::hex << style;
    }
}

}  // namespace
