// Painting: update rectangles, WM_SETREDRAW, synchronous UpdateWindow, erasing, children kept on top,
// and frames that reach the host only when the loop is idle.
#include <algorithm>

#include "platform/gfx/Canvas.h"
#include "platform/user/DeviceContext.h"
#include "platform/user/WindowManager.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/user/TestWindow.h"

using platform::gfx::Color;
using platform::user::WindowManager;

namespace {

const Color kRed{255, 0, 0};
const Color kBlue{0, 0, 255};

// A handler that fills its whole update area with one colour.
testwin::Handler painter(Color color) {
    return [color](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT client;
        GetClientRect(h, &client);
        FillRect(dc, &client, CreateSolidBrush(RGB(color.r, color.g, color.b)));
        EndPaint(h, &ps);
        return 0;
    };
}

class PaintTest : public testwin::WindowTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        testwin::registerClass(u"PaintTest", 0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        top = testwin::create(u"PaintTest", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200);
        child =
            testwin::create(u"PaintTest", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 30, 100, 80, top, 1, painter(kBlue));
        pump();
    }
    int paints(HWND hwnd) const { return WindowManager::instance().paintCount(hwnd); }
    Color pixelOf(HWND hwnd, int x, int y) const { return WindowManager::instance().windowPixels(hwnd).pixel(x, y); }
    HWND top = nullptr;
    HWND child = nullptr;
};

TEST_F(PaintTest, SetRedrawFalseStopsPaintingButKeepsTheInvalidation) {
    const int before = paints(child);
    SendMessageW(child, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(child, nullptr, TRUE);
    pump();
    UpdateWindow(child);
    EXPECT_EQ(paints(child), before);
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(child, &update, FALSE));

    SendMessageW(child, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(child, nullptr, TRUE);
    UpdateWindow(child);
    EXPECT_EQ(paints(child), before + 1);  // at once, inside UpdateWindow
    pump();
    EXPECT_EQ(paints(child), before + 1);  // and only once
}

TEST_F(PaintTest, UpdateWindowPaintsOnlyWhatHasSomethingToPaint) {
    const int before = paints(child);
    UpdateWindow(child);
    EXPECT_EQ(paints(child), before);
    RECT part{0, 0, 10, 10};
    InvalidateRect(child, &part, FALSE);
    UpdateWindow(child);
    EXPECT_EQ(paints(child), before + 1);
    EXPECT_FALSE(GetUpdateRect(child, nullptr, FALSE));
}

TEST_F(PaintTest, ChildIsNotLeftOverdrawnWhenItsParentPaints) {
    testwin::setHandler(top, painter(kRed));
    InvalidateRect(top, nullptr, TRUE);
    pump();
    EXPECT_EQ(pixelOf(top, 5, 5), kRed);
    EXPECT_EQ(pixelOf(child, 50, 40), kBlue);
    // The child's own border, drawn by the default WM_NCPAINT, is back as well.
    EXPECT_NE(pixelOf(child, 0, 0), kRed);
    EXPECT_NE(pixelOf(child, 0, 0), kBlue);
}

TEST_F(PaintTest, EraseUsesTheClassBrush) {
    HWND plain = testwin::create(u"PaintTest", WS_CHILD | WS_VISIBLE, 150, 30, 50, 50, top, 2);
    pump();
    EXPECT_EQ(pixelOf(plain, 10, 10), (Color{255, 255, 255}));
}

TEST_F(PaintTest, PaintInsideAHandlerReachesTheHostOnlyOnceIdle) {
    const auto surface = host().surfaces().back();
    const int presents = host().presentCount(surface);
    testwin::setHandler(top, [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_APP) return std::nullopt;
        testwin::setHandler(child, painter(kRed));
        InvalidateRect(child, nullptr, FALSE);
        UpdateWindow(child);  // an intermediate frame
        testwin::setHandler(child, painter(kBlue));
        InvalidateRect(child, nullptr, FALSE);
        UpdateWindow(child);
        return 0;
    });
    PostMessageW(top, WM_APP, 0, 0);
    pump();
    EXPECT_EQ(host().presentCount(surface), presents + 1);
    const platform::gfx::Image* frame = host().surfacePixels(surface);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->pixel(20 + 50, 30 + 40), kBlue);
}

