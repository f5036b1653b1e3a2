// A captioned top-level window driven by real injected input on the headless host: the caption moves
// it, the frame sizes it within its tracking limits, the buttons minimise, maximise, restore and close
// it, the icon and a right-click reach the menus, and the frame is painted in the system colours.
#include <optional>
#include <vector>

#include "platform/user/CaptionPainter.h"
#include "platform/user/MessageSpy.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/WindowManager.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/user/TestWindow.h"

using platform::gfx::Color;
using platform::gfx::Point;
using platform::gfx::Rect;
using platform::user::CaptionPainter;
using platform::user::MessageSpy;
using platform::user::NonClientFrame;
using platform::user::SystemMetrics;
using platform::user::WindowManager;

namespace {

// Injects mouse and keyboard input into one overlapped window, then checks its rectangle, the
// messages it received, the capture and the pixels of its frame. The fixture makes the window at a
// known place; its handler notes sizes and paints while a spy supplies the message records. Tests
// mostly name points relative to the window's outer corner and turn them into screen points, and
// the helpers inject an event and pump so that its effects are settled before the next one.
// Because conversion uses the window's current rectangle, a point has to be converted again once
// the window has moved.
constexpr int kLeft = 100, kTop = 100, kWidth = 300, kHeight = 200;

Color sys(int index) { return SystemMetrics::toColor(SystemMetrics::sysColor(index)); }

class CaptionTest : public testwin::WindowTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        testwin::registerClass(u"CaptionTest", CS_DBLCLKS, nullptr, GetSysColorBrush(COLOR_BTNFACE));
        hwnd = testwin::create(u"CaptionTest", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kLeft, kTop, kWidth, kHeight, nullptr,
                               0, [this](HWND h, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
                                   // Without a maxTrack the limits stay as they came, so a test
                                   // can impose one at any time after creation.
                                   if (m == WM_GETMINMAXINFO && maxTrack) {
                                       reinterpret_cast<MINMAXINFO*>(l)->ptMaxTrackSize = *maxTrack;
                                   }
                                   if (m == WM_SIZE) sizes.push_back({LOWORD(l), HIWORD(l)});
                                   // Capture stands for a drag in progress. The handle comes from
                                   // the argument because the member is not yet set while the
                                   // window is being created.
                                   if (m == WM_PAINT) paintsDuringDrag += GetCapture() == h ? 1 : 0;
                                   return std::nullopt;
                               });
        SetWindowTextW(hwnd, u"Caption");
        pump();
        // Creation and the first pump may have reported sizes already; tests that count one entry
        // per drag step need an empty list.
        sizes.clear();
    }

    // Computed from the window's present state, so fetch it again after a resize, a maximise or a
    // new icon. The window must still exist.
    NonClientFrame frame() const {
        auto& manager = WindowManager::instance();
        return manager.frameOf(*manager.find(hwnd));
    }
    Rect windowRect() const {
        RECT r;
        GetWindowRect(hwnd, &r);
        return {r.left, r.top, r.right, r.bottom};
    }
    // A point of the window's outer rectangle on the screen.
    Point onScreen(Point inWindow) const {
        const Rect r = windowRect();
        return {r.left + inWindow.x, r.top + inWindow.y};
    }
    static Point centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    // Takes screen coordinates and hides the base fixture's moveTo, which takes a window and
    // client coordinates.
    void moveTo(Point screen) {
        host().mouseMove(screen);
        pump();
    }
    void press(Point screen, platform::host::MouseButton button = platform::host::MouseButton::Left) {
        // The host's mouseDown is given only a button, so the pointer has to be in place
        // beforehand.
        moveTo(screen);
        host().mouseDown(button);
        pump();
    }
    void release(platform::host::MouseButton button = platform::host::MouseButton::Left) {
        host().mouseUp(button);
        pump();
    }
    void dragBy(Point from, int dx, int dy, int steps) {
        press(from);
        // Each position is worked out from the start, multiplying before dividing, so rounding
        // does not build up and the last step lands exactly: 30 in 4 steps gives 7, 15, 22, 30.
        for (int i = 1; i <= steps; ++i) moveTo({from.x + dx * i / steps, from.y + dy * i / steps});
        release();
    }
    void clickAt(Point screen) {
        press(screen);
        release();
    }
    // Counts only this window's messages, and a given wParam must match in full, low bits
    // included. It compares the handle's value alone, so it still works once the window is
    // destroyed.
    int count(UINT message, std::optional<WPARAM> wParam = std::nullopt) const {
        int n = 0;
        for (const auto& r : spy.records())
            if (r.hwnd == hwnd && r.message == message && (!wParam || r.wParam == *wParam)) ++n;
        return n;
    }
    // Each match overwrites the one before, leaving the newest, or nothing when the message never
    // came.
    std::optional<platform::user::SpyRecord> last(UINT message) const {
        std::optional<platform::user::SpyRecord> found;
        for (const auto& r : spy.records())
            if (r.hwnd == hwnd && r.message == message) found = r;
        return found;
    }
    Color pixel(Point inWindow) const {
        // Indexed from the outer corner, so the frame and caption can be read as well as the
        // client area.
        return WindowManager::instance().windowPixels(hwnd).pixel(inWindow.x, inWindow.y);
    }

    HWND hwnd = nullptr;
    MessageSpy spy;
    std::optional<POINT> maxTrack;
    std::vector<std::pair<int, int>> sizes;
    int paintsDuringDrag = 0;
};

