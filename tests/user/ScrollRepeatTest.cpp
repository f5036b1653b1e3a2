// Held presses on a scroll bar's arrows and track, on the headless clock: the repeat after the delay
// and at the rate, the track stopping at the thumb, pausing off the part, and how a press ends.
#include <vector>

#include "platform/user/MessageSpy.h"
#include "platform/user/ScrollBarPress.h"
#include "platform/user/WindowManager.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/user/TestWindow.h"

using platform::user::MessageSpy;
using platform::user::ScrollBarPress;

namespace {

constexpr unsigned kDelay = ScrollBarPress::kRepeatDelayMs;
constexpr unsigned kRate = ScrollBarPress::kRepeatRateMs;

// A bordered 200x100 child with a vertical bar that scrolls as asked: its bar is at x 182..199 in window
// coordinates, the arrows at y 1..18 and 82..99, the track between them (64 pixels).
class ScrollRepeatTest : public testwin::WindowTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        testwin::registerClass(u"RepeatTest");
        top = testwin::create(u"RepeatTest", WS_OVERLAPPED | WS_VISIBLE, 50, 50, 400, 300);
        list = testwin::create(u"RepeatTest", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 100, top, 1,
                               [](HWND h, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
                                   if (m == WM_VSCROLL) scrollAsAsked(h, LOWORD(w));
                                   return std::nullopt;
                               });
        setVertical(0, 999, 100, 0);
        pump();
    }
    static void scrollAsAsked(HWND hwnd, WORD request) {
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(hwnd, SB_VERT, &si);
        int pos = si.nPos;
        if (request == SB_LINEDOWN) pos += 1;
        if (request == SB_LINEUP) pos -= 1;
        if (request == SB_PAGEDOWN) pos += static_cast<int>(si.nPage);
        if (request == SB_PAGEUP) pos -= static_cast<int>(si.nPage);
        SCROLLINFO moved{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
        SetScrollInfo(hwnd, SB_VERT, &moved, TRUE);
    }
    void setVertical(int min, int max, UINT page, int pos) {
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, min, max, page, pos, 0};
        SetScrollInfo(list, SB_VERT, &si, TRUE);
    }
    platform::gfx::Point atWindow(int x, int y) const {
        RECT r{};
        GetWindowRect(list, &r);
        return {r.left + x, r.top + y};
    }
    // Presses at window coordinates and returns the moment of the press on the host's clock.
    DWORD pressAt(int x, int y) {
        host().mouseMove(atWindow(x, y));
        pump();
        host().mouseDown();
        pump();
        return host().now();
    }
    void release() {
        host().mouseUp();
        pump();
    }
    // Lets time pass until the given moment after the press.
    void until(DWORD pressed, unsigned after) {
        const DWORD target = pressed + after;
        if (static_cast<int>(target - host().now()) > 0) letTimePass(target - host().now());
    }
    int requests(WORD request, UINT message = WM_VSCROLL) const {
        int count = 0;
        for (const auto& r : spy.records())
            if (r.hwnd == list && r.message == message && LOWORD(r.wParam) == request) ++count;
        return count;
    }
    // The press's repeat timer is gone: the loop, with nothing to do, waits with no timeout.
    void expectNoTimerLeft() {
        MSG msg{};
        EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
        EXPECT_EQ(host().lastWaitTimeout(), std::nullopt) << "a timer outlived the press";
    }
    WORD lastRequest() const {
        WORD last = 0xFFFF;
        for (const auto& r : spy.records())
            if (r.hwnd == list && r.message == WM_VSCROLL) last = LOWORD(r.wParam);
        return last;
    }

    HWND top = nullptr;
    HWND list = nullptr;
    MessageSpy spy;
};

TEST_F(ScrollRepeatTest, HeldArrowScrollsAgainAfterTheDelayThenAtTheRate) {
    const DWORD pressed = pressAt(190, 90);
    EXPECT_EQ(GetCapture(), list);
    struct Point {
        unsigned after;
        int lines;
    };
    const Point points[] = {
        {0, 1},
        {kDelay - 1, 1},
        {kDelay, 2},
        {kDelay + kRate - 1, 2},
        {kDelay + kRate, 3},
        {kDelay + 2 * kRate, 4},
        {kDelay + 12 * kRate, 14},
    };
    for (const Point& p : points) {
        until(pressed, p.after);
        EXPECT_EQ(requests(SB_LINEDOWN), p.lines) << p.after << " ms after the press";
    }
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 14);
    EXPECT_EQ(requests(SB_ENDSCROLL), 0) << "not before the release";

    release();
    EXPECT_EQ(lastRequest(), SB_ENDSCROLL);
    EXPECT_EQ(requests(SB_ENDSCROLL), 1);
    EXPECT_EQ(GetCapture(), nullptr);
    letTimePass(kDelay + 4 * kRate);
    EXPECT_EQ(requests(SB_LINEDOWN), 14) << "released, it repeats no more";
    EXPECT_EQ(requests(SB_LINEUP), 0);
    expectNoTimerLeft();
}

