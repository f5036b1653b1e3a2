// The non-client scroll bars: shown while the range exceeds the page, the client area and WM_SIZE
// that follow, and the mouse on arrows, track and thumb.
#include <vector>

#include "platform/user/MessageSpy.h"
#include "platform/user/WindowManager.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/user/TestWindow.h"

namespace {

// Gives a bordered 200x100 child window a scroll bar through SetScrollInfo, plays mouse input on
// it, and checks style bits, client size, requests and pixels. The child's handler only logs what
// it sees and lets the default procedure do the work. Nothing answers a WM_VSCROLL by moving the
// bar, so the position stays where the test last set it. Input reaches the window through pump,
// while calls such as SetScrollInfo are checked straight after they return.
class ScrollBarTest : public testwin::WindowTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        testwin::registerClass(u"ScrollTest");
        top = testwin::create(u"ScrollTest", WS_OVERLAPPED | WS_VISIBLE, 50, 50, 400, 300);
        // The handler is already in place while CreateWindowExW runs, so the logs can hold entries
        // from creation. Tests therefore look at back() or clear a log before they compare all of
        // it.
        list = testwin::create(u"ScrollTest", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 100, top, 1,
                               [this](HWND, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
                                   // The high word carries a position for the thumb requests only;
                                   // the other requests are expected with 0 there, wherever the
                                   // bar stands.
                                   if (m == WM_VSCROLL) scrolls.push_back({LOWORD(w), HIWORD(w)});
                                   if (m == WM_SIZE) sizes.push_back(LOWORD(l));
                                   // The WINDOWPOS belongs to the sender and is only good during
                                   // the message, so its flags are copied out here.
                                   if (m == WM_WINDOWPOSCHANGING)
                                       changingFlags.push_back(reinterpret_cast<WINDOWPOS*>(l)->flags);
                                   return std::nullopt;
                               });
        pump();
    }
    // Sets range, page and position in one call, so the bar never passes through a mix of old and
    // new values. The range includes both ends: 0 to 99 is 100 positions.
    void setVertical(int min, int max, UINT page, int pos) {
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, min, max, page, pos, 0};
        SetScrollInfo(list, SB_VERT, &si, TRUE);
    }
    int clientWidth() const {
        RECT r{};
        GetClientRect(list, &r);
        return r.right;
    }
    // Window coordinates (outer top-left) to the screen.
    platform::gfx::Point atWindow(int x, int y) const {
        RECT r{};
        GetWindowRect(list, &r);
        return {r.left + x, r.top + y};
    }
    // The pointer has to move first, as the press lands where the pointer is. The button stays
    // down until release(), so a test can look at the state in between or drag.
    void pressAt(int x, int y) {
        host().mouseMove(atWindow(x, y));
        host().mouseDown();
        pump();
    }
    void release() {
        host().mouseUp();
        pump();
    }
    HWND top = nullptr;
    HWND list = nullptr;
    std::vector<std::pair<WORD, WORD>> scrolls;  // request, position
    std::vector<int> sizes;
    std::vector<UINT> changingFlags;
};

TEST_F(ScrollBarTest, BarAppearsWhenRangeExceedsPageAndVanishesAgain) {
    // 200 pixels less a border of 1 on either side.
    ASSERT_EQ(clientWidth(), 198);
    // There is no pump before the checks: the style, the client area and the WM_SIZE must all have
    // changed by the time SetScrollInfo returns.
    setVertical(0, 99, 50, 0);
    EXPECT_NE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL, 0);
    EXPECT_EQ(clientWidth(), 198 - 17);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back(), 181);
    ASSERT_FALSE(changingFlags.empty());
    // The outer rectangle stays as it is and only the frame is worked out anew, which is what
    // takes the 17 pixels from the client area.
    EXPECT_EQ(changingFlags.back() & (SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED),
              static_cast<UINT>(SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED));

    sizes.clear();
    // A page of 100 covers all of 0 to 99, so nothing is left to scroll.
    setVertical(0, 99, 100, 0);
    EXPECT_EQ(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL, 0);
    EXPECT_EQ(clientWidth(), 198);
    // Comparing the whole log also proves that the change sends a single WM_SIZE.
    EXPECT_EQ(sizes, (std::vector<int>{198}));
}