TEST_F(CaptionTest, DraggingTheCaptionMovesTheWindowByThePointersTravel) {
    // Row 15 lies in the caption, which spans rows 4 to 26 below the frame's 4 pixels.
    dragBy(onScreen({150, 15}), 40, 30, 4);
    EXPECT_EQ(windowRect(), (Rect{kLeft + 40, kTop + 30, kLeft + 40 + kWidth, kTop + 30 + kHeight}));
    EXPECT_EQ(host().surfaceRect(WindowManager::instance().find(hwnd)->surface), windowRect());
    // The command carries the hit-test code in its low bits, so the comparison needs both parts.
    EXPECT_EQ(count(WM_SYSCOMMAND, SC_MOVE | HTCAPTION), 1);
    EXPECT_EQ(count(WM_ENTERSIZEMOVE), 1);
    // One for each of the drag's four pointer steps; the release adds none.
    EXPECT_EQ(count(WM_MOVING), 4);
    EXPECT_EQ(count(WM_EXITSIZEMOVE), 1);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(sizes.empty()) << "a move changed the size";
}

struct SizeCase {
    const char* name;
    Point from;  // in the window
    int dx, dy;
    Rect expected;  // the outer rectangle afterwards
};

class CaptionSizeTest : public CaptionTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(CaptionSizeTest, DraggingTheFrameResizesLiveFromTheEdgeHeld) {
    const SizeCase& c = GetParam();
    dragBy(onScreen(c.from), c.dx, c.dy, 4);
    EXPECT_EQ(windowRect(), c.expected);
    EXPECT_EQ(count(WM_SIZING), 4);
    ASSERT_EQ(sizes.size(), 4u) << "every step tells its size";
    const NonClientFrame f = frame();
    // WM_SIZE reports the client area, not the outer size. For the right-edge case the outer 340 x
    // 200 gives 332 x 169 after the frame's 8 pixels each way and the caption's 23.
    EXPECT_EQ(sizes.back(), (std::pair<int, int>{f.client().width(), f.client().height()}));
    EXPECT_EQ(paintsDuringDrag, 4) << "the window repaints at each step of the drag";
    EXPECT_EQ(GetCapture(), nullptr);
}

// The window is 300 x 200, so 299 and 199 are its last column and row. Dragging the left edge by
// -40 takes left from 100 to 60 while right stays at 400.
const SizeCase kSizeCases[] = {
    {"RightEdge", {299, 100}, 40, 0, {100, 100, 440, 300}},
    {"BottomEdge", {150, 199}, 0, 40, {100, 100, 400, 340}},
    {"BottomRightCorner", {299, 199}, 40, 20, {100, 100, 440, 320}},
    {"LeftEdgeKeepsTheRightEdge", {0, 100}, -40, 0, {60, 100, 400, 300}},
    {"TopLeftCornerKeepsTheBottomRight", {0, 0}, 20, 20, {120, 120, 400, 300}},
};