// Track 18..82, thumb 8 pixels (the least) over 900 positions: at position p it starts at 18 + p * 56 / 900.
// Pages of 100 from 0 bring its start to 24, 30, 36, 42, 49 and 55, where it covers the pointer at 60.
TEST_F(ScrollRepeatTest, HeldTrackPagesUntilTheThumbReachesThePointer) {
    const DWORD pressed = pressAt(190, 60);
    EXPECT_EQ(requests(SB_PAGEDOWN), 1);
    until(pressed, kDelay);
    EXPECT_EQ(requests(SB_PAGEDOWN), 2);
    until(pressed, kDelay + 4 * kRate);
    EXPECT_EQ(requests(SB_PAGEDOWN), 6);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 600);
    until(pressed, kDelay + 20 * kRate);
    EXPECT_EQ(requests(SB_PAGEDOWN), 6) << "the thumb is under the pointer";
    EXPECT_EQ(requests(SB_PAGEUP), 0) << "the track never turns back";

    // Further down, below the thumb again: the paging resumes, past 61, 67 and 74 where it stops again.
    host().mouseMove(atWindow(190, 78));
    letTimePass(10 * kRate);
    EXPECT_EQ(requests(SB_PAGEDOWN), 9);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 900);
    release();
    EXPECT_EQ(lastRequest(), SB_ENDSCROLL);
}

TEST_F(ScrollRepeatTest, MovingOffTheArrowPausesAndComingBackResumes) {
    const DWORD pressed = pressAt(190, 90);
    until(pressed, kDelay);
    ASSERT_EQ(requests(SB_LINEDOWN), 2);
    struct Place {
        const char* name;
        int x, y;
    };
    for (const Place off : {Place{"the client area", 100, 50}, Place{"the other arrow", 190, 5},
                            Place{"the track", 190, 50}, Place{"outside the window", 300, 90}}) {
        SCOPED_TRACE(off.name);
        const int before = requests(SB_LINEDOWN);
        host().mouseMove(atWindow(off.x, off.y));
        letTimePass(10 * kRate);
        EXPECT_EQ(requests(SB_LINEDOWN), before);
        EXPECT_EQ(GetCapture(), list) << "the press holds the capture";
        host().mouseMove(atWindow(190, 90));
        letTimePass(2 * kRate);
        EXPECT_EQ(requests(SB_LINEDOWN), before + 2) << "back on the arrow, at the rate";
    }
    EXPECT_EQ(requests(SB_LINEUP), 0);
    EXPECT_EQ(requests(SB_PAGEUP) + requests(SB_PAGEDOWN), 0);
    release();
}

// The horizontal bar along the bottom (y 82..99 with the vertical one beside it), its left arrow at x 1..18.
TEST_F(ScrollRepeatTest, HeldLeftArrowOfTheHorizontalBarRepeatsToo) {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 999, 100, 500, 0};
    SetScrollInfo(list, SB_HORZ, &si, TRUE);
    pump();
    const DWORD pressed = pressAt(8, 90);
    until(pressed, kDelay + 2 * kRate);
    EXPECT_EQ(requests(SB_LINEUP, WM_HSCROLL), 4);
    EXPECT_EQ(requests(SB_LINEUP), 0) << "the vertical bar is not touched";
    release();
    EXPECT_EQ(requests(SB_ENDSCROLL, WM_HSCROLL), 1);
}

TEST_F(ScrollRepeatTest, LosingTheCaptureEndsThePress) {
    struct Case {
        const char* name;
        void (*takeAway)(HWND list, HWND top);
    };
    const Case cases[] = {
        {"WM_CANCELMODE", [](HWND list, HWND) { SendMessageW(list, WM_CANCELMODE, 0, 0); }},
        {"another window takes the capture", [](HWND, HWND top) { SetCapture(top); }},
        {"the window releases it", [](HWND, HWND) { ReleaseCapture(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spy.clear();
        const DWORD pressed = pressAt(190, 90);
        until(pressed, kDelay);
        ASSERT_EQ(requests(SB_LINEDOWN), 2);
        c.takeAway(list, top);
        EXPECT_NE(GetCapture(), list);
        EXPECT_EQ(lastRequest(), SB_ENDSCROLL);
        letTimePass(10 * kRate);
        EXPECT_EQ(requests(SB_LINEDOWN), 2);
        release();
        EXPECT_EQ(requests(SB_ENDSCROLL), 1);
        ReleaseCapture();
        pump();
        expectNoTimerLeft();
    }
}

TEST_F(ScrollRepeatTest, WindowDestroyedDuringThePressIsLeftAlone) {
    const DWORD pressed = pressAt(190, 90);
    until(pressed, kDelay);
    DestroyWindow(list);
    letTimePass(10 * kRate);
    release();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(requests(SB_LINEDOWN), 2);
    EXPECT_EQ(requests(SB_ENDSCROLL), 0) << "nothing is sent to a window that is gone";
}

}  // namespace