TEST_F(PaintTest, BeginPaintClipsToTheUpdateRectangle) {
    testwin::setHandler(child, painter(kRed));
    RECT part{0, 0, 10, 10};
    InvalidateRect(child, &part, FALSE);
    UpdateWindow(child);
    EXPECT_EQ(pixelOf(child, 1 + 5, 1 + 5), kRed);  // inside the update area (border 1)
    EXPECT_EQ(pixelOf(child, 1 + 40, 1 + 40), kBlue);  // outside: untouched
}

TEST_F(PaintTest, CanvasOfAPaintDcStartsAtTheClientOrigin) {
    platform::gfx::Rect clip;
    testwin::setHandler(child, [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        platform::gfx::Canvas* canvas = platform::user::canvasFromDC(dc);
        if (canvas) {
            clip = canvas->clipBounds();
            canvas->fillRect({0, 0, 1, 1}, kRed);
        }
        EndPaint(h, &ps);
        EXPECT_EQ(platform::user::canvasFromDC(dc), nullptr);  // gone with EndPaint
        return 0;
    });
    InvalidateRect(child, nullptr, FALSE);
    UpdateWindow(child);
    EXPECT_EQ(clip, (platform::gfx::Rect{0, 0, 98, 78}));
    EXPECT_EQ(pixelOf(child, 1, 1), kRed);
}

TEST_F(PaintTest, RedrawWindowPaintsNowAndReachesTheChildrenWhenAsked) {
    const int topBefore = paints(top);
    const int childBefore = paints(child);
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(paints(top), topBefore + 1);
    // The parent's paint covered the child: it is painted again too, so that it stays on top.
    EXPECT_EQ(paints(child), childBefore + 1);
    RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(paints(top), topBefore + 1);
    EXPECT_EQ(paints(child), childBefore + 2);
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    EXPECT_TRUE(GetUpdateRect(child, nullptr, FALSE));
    RedrawWindow(top, nullptr, nullptr, RDW_VALIDATE);
    EXPECT_FALSE(GetUpdateRect(top, nullptr, FALSE));
}

TEST_F(PaintTest, DrawingThroughGetDcReachesTheScreenAtTheNextIdle) {
    const auto surface = host().surfaces().back();
    const int presents = host().presentCount(surface);
    HDC dc = GetDC(child);
    ASSERT_NE(dc, nullptr);
    RECT spot{0, 0, 5, 5};
    FillRect(dc, &spot, CreateSolidBrush(RGB(255, 0, 0)));
    EXPECT_EQ(ReleaseDC(child, dc), 1);
    EXPECT_EQ(platform::user::canvasFromDC(dc), nullptr);
    EXPECT_EQ(host().presentCount(surface), presents);
    pump();
    EXPECT_EQ(host().presentCount(surface), presents + 1);
    EXPECT_EQ(host().surfacePixels(surface)->pixel(20 + 1 + 2, 30 + 1 + 2), kRed);
}