INSTANTIATE_TEST_SUITE_P(Edges, CaptionSizeTest, ::testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaptionTest, ResizingStopsAtTheTrackingLimits) {
    maxTrack = POINT{320, 210};
    // Asks for 380 x 280, beyond the limit in both directions.
    dragBy(onScreen({299, 199}), 80, 80, 4);
    EXPECT_EQ(windowRect(), (Rect{kLeft, kTop, kLeft + 320, kTop + 210}));
    // From the left, the right edge stays and the left one stops.
    dragBy(onScreen({0, 100}), -100, 0, 2);
    // The width is already at its limit, so the left edge cannot move at all; a shift of the whole
    // window would show here as a changed right edge.
    EXPECT_EQ(windowRect(), (Rect{kLeft, kTop, kLeft + 320, kTop + 210}));
    // Shrinking stops at the smallest size a captioned window takes.
    dragBy(onScreen({319, 209}), -400, -400, 2);
    // The window stops at 132 x 31 although the drag asks for far less than nothing.
    EXPECT_EQ(windowRect().width(), GetSystemMetrics(SM_CXMINTRACK));
    EXPECT_EQ(windowRect().height(), GetSystemMetrics(SM_CYMINTRACK));
}

// The window is told of each step as the limits leave it; a WM_SIZING that asks for more than they
// allow is held to them all the same.
TEST_F(CaptionTest, WmSizingProposesSizesWithinTheLimitsAndAWiderAnswerIsHeldToThem) {
    maxTrack = POINT{320, 210};
    std::vector<RECT> proposed;
    std::optional<LONG> answerRight;  // the right edge the handler asks for, if any
    testwin::setHandler(hwnd, [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        // Falls through to the nullopt below, so the message is adjusted here but not answered.
        if (m == WM_GETMINMAXINFO) reinterpret_cast<MINMAXINFO*>(l)->ptMaxTrackSize = *maxTrack;
        if (m != WM_SIZING) return std::nullopt;
        auto* rect = reinterpret_cast<RECT*>(l);
        // Saved before the handler's own change, so the list holds what was proposed and not what
        // was answered.
        proposed.push_back(*rect);
        if (answerRight) rect->right = *answerRight;
        return TRUE;
    });
    dragBy(onScreen({299, 100}), 80, 0, 4);
    ASSERT_FALSE(proposed.empty());
    // Unlimited, the four steps would propose widths of 320, 340, 360 and 380, so the later ones
    // show whether the limit was applied before the message was sent.
    for (const RECT& r : proposed) EXPECT_LE(r.right - r.left, 320) << "a proposal past the largest width";
    EXPECT_EQ(windowRect().width(), 320);

    answerRight = kLeft + 1000;
    // The drag alone proposes 310, within the limit. Only the handler's answer, a width of 1000,
    // goes past it, so a result of 320 shows the answer itself being cut.
    dragBy(onScreen({319, 100}), -10, 0, 1);
    EXPECT_EQ(windowRect().width(), 320) << "the handler's wider answer was taken";
}