TEST_F(ScrollBarTest, PositionIsClampedToTheLastFullPage) {
    struct Case {
        int requested;
        int expected;
    };
    // The last position is max - page + 1, here 99 - 50 + 1 = 50: a request for 80 ends there, and
    // -5 ends at the minimum.
    for (const Case c : {Case{-5, 0}, Case{30, 30}, Case{50, 50}, Case{80, 50}}) {
        setVertical(0, 99, 50, c.requested);
        EXPECT_EQ(GetScrollPos(list, SB_VERT), c.expected) << "requested " << c.requested;
    }
}

// The bar of a 200x100 bordered window: x 182..199, arrows 1..18 and 82..99, track between.
TEST_F(ScrollBarTest, ClicksOnArrowsAndTrackSendLinesAndPages) {
    setVertical(0, 99, 50, 0);
    struct Case {
        const char* name;
        int y;
        WORD request;
    };
    // At position 0 the thumb covers y 18 to 50, so 70 is on the track below it.
    const Case cases[] = {
        {"up arrow", 5, SB_LINEUP}, {"down arrow", 90, SB_LINEDOWN}, {"track below thumb", 70, SB_PAGEDOWN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scrolls.clear();
        host().advanceTime(1000);
        pressAt(190, c.y);
        release();
        EXPECT_EQ(scrolls, (std::vector<std::pair<WORD, WORD>>{{c.request, 0}, {SB_ENDSCROLL, 0}}));
    }
    // At position 50 the thumb covers y 50 to 82, which leaves y 25 on the track above it.
    setVertical(0, 99, 50, 50);
    scrolls.clear();
    host().advanceTime(1000);
    pressAt(190, 25);
    release();
    EXPECT_EQ(scrolls, (std::vector<std::pair<WORD, WORD>>{{SB_PAGEUP, 0}, {SB_ENDSCROLL, 0}}));
}

TEST_F(ScrollBarTest, ThumbDragTracksEveryMoveThenCommitsAtRelease) {
    setVertical(0, 99, 50, 0);  // track 18..82 (64 px), thumb 32 px at 18
    pressAt(190, 30);
    EXPECT_EQ(GetCapture(), list);
    // Taking hold of the thumb sends nothing; the first request comes with the first move.
    EXPECT_TRUE(scrolls.empty());
    // The 32 free pixels of the track stand for 50 positions. 8 pixels down are 8 * 50 / 32 =
    // 12.5, rounded to 13, and 16 pixels are 25.
    host().mouseMove(atWindow(190, 38));
    pump();
    host().mouseMove(atWindow(190, 46));
    pump();
    // Asked while the button is still down, as the tracked position belongs to the drag in
    // progress.
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(list, SB_VERT, &si);
    EXPECT_EQ(si.nTrackPos, 25);
    EXPECT_EQ(si.nPos, 0);  // the window decides the position itself
    release();
    EXPECT_EQ(scrolls, (std::vector<std::pair<WORD, WORD>>{
                           {SB_THUMBTRACK, 13}, {SB_THUMBTRACK, 25}, {SB_THUMBPOSITION, 25}, {SB_ENDSCROLL, 0}}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBarTest, HitTestNamesTheBars) {
    // The style bits alone bring up both bars here; no range is set.
    SetWindowLongW(list, GWL_STYLE, GetWindowLongW(list, GWL_STYLE) | WS_HSCROLL | WS_VSCROLL);
    const auto hit = [this](int x, int y) {
        const auto p = atWindow(x, y);
        // WM_NCHITTEST takes screen coordinates, hence the way through atWindow.
        return SendMessageW(list, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
    };
    EXPECT_EQ(hit(50, 50), HTCLIENT);
    EXPECT_EQ(hit(190, 50), HTVSCROLL);
    EXPECT_EQ(hit(50, 90), HTHSCROLL);
    EXPECT_EQ(hit(0, 50), HTBORDER);
    EXPECT_EQ(hit(500, 50), HTNOWHERE);
}

TEST_F(ScrollBarTest, DisableNoScrollKeepsTheBarAndShowScrollBarTogglesIt) {
    // Ten positions against a page of 20 would hide the bar; SIF_DISABLENOSCROLL keeps it in
    // place.
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 9, 20, 0, 0};
    SetScrollInfo(list, SB_HORZ, &si, TRUE);
    EXPECT_NE(GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL, 0);
    RECT client{};
    GetClientRect(list, &client);
    EXPECT_EQ(client.bottom, 98 - 17);
    ShowScrollBar(list, SB_HORZ, FALSE);
    EXPECT_EQ(GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL, 0);
    GetClientRect(list, &client);
    EXPECT_EQ(client.bottom, 98);
    // The log holds widths, and a horizontal bar changes only the height.
    EXPECT_EQ(sizes.back(), 198);
}

// The thumb is painted where the position puts it: at the top at 0, at the bottom at the last page.
TEST_F(ScrollBarTest, ThumbIsPaintedAtItsPosition) {
    const auto pixelAt = [this](int x, int y) {
        return platform::user::WindowManager::instance().windowPixels(list).pixel(x, y);
    };
    setVertical(0, 99, 50, 0);
    pump();
    const auto thumbTop = pixelAt(190, 30);
    const auto trackLow = pixelAt(190, 70);
    // The later checks compare against these two colours and would prove nothing if they were
    // equal.
    EXPECT_NE(thumbTop, trackLow);
    setVertical(0, 99, 50, 50);
    pump();
    EXPECT_EQ(pixelAt(190, 70), thumbTop);
    EXPECT_EQ(pixelAt(190, 30), trackLow);
}

// The thumb's offset multiplied the position by the free pixels in int: a position past a few
// tens of millions overflowed, and the thumb of a bar scrolled to its end was drawn elsewhere.
TEST_F(ScrollBarTest, ThumbOfAHugeRangeOverflowedItsOffset) {
    const auto pixelAt = [this](int x, int y) {
        return platform::user::WindowManager::instance().windowPixels(list).pixel(x, y);
    };
    setVertical(0, 99, 50, 0);
    pump();
    const auto thumb = pixelAt(190, 30);
    const auto track = pixelAt(190, 70);
    ASSERT_NE(thumb, track);
    // The same proportions a few million times larger, scrolled to the end: the thumb in the lower half.
    setVertical(0, (1 << 30) - 1, 1u << 29, 1 << 29);
    pump();
    EXPECT_EQ(pixelAt(190, 70), thumb);
    EXPECT_EQ(pixelAt(190, 30), track);
}

// A list view sets both bars on every width change; only a shown bar whose state changed is repainted.
TEST_F(ScrollBarTest, BarIsRepaintedOnlyWhenShownAndChanged) {
    setVertical(0, 99, 50, 0);
    // Paints still due from the setup are used up here, or the first count would include them.
    pump();
    const auto framePaints = [this](auto change) {
        // The spy lives for this one change, so each count starts from zero.
        platform::user::MessageSpy spy;
        change();
        pump();
        int count = 0;
        for (const auto& r : spy.records())
            if (r.hwnd == list && r.message == WM_NCPAINT) ++count;
        return count;
    };
    EXPECT_EQ(framePaints([&] { setVertical(0, 99, 50, 0); }), 0) << "the same state again";
    EXPECT_EQ(framePaints([&] { setVertical(0, 99, 50, 10); }), 1) << "a new position";
    // A range of 0 to 40 fits into a page of 100, so the horizontal bar is not shown before or
    // after.
    EXPECT_EQ(framePaints([&] {
                  SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 40, 100, 0, 0};
                  SetScrollInfo(list, SB_HORZ, &si, TRUE);
              }),
              0)
        << "a hidden bar that stays hidden";
    // The position does change, from 10 to 20, but the last argument is FALSE.
    EXPECT_EQ(framePaints([&] {
                  SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 20, 0};
                  SetScrollInfo(list, SB_VERT, &si, FALSE);
              }),
              0)
        << "no redraw asked for";
}

}  // namespace