// Only what changed since the last frame goes to the host: whatever the mix of changes, the frame it
// keeps must be the window's pixels, also for drawing through a DC held across a present.
TEST_F(PaintTest, PresentedFrameIsTheWindowsPixelsAfterEveryKindOfChange) {
    const auto surface = host().surfaces().back();
    const auto expectFrameIsWindow = [&](const char* after) {
        const platform::gfx::Image window = WindowManager::instance().windowPixels(top);
        const platform::gfx::Image* frame = host().surfacePixels(surface);
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->size(), window.size());
        int differing = 0;
        for (int y = 0; y < window.size().height; ++y)
            for (int x = 0; x < window.size().width; ++x) differing += frame->pixel(x, y) == window.pixel(x, y) ? 0 : 1;
        EXPECT_EQ(differing, 0) << "pixels the host was not given, after " << after;
    };
    testwin::setHandler(child, painter(kRed));
    RECT part{5, 5, 30, 20};
    InvalidateRect(child, &part, FALSE);
    pump();
    expectFrameIsWindow("a partial paint");

    SetWindowPos(child, nullptr, 60, 50, 120, 70, SWP_NOZORDER | SWP_NOACTIVATE);
    pump();
    expectFrameIsWindow("a move and a resize");

    HDC dc = GetDC(child);
    pump();  // a present while the DC is held, before it draws
    RECT spot{2, 2, 9, 9};
    FillRect(dc, &spot, CreateSolidBrush(RGB(0, 0, 255)));
    ReleaseDC(child, dc);
    pump();
    EXPECT_EQ(host().surfacePixels(surface)->pixel(60 + 1 + 4, 50 + 1 + 4), kBlue);
    expectFrameIsWindow("drawing through a DC held across a present");

    SetWindowPos(top, nullptr, 0, 0, 320, 210, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pump();
    expectFrameIsWindow("a resize of the window");
}

// Where DrawTextW puts the ink: the alignment flags move it across the rectangle, never out of it.
TEST_F(PaintTest, DrawTextAlignsWithinItsRectangle) {
    struct Case {
        const char* name;
        UINT format;
        int inkLeftMin, inkRightMax;  // in the 98-px-wide client
    };
    const Case cases[] = {
        {"left", DT_LEFT | DT_SINGLELINE | DT_VCENTER, 0, 40},
        {"centre", DT_CENTER | DT_SINGLELINE | DT_VCENTER, 30, 68},
        {"right", DT_RIGHT | DT_SINGLELINE | DT_VCENTER, 58, 98},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testwin::setHandler(child, [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m != WM_PAINT) return std::nullopt;
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            RECT client;
            GetClientRect(h, &client);
            FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
            DrawTextW(dc, u"&WW", -1, &client, c.format);
            EndPaint(h, &ps);
            return 0;
        });
        InvalidateRect(child, nullptr, FALSE);
        UpdateWindow(child);
        int left = 1000, right = -1;
        for (int y = 1; y < 79; ++y)
            for (int x = 1; x < 99; ++x)
                if (pixelOf(child, x, y).r < 128) {
                    left = std::min(left, x - 1);
                    right = std::max(right, x - 1);
                }
        ASSERT_GE(right, 0) << "no text drawn";
        EXPECT_GE(left, c.inkLeftMin);
        EXPECT_LE(right, c.inkRightMax);
    }
}

}  // namespace

namespace {

// A dialog template of 30000 dialog units made a window wider than any pixel buffer; the frame that
// went to the host was copied from a surface in error, and the copy leaked. A window of 20000 x 15000
// took 2.4 GB for its pixels and their copy. Such windows live, paint and present without pixels.
TEST_F(PaintTest, WindowWiderThanAnyPixelBufferPaintsAndPresentsWithoutPixels) {
    const HWND wide =
        testwin::create(u"PaintTest", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 40000, 100, nullptr, 0, painter(kRed));
    ASSERT_NE(wide, nullptr);
    InvalidateRect(wide, nullptr, TRUE);
    pump();
    RECT rect{};
    GetWindowRect(wide, &rect);
    EXPECT_EQ(rect.right - rect.left, 40000);
    EXPECT_EQ(pixelOf(wide, 10, 10), (Color{0, 0, 0, 0}));
    InvalidateRect(child, nullptr, TRUE);
    pump();
    EXPECT_EQ(pixelOf(child, 5, 5), kBlue) << "the other windows paint on";
    DestroyWindow(wide);

    const HWND huge =
        testwin::create(u"PaintTest", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 20000, 15000, nullptr, 0, painter(kRed));
    ASSERT_NE(huge, nullptr);
    pump();
    EXPECT_TRUE(WindowManager::instance().windowPixels(huge).isNull());
    SetWindowPos(huge, nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOMOVE);
    pump();
    EXPECT_EQ(pixelOf(huge, 10, 10), kRed) << "pixels again at a size that has room for them";
    DestroyWindow(huge);
}

}  // namespace