TEST_F(CaptionTest, EscapeDuringAMovePutsTheWindowBack) {
    press(onScreen({150, 15}));
    moveTo(onScreen({180, 45}));
    // The move must have taken effect first, or finding the window in its old place afterwards
    // would prove nothing about Escape.
    ASSERT_EQ(windowRect().left, kLeft + 30);
    key(VK_ESCAPE);
    EXPECT_EQ(windowRect(), (Rect{kLeft, kTop, kLeft + kWidth, kTop + kHeight}));
    release();
    // The button comes up after Escape has ended the move; a count of two would mean the release
    // ended it again.
    EXPECT_EQ(count(WM_EXITSIZEMOVE), 1);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(CaptionTest, LosingTheCaptureEndsTheMoveWhereItIs) {
    press(onScreen({150, 15}));
    moveTo(onScreen({160, 25}));
    ReleaseCapture();
    // Checked without a pump, so the move has to end within the ReleaseCapture call.
    EXPECT_EQ(count(WM_EXITSIZEMOVE), 1);
    // The host's button is still down here, yet the window must stay: it keeps the 10 pixels
    // travelled before the capture went.
    moveTo(onScreen({200, 60}));
    release();
    EXPECT_EQ(windowRect().topLeft(), (Point{kLeft + 10, kTop + 10}));
}

TEST_F(CaptionTest, TheCloseButtonSendsScCloseAndEndsTheWindow) {
    clickAt(onScreen(centre(frame().closeButton())));
    EXPECT_EQ(count(WM_SYSCOMMAND, SC_CLOSE), 1);
    // From here on the helpers that look the window up must not be used, as frame() would
    // dereference a window that is gone.
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(CaptionTest, APressOnAButtonReleasedOutsideItDoesNothing) {
    const Point close = onScreen(centre(frame().closeButton()));
    press(close);
    // The pressed state follows the pointer while the button is held: HTCLOSE over the button, 0
    // away from it, and HTCLOSE again on return.
    EXPECT_EQ(WindowManager::instance().find(hwnd)->pressedButton, HTCLOSE);
    moveTo({close.x - 40, close.y});
    EXPECT_EQ(WindowManager::instance().find(hwnd)->pressedButton, 0) << "shown pressed away from it";
    moveTo(close);
    EXPECT_EQ(WindowManager::instance().find(hwnd)->pressedButton, HTCLOSE) << "not pressed again over it";
    moveTo({close.x, close.y + 60});
    release();
    // No wParam is given, so a command of any kind would be counted, not only SC_CLOSE.
    EXPECT_EQ(count(WM_SYSCOMMAND), 0);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(CaptionTest, MaximiseFillsTheScreenWithTheFrameOutsideAndRestoreComesBack) {
    clickAt(onScreen(centre(frame().maximizeButton())));
    EXPECT_EQ(count(WM_SYSCOMMAND, SC_MAXIMIZE), 1);
    ASSERT_TRUE(IsZoomed(hwnd));
    // The 1024 x 768 screen grown by the frame's 4 pixels on each side, which puts the frame just
    // out of sight.
    EXPECT_EQ(windowRect(), (Rect{-4, -4, 1028, 772}));
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 1024);
    // 768 - 23 = 745: only the caption takes height from the screen.
    EXPECT_EQ(client.bottom, 768 - GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(host().surfaceRect(WindowManager::instance().find(hwnd)->surface), windowRect());
    // The frame is no sizing edge now.
    EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(-2, 400)), HTBORDER);

    // The same button now restores. Its place is read again because maximising moved it.
    clickAt(onScreen(centre(frame().maximizeButton())));
    EXPECT_EQ(count(WM_SYSCOMMAND, SC_RESTORE), 1);
    EXPECT_FALSE(IsZoomed(hwnd));
    EXPECT_EQ(windowRect(), (Rect{kLeft, kTop, kLeft + kWidth, kTop + kHeight}));
}

TEST_F(CaptionTest, MinimiseMakesTheWindowIconicWithNoClientArea) {
    sizes.clear();
    clickAt(onScreen(centre(frame().minimizeButton())));
    EXPECT_EQ(count(WM_SYSCOMMAND, SC_MINIMIZE), 1);
    EXPECT_TRUE(IsIconic(hwnd));
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 0);
    EXPECT_EQ(client.bottom, 0);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back(), (std::pair<int, int>{0, 0}));
    // The size alone would not tell a minimised window from one merely shrunk to nothing.
    EXPECT_EQ(last(WM_SIZE)->wParam, WPARAM{SIZE_MINIMIZED});
    EXPECT_EQ(host().surfaceShowState(WindowManager::instance().find(hwnd)->surface),
              platform::host::ShowState::Minimized);

    // Sent straight to the window, with no click, and the rectangle from before minimising must
    // return.
    SendMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(hwnd));
    EXPECT_EQ(windowRect(), (Rect{kLeft, kTop, kLeft + kWidth, kTop + kHeight}));
}

TEST_F(CaptionTest, DoubleClickOnTheCaptionMaximisesAndRestores) {
    const Point caption = onScreen({150, 15});
    // No time passes on the host's clock between the two clicks, so they pair as a double click.
    clickAt(caption);
    clickAt(caption);
    EXPECT_TRUE(IsZoomed(hwnd));
    // Keeps the next click from pairing with the earlier ones.
    host().advanceTime(1000);
    // Converted again because the maximised window starts at -4, -4, which puts the same caption
    // point at 146, 11 on the screen.
    const Point again = onScreen({150, 15});
    clickAt(again);
    clickAt(again);
    EXPECT_FALSE(IsZoomed(hwnd));
    EXPECT_EQ(windowRect(), (Rect{kLeft, kTop, kLeft + kWidth, kTop + kHeight}));
}

TEST_F(CaptionTest, APressOnTheIconAsksForTheSystemMenuAtThePointer) {
    const Point icon = onScreen(centre(frame().icon()));
    press(icon);
    release();
    const auto menu = last(WM_SYSCOMMAND);
    ASSERT_TRUE(menu.has_value());
    // The low four bits are masked off because they may carry a hit-test code beside the command.
    EXPECT_EQ(menu->wParam & 0xFFF0, WPARAM{SC_MOUSEMENU});
    // The signed macros matter for points left of or above the screen's origin, where LOWORD would
    // give a large positive number.
    EXPECT_EQ(GET_X_LPARAM(menu->lParam), icon.x);
    EXPECT_EQ(GET_Y_LPARAM(menu->lParam), icon.y);
}

TEST_F(CaptionTest, ARightClickOnTheCaptionSendsWmContextMenuWithThePoint) {
    const Point at = onScreen({150, 15});
    press(at, platform::host::MouseButton::Right);
    release(platform::host::MouseButton::Right);
    const auto menu = last(WM_CONTEXTMENU);
    ASSERT_TRUE(menu.has_value());
    EXPECT_EQ(reinterpret_cast<HWND>(menu->wParam), hwnd);
    EXPECT_EQ(GET_X_LPARAM(menu->lParam), at.x);
    EXPECT_EQ(GET_Y_LPARAM(menu->lParam), at.y);
}

TEST_F(CaptionTest, TheCaptionIsPaintedActiveOrInactiveWithItsButtonsTextAndIcon) {
    const NonClientFrame f = frame();
    ASSERT_EQ(GetActiveWindow(), hwnd);
    // Row 5 is near the caption's top, where the button glyphs and the text do not interfere with
    // the plain colour.
    EXPECT_EQ(pixel({150, 5}), sys(COLOR_ACTIVECAPTION));
    EXPECT_EQ(pixel({0, 100}), sys(COLOR_WINDOWFRAME));
    EXPECT_EQ(pixel({2, 100}), sys(COLOR_ACTIVEBORDER));
    const Rect glyph = CaptionPainter::glyphBox(f.closeButton(), false);
    EXPECT_EQ(pixel({glyph.left + 4, glyph.top + 4}), sys(COLOR_BTNTEXT)) << "the close glyph's middle";
    EXPECT_EQ(pixel({glyph.left, glyph.top}), sys(COLOR_BTNTEXT)) << "the close glyph's top-left stroke";
    // One row above the glyph's box the button face must show, which pins the glyph's top edge.
    EXPECT_EQ(pixel({glyph.left + 4, glyph.top - 1}), sys(COLOR_BTNFACE));
    // The text starts at the text rectangle's left, in the caption text colour.
    bool textSeen = false;
    // Looks for any pixel that is not the background in the first 8 columns, so the check does not
    // depend on the shapes of the font's letters.
    for (int x = f.text().left; x < f.text().left + 8; ++x)
        for (int y = f.text().top; y < f.text().bottom; ++y) textSeen |= pixel({x, y}) != sys(COLOR_ACTIVECAPTION);
    EXPECT_TRUE(textSeen) << "no text at the start of the caption";
    EXPECT_EQ(pixel({f.text().left - 1, 15}), sys(COLOR_ACTIVECAPTION));

    // Another window takes the activation: the caption turns inactive.
    HWND other = testwin::create(u"CaptionTest", WS_POPUP | WS_VISIBLE, 600, 500, 50, 50);
    pump();
    ASSERT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(pixel({150, 5}), sys(COLOR_INACTIVECAPTION));
    EXPECT_EQ(pixel({2, 100}), sys(COLOR_INACTIVEBORDER));
}

TEST_F(CaptionTest, TheSmallIconIsDrawnFromTheImageMadeForItsSize) {
    // The two images differ in colour so that one pixel tells which was drawn: red for the
    // 32-pixel image, green for the 16-pixel one.
    platform::gfx::Image big({32, 32});
    big.fill({200, 0, 0});
    platform::gfx::Image small({16, 16});
    small.fill({0, 160, 0});
    platform::gfx::Icon images;
    images.add(big);
    images.add(small);
    HICON icon = WindowManager::instance().stock().addIcon(big, images);
    // Only the big icon is set, so the caption has to find the small image inside the same icon.
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    pump();
    const Rect at = frame().icon();
    EXPECT_EQ(pixel({at.left, at.top}), (Color{0, 160, 0})) << "the big icon drawn small rather than its 16-px image";
    // Opposite corners both green show that the image fills its whole rectangle, and the pixel to
    // its left that it does not spill over.
    EXPECT_EQ(pixel({at.right - 1, at.bottom - 1}), (Color{0, 160, 0}));
    EXPECT_EQ(pixel({at.left - 1, at.top}), sys(COLOR_ACTIVECAPTION));
    const platform::gfx::Image* shown = host().surfaceIcon(WindowManager::instance().find(hwnd)->surface);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->size(), (platform::gfx::Size{32, 32})) << "the host shows the 32-px image";
}

// A modal frame shows an icon only when it was given one. Without, its caption keeps no place for it:
// the text starts at the left margin, and a press there is on the caption. Given one, the place is back.
TEST_F(CaptionTest, AModalFrameGivenNoIconStartsItsTextAtTheLeftMargin) {
    HWND box =
        CreateWindowExW(WS_EX_DLGMODALFRAME, u"CaptionTest", u"About", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                        500, 300, 200, 100, nullptr, nullptr, nullptr, nullptr);
    pump();
    auto& manager = WindowManager::instance();
    // Reads the layout at each call, since the same box is examined before and after it gets its
    // icon.
    const auto boxFrame = [&] { return manager.frameOf(*manager.find(box)); };
    const auto hitAt = [&](Point inWindow) {
        const Point p{500 + inWindow.x, 300 + inWindow.y};
        return SendMessageW(box, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
    };
    const NonClientFrame bare = boxFrame();
    const Rect caption = bare.caption();
    EXPECT_TRUE(bare.icon().isEmpty());
    EXPECT_TRUE(bare.sysMenu().isEmpty());
    EXPECT_EQ(bare.text().left, caption.left + manager.frameMetrics().captionGap);
    // Eight pixels in from the caption's corner is where an icon would be, so HTSYSMENU here would
    // mean its place was still kept.
    EXPECT_EQ(hitAt({caption.left + 8, caption.top + 8}), HTCAPTION);
    // The text's first ink lies where the icon's place was: the band is plain colour elsewhere.
    const platform::gfx::Image pixels = manager.windowPixels(box);
    int firstInk = -1;
    // Scans column by column from the left. The break leaves only the inner loop; the firstInk
    // test in the outer one ends the search.
    for (int x = caption.left; x < caption.right && firstInk < 0; ++x)
        for (int y = caption.top; y < caption.bottom; ++y)
            if (pixels.pixel(x, y) != sys(COLOR_ACTIVECAPTION)) {
                firstInk = x;
                break;
            }
    // Also catches a caption with no text at all, as firstInk is then still -1.
    EXPECT_GE(firstInk, bare.text().left);
    EXPECT_LT(firstInk, caption.left + caption.height()) << "the text starts right of an empty icon place";

    platform::gfx::Image green({16, 16});
    green.fill({0, 160, 0});
    const HICON icon = manager.stock().addIcon(green);
    SendMessageW(box, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    pump();
    const NonClientFrame given = boxFrame();
    // The checks below use the icon's centre, which means nothing for an empty rectangle.
    ASSERT_FALSE(given.icon().isEmpty());
    EXPECT_GT(given.text().left, given.icon().right);
    EXPECT_EQ(manager.windowPixels(box).pixel(centre(given.icon()).x, centre(given.icon()).y), (Color{0, 160, 0}));
    EXPECT_EQ(hitAt(centre(given.icon())), HTSYSMENU);
    DestroyWindow(box);
}

TEST_F(CaptionTest, ChangingTheTextRepaintsTheCaption) {
    const NonClientFrame f = frame();
    // Reads 40 pixels along one row of the text. The frame is taken once, so both samples come
    // from the same place and differ only through repainting.
    const auto textPixels = [&] {
        std::vector<Color> row;
        for (int x = f.text().left; x < f.text().left + 40; ++x) row.push_back(pixel({x, 15}));
        return row;
    };
    const auto before = textPixels();
    SetWindowTextW(hwnd, u"WWWWWW");
    pump();
    EXPECT_NE(textPixels(), before);
}

TEST_F(CaptionTest, TheFrameMetricsAreTheFixedOnes) {
    const std::pair<int, int> metrics[] = {{SM_CYCAPTION, 23}, {SM_CXSIZE, 25},      {SM_CYSIZE, 19},
                                           {SM_CXFRAME, 4},    {SM_CYFRAME, 4},      {SM_CXDLGFRAME, 3},
                                           {SM_CYDLGFRAME, 3}, {SM_CXSMICON, 16},    {SM_CYSMICON, 16},
                                           {SM_CXBORDER, 1},   {SM_CXMINTRACK, 132}, {SM_CYMINTRACK, 31}};
    for (const auto& [index, value] : metrics) EXPECT_EQ(GetSystemMetrics(index), value) << "metric " << index;
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, kWidth - 2 * 4);
    // 200 - 8 - 23 = 169: the frame counts twice, the caption once. The client's origin
    // accordingly lies 4 right of and 27 below the outer corner.
    EXPECT_EQ(client.bottom, kHeight - 2 * 4 - 23);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    EXPECT_EQ(origin.x, kLeft + 4);
    EXPECT_EQ(origin.y, kTop + 4 + 23);
}

// Each edge and corner asks for its own cursor, each corner its own diagonal, also along the edges
// as far as the corner reaches; visited so that each differs from the one before.
TEST_F(CaptionTest, TheFrameShowsTheSizeCursorsAndTheCaptionTheArrow) {
    using platform::host::CursorShape;
    // The last four points lie on the 4-pixel frame but about 20 pixels from a corner, such as 3,
    // 180 on the left edge, and still expect the corner's diagonal.
    const std::pair<Point, CursorShape> cases[] = {
        {{0, 0}, CursorShape::SizeNWSE},   {{150, 0}, CursorShape::SizeNS},     {{299, 0}, CursorShape::SizeNESW},
        {{299, 100}, CursorShape::SizeWE}, {{299, 199}, CursorShape::SizeNWSE}, {{150, 199}, CursorShape::SizeNS},
        {{0, 199}, CursorShape::SizeNESW}, {{0, 100}, CursorShape::SizeWE},     {{150, 15}, CursorShape::Arrow},
        {{3, 180}, CursorShape::SizeNESW}, {{296, 180}, CursorShape::SizeNWSE}, {{296, 20}, CursorShape::SizeNESW},
        {{20, 3}, CursorShape::SizeNWSE}};
    for (const auto& [at, shape] : cases) {
        moveTo(onScreen(at));
        EXPECT_EQ(host().cursor(), shape) << at.x << "," << at.y;
    }
}

// Move from the system menu: no button is held, the window follows the pointer until a click.
TEST_F(CaptionTest, AMoveBegunWithoutAButtonFollowsThePointerUntilAClick) {
    moveTo(onScreen({150, 100}));
    // No hit-test code is added to SC_MOVE, unlike the command a caption press sends.
    SendMessageW(hwnd, WM_SYSCOMMAND, SC_MOVE, 0);
    // Read after the command, so the travel is measured from wherever the pointer stands once the
    // move has begun.
    const Point from = host().pointer();
    moveTo({from.x + 25, from.y + 5});
    EXPECT_EQ(windowRect().topLeft(), (Point{kLeft + 25, kTop + 5}));
    // The press first moves the pointer, so the window goes to +30, +10 before the click ends the
    // move. The later motion to +80 must leave it there.
    press({from.x + 30, from.y + 10});
    EXPECT_EQ(count(WM_EXITSIZEMOVE), 1);
    release();
    moveTo({from.x + 80, from.y + 80});
    EXPECT_EQ(windowRect().topLeft(), (Point{kLeft + 30, kTop + 10}));
    EXPECT_EQ(GetCapture(), nullptr);
}

// Size from the system menu, by keyboard: the arrows move the bottom-right corner, Enter ends.
TEST_F(CaptionTest, ASizeBegunWithoutAButtonFollowsTheArrowKeys) {
    SendMessageW(hwnd, WM_SYSCOMMAND, SC_SIZE, 0);
    key(VK_RIGHT);
    key(VK_RIGHT);
    key(VK_DOWN);
    // Each arrow press moves the corner 8 pixels, so two to the right and one down add 16 and 8.
    EXPECT_EQ(windowRect(), (Rect{kLeft, kTop, kLeft + kWidth + 16, kTop + kHeight + 8}));
    // One proposal for each key, all naming the bottom-right corner as the part being dragged.
    EXPECT_EQ(count(WM_SIZING, WMSZ_BOTTOMRIGHT), 3);
    key(VK_RETURN);
    EXPECT_EQ(count(WM_EXITSIZEMOVE), 1);
    key(VK_RIGHT);
    EXPECT_EQ(windowRect().width(), kWidth + 16) << "the arrows act only during the loop";
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(CaptionTest, TheFrameRepaintsWhenTheWindowIsResizedByTheProgram) {
    SetWindowPos(hwnd, nullptr, 0, 0, 400, 250, SWP_NOMOVE | SWP_NOZORDER);
    pump();
    // The frame is read after the resize, since the close button moves with the right edge; the
    // old position would test the wrong pixels.
    const Rect glyph = CaptionPainter::glyphBox(frame().closeButton(), false);
    EXPECT_EQ(pixel({glyph.left + 4, glyph.top + 4}), sys(COLOR_BTNTEXT));
    // The last pixel of the new 400 x 250 size, so the frame has been drawn at its new edge.
    EXPECT_EQ(pixel({399, 249}), sys(COLOR_WINDOWFRAME));
}

// An iconic window still paints, so that a program drawing its icon when minimised runs its code.
TEST_F(CaptionTest, AnIconicWindowGetsWmPaintAndItsIconDefaults) {
    int iconicPaints = 0;
    // Starts at a value the checks would reject, so the 1 expected below can only come from the
    // message's answer.
    LRESULT erased = -1;
    testwin::setHandler(hwnd, [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Paints outside the iconic state are left unanswered and uncounted.
        if (m != WM_PAINT || !IsIconic(h)) return std::nullopt;
        ++iconicPaints;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        erased = SendMessageW(h, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        RECT client;
        GetClientRect(h, &client);
        // The iconic client is 0 wide, so a 32-pixel icon gives (0 - 32 + 1) / 2; C++ division
        // truncates -15.5 toward zero, to -15.
        const int x = (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2;
        const int y = (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2;
        EXPECT_EQ(x, -15);
        DrawIcon(dc, x, y, LoadIconW(nullptr, IDI_APPLICATION));
        // BeginPaint and EndPaint must both run, or the window would stay invalid and be painted
        // again and again.
        EndPaint(h, &ps);
        return 0;
    });
    ShowWindow(hwnd, SW_MINIMIZE);
    pump();
    // Minimising may paint more than once or not at all, so the following checks count from here.
    const int afterMinimise = iconicPaints;
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    // UpdateWindow delivers the paint during the call, with no pump needed.
    EXPECT_EQ(iconicPaints, afterMinimise + 1);
    // Asks for a WM_PAINT without invalidating anything. It arrives through the message loop,
    // hence the pump before the count.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INTERNALPAINT);
    pump();
    EXPECT_EQ(iconicPaints, afterMinimise + 2);
    EXPECT_EQ(erased, 1);
    EXPECT_EQ(SendMessageW(hwnd, WM_QUERYDRAGICON, 0, 0), 0) << "a class without an icon drags none";
}

}  // namespace
