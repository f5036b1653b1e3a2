// Input routing: hit test, cursor, then the mouse message; capture; double-clicks; keys and their
// state; focus; the wheel; closing by keyboard and by the host.
#include <vector>

#include "platform/user/MessageSpy.h"
#include "platform/user/WindowManager.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/user/TestWindow.h"

using platform::host::CursorShape;
using platform::user::MessageSpy;
using platform::user::SpyRecord;

namespace {

// WM_CAPTURECHANGED lies outside both mouse ranges, so it is named on its own. The wheel and the
// double-clicks fall inside the client range.
bool isMouseTraffic(UINT m) {
    return m == WM_NCHITTEST || m == WM_SETCURSOR || (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) ||
           (m >= WM_NCMOUSEMOVE && m <= WM_NCRBUTTONDBLCLK) || m == WM_CAPTURECHANGED;
}

class InputTest : public testwin::WindowTest {
protected:
    // The base set-up comes first because registering and creating windows need the headless host.
    // The closing pump drains what creating top queued, so a MessageSpy made in a test starts
    // after that traffic.
    void SetUp() override {
        HeadlessTest::SetUp();
        testwin::registerClass(u"InPlain");
        testwin::registerClass(u"InHand", 0, LoadCursorW(nullptr, IDC_HAND));
        testwin::registerClass(u"InDouble", CS_DBLCLKS);
        top = testwin::create(u"InPlain", WS_OVERLAPPED | WS_VISIBLE, 100, 100, 400, 300);
        pump();
    }
    // Keeps the order of arrival and copies the records, so a trace taken here stays usable after
    // spy.clear(). An hwnd that got no mouse traffic gives an empty vector.
    std::vector<SpyRecord> mouseTraffic(const MessageSpy& spy, HWND hwnd) const {
        std::vector<SpyRecord> result;
        for (const auto& r : spy.records())
            if (r.hwnd == hwnd && isMouseTraffic(r.message)) result.push_back(r);
        return result;
    }
    std::vector<UINT> messagesOf(const std::vector<SpyRecord>& records) const {
        std::vector<UINT> result;
        for (const auto& r : records) result.push_back(r.message);
        return result;
    }
    HWND top = nullptr;
};

TEST_F(InputTest, HitTestThenSetCursorThenTheMouseMessageInClientCoordinates) {
    // The border puts the client origin inside the window's outer corner. The expected 30, 40
    // therefore holds only for client coordinates; counting from the outer edge would give larger
    // numbers.
    HWND child = testwin::create(u"InHand", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100, 100, top, 1);
    MessageSpy spy;
    moveTo(child, 30, 40);
    const auto trace = mouseTraffic(spy, child);
    // An ASSERT, since the checks below index trace[1] and trace[2] and would read past the end of
    // a shorter trace.
    ASSERT_EQ(messagesOf(trace), (std::vector<UINT>{WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE}));
    // WM_SETCURSOR packs two values in lParam: the hit-test result in the low word and the mouse
    // message that caused it in the high word. Its wParam is the window under the pointer.
    EXPECT_EQ(LOWORD(trace[1].lParam), HTCLIENT);
    EXPECT_EQ(HIWORD(trace[1].lParam), WM_MOUSEMOVE);
    EXPECT_EQ(reinterpret_cast<HWND>(trace[1].wParam), child);
    EXPECT_EQ(GET_X_LPARAM(trace[2].lParam), 30);
    EXPECT_EQ(GET_Y_LPARAM(trace[2].lParam), 40);
    EXPECT_EQ(host().cursor(), CursorShape::Hand);
}

TEST_F(InputTest, CursorThatNobodySetsStaysAsItWas) {
    HWND hand = testwin::create(u"InHand", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, top, 1);
    HWND plain = testwin::create(u"InPlain", WS_CHILD | WS_VISIBLE, 200, 0, 100, 100, top, 2);
    moveTo(hand, 50, 50);
    ASSERT_EQ(host().cursor(), CursorShape::Hand);
    // Neither plain nor top sets a cursor on WM_SETCURSOR, so the hand set over the first child
    // must survive the move. Falling back to an arrow here would fail the test.
    moveTo(plain, 50, 50);
    EXPECT_EQ(host().cursor(), CursorShape::Hand);
}

TEST_F(InputTest, ParentDecidesTheCursorFirst) {
    HWND child = testwin::create(u"InHand", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, top, 1);
    // Default handling of WM_SETCURSOR in a child asks the parent before using the class cursor.
    // Returning TRUE ends the search there, so the child's hand is never applied; nullopt leaves
    // other messages to the default handling.
    testwin::setHandler(top, [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_SETCURSOR) return std::nullopt;
        SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
        return TRUE;
    });
    moveTo(child, 50, 50);
    EXPECT_EQ(host().cursor(), CursorShape::SizeWE);
}

TEST_F(InputTest, CaptureSendsEverythingToTheCaptureWindowWithoutHitTests) {
    HWND child = testwin::create(u"InPlain", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, top, 1);
    HWND other = testwin::create(u"InPlain", WS_CHILD | WS_VISIBLE, 200, 10, 100, 100, top, 2);
    // Capture is taken before the spy exists, so the trace below holds only what the move causes.
    SetCapture(child);
    EXPECT_EQ(GetCapture(), child);
    MessageSpy spy;
    moveTo(other, 10, 10);
    const auto trace = mouseTraffic(spy, child);
    ASSERT_EQ(messagesOf(trace), (std::vector<UINT>{WM_MOUSEMOVE}));
    // The pointer is at x = 200 + 10 = 210 in top's client area. The capturing child starts at 10,
    // so it sees 200, which is outside its own width of 100.
    EXPECT_EQ(GET_X_LPARAM(trace[0].lParam), 200 + 10 - 10);
    EXPECT_TRUE(mouseTraffic(spy, other).empty());
    // Drops the move, so that the next comparison sees only what ReleaseCapture causes. No pump
    // follows the release: WM_CAPTURECHANGED has to arrive before the call returns.
    spy.clear();
    ReleaseCapture();
    EXPECT_EQ(messagesOf(mouseTraffic(spy, child)), (std::vector<UINT>{WM_CAPTURECHANGED}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, DoubleClickOnlyForClassesThatAskForIt) {
    // Two clicks are made pauseMs apart; second is the message expected for the second press, the
    // first being WM_LBUTTONDOWN in each case.
    struct Case {
        const char* name;
        LPCWSTR className;
        unsigned pauseMs;
        UINT second;
    };
    const Case cases[] = {
        {"double-click class", u"InDouble", 0, WM_LBUTTONDBLCLK},
        {"plain class", u"InPlain", 0, WM_LBUTTONDOWN},
        {"too slow", u"InDouble", 1000, WM_LBUTTONDOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND child = testwin::create(c.className, WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, top, 1);
        // Moves the clock past the double-click time, so the first click of this case cannot pair
        // with the last click of the case before, which fell at nearly the same spot.
        host().advanceTime(1000);
        MessageSpy spy;
        click(child, 20, 20);
        host().advanceTime(c.pauseMs);
        // One pixel to the right of the first click: a double-click tolerates a small movement, so
        // the distance does not decide the result.
        click(child, 21, 20);
        std::vector<UINT> presses;
        for (const auto& r : mouseTraffic(spy, child))
            if (r.message == WM_LBUTTONDOWN || r.message == WM_LBUTTONDBLCLK) presses.push_back(r.message);
        EXPECT_EQ(presses, (std::vector<UINT>{WM_LBUTTONDOWN, c.second}));
        // The next case puts its child in the same place, so this one must be gone or the two
        // would overlap.
        DestroyWindow(child);
    }
}

TEST_F(InputTest, KeyStateDuringTheKeyMessageShowsTheKeyAndModifiersDown) {
    SHORT downDuring = 0, controlDuring = 0;
    LPARAM keyFlags = 0;
    HWND child = testwin::create(u"InPlain", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top, 1,
                                 [&](HWND, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
                                     // The key state is read inside the handler because it is tied
                                     // to the message being handled; after the pump both keys are
                                     // up again. Testing for VK_ADD skips the WM_KEYDOWN of the
                                     // Control key itself.
                                     if (m == WM_KEYDOWN && w == VK_ADD) {
                                         downDuring = GetKeyState(VK_ADD);
                                         controlDuring = GetKeyState(VK_CONTROL);
                                         keyFlags = l;
                                     }
                                     return std::nullopt;
                                 });
    SetFocus(child);
    host().keyDown(VK_CONTROL);
    key(VK_ADD, platform::host::ModControl);
    host().keyUp(VK_CONTROL);
    pump();
    // GetKeyState reports a held key in the sign bit, so down means negative. The later checks use
    // >= 0 rather than == 0 because the low toggle bit may still be set on a released key.
    EXPECT_LT(downDuring, 0);
    EXPECT_LT(controlDuring, 0);
    EXPECT_EQ(keyFlags & 0xFFFF, 1);  // repeat count
    EXPECT_EQ(keyFlags & (LPARAM(1) << 30), 0);  // was up before
    EXPECT_GE(GetKeyState(VK_ADD), 0);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

TEST_F(InputTest, FocusChangeTellsBothWindows) {
    std::vector<std::pair<UINT, HWND>> seen;
    // The wParam of each message names the other window: WM_KILLFOCUS carries the one gaining the
    // focus, WM_SETFOCUS the one losing it. That is why the expected list pairs the kill with b
    // and the set with a.
    const auto record = [&](HWND h, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_SETFOCUS || m == WM_KILLFOCUS) seen.push_back({m, reinterpret_cast<HWND>(w)});
        (void)h;
        return std::nullopt;
    };
    HWND a = testwin::create(u"InPlain", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top, 1, record);
    HWND b = testwin::create(u"InPlain", WS_CHILD | WS_VISIBLE, 60, 0, 50, 50, top, 2, record);
    SetFocus(a);
    // Forgets the messages from giving a the focus, leaving only the change from a to b.
    seen.clear();
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(seen, (std::vector<std::pair<UINT, HWND>>{{WM_KILLFOCUS, b}, {WM_SETFOCUS, a}}));
    EXPECT_EQ(GetFocus(), b);
}

TEST_F(InputTest, WheelGoesToTheWindowUnderThePointerAndUpToItsParent) {
    std::vector<WPARAM> parentSaw;
    testwin::setHandler(top, [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_MOUSEWHEEL) parentSaw.push_back(w);
        return std::nullopt;
    });
    std::vector<HWND> wheeled;
    // Records the window but returns nullopt, so the default handling still runs and passes the
    // wheel on to the parent. Returning a value would stop it at the child.
    const auto recordWheel = [&](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_MOUSEWHEEL) wheeled.push_back(hwnd);
        return std::nullopt;
    };
    HWND focused = testwin::create(u"InPlain", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top, 1, recordWheel);
    HWND hovered = testwin::create(u"InPlain", WS_CHILD | WS_VISIBLE, 60, 0, 50, 50, top, 2, recordWheel);
    SetFocus(focused);
    moveTo(hovered, 10, 10);
    host().wheel(-120);
    pump();
    EXPECT_EQ(wheeled, (std::vector<HWND>{hovered})) << "the window under the pointer, not the focus";
    ASSERT_EQ(parentSaw.size(), 1u) << "unhandled, it goes up to the parent";
    // The delta is a signed value in the high word of wParam; the macro restores the sign, so
    // turning back reads as -120 and not 65416.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(parentSaw[0]), -120);

    // With the mouse captured, the capturing window gets it wherever the pointer is.
    wheeled.clear();
    // The pointer still rests over hovered, so only the capture can bring this wheel to focused.
    SetCapture(focused);
    host().wheel(120);
    pump();
    ReleaseCapture();
    EXPECT_EQ(wheeled, (std::vector<HWND>{focused}));
}

TEST_F(InputTest, AltF4AndTheHostsCloseBothCloseTheWindow) {
    SetFocus(top);
    // Alt is held around the whole F4 press, and the pump then handles the queued keys and the
    // close that follows from them.
    host().keyDown(VK_MENU);
    key(VK_F4, platform::host::ModAlt);
    host().keyUp(VK_MENU);
    pump();
    EXPECT_FALSE(IsWindow(top));

    HWND second = testwin::create(u"InPlain", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100);
    pump();
    // top is already destroyed and second is the newest window, so the last surface is the one
    // belonging to second.
    host().close(host().surfaces().back());
    pump();
    EXPECT_FALSE(IsWindow(second));
}

// Turning to another program takes the focus away from the control that had it; turning back returns it there.
TEST_F(InputTest, LeavingTheWindowTakesTheFocusAndComingBackReturnsItToTheSameChild) {
    HWND first = testwin::create(u"InPlain", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top, 1);
    HWND second = testwin::create(u"InPlain", WS_CHILD | WS_VISIBLE, 60, 0, 50, 50, top, 2);
    SetFocus(second);
    pump();
    // Records the receiving window, not wParam, and does not filter by window, so a stray focus or
    // activation message to first would also show up and fail the comparison.
    const auto focusTraffic = [](const MessageSpy& spy) {
        std::vector<std::pair<UINT, HWND>> seen;
        for (const auto& r : spy.records())
            if (r.message == WM_SETFOCUS || r.message == WM_KILLFOCUS || r.message == WM_ACTIVATE)
                seen.push_back({r.message, r.hwnd});
        return seen;
    };
    // Taken while top is the only top-level window, so this surface stands for it in all the
    // activations below.
    const platform::host::SurfaceId surface = host().surfaces().back();
    {
        MessageSpy spy;
        host().activate(surface, false);
        pump();
        EXPECT_EQ(GetFocus(), nullptr);
        EXPECT_EQ(GetActiveWindow(), nullptr);
        EXPECT_EQ(focusTraffic(spy), (std::vector<std::pair<UINT, HWND>>{{WM_ACTIVATE, top}, {WM_KILLFOCUS, second}}));
    }
    {
        MessageSpy spy;
        host().activate(surface, true);
        pump();
        EXPECT_EQ(GetActiveWindow(), top);
        EXPECT_EQ(GetFocus(), second) << "back to the child that had it, not the frame";
        EXPECT_EQ(focusTraffic(spy), (std::vector<std::pair<UINT, HWND>>{{WM_ACTIVATE, top}, {WM_SETFOCUS, second}}));
    }
    // A remembered child that is gone leaves the focus to the frame.
    host().activate(surface, false);
    // The deactivation must be handled while second still exists; only then is it the remembered
    // child when it is destroyed.
    pump();
    DestroyWindow(second);
    host().activate(surface, true);
    pump();
    EXPECT_EQ(GetFocus(), top);
    EXPECT_TRUE(IsWindow(first));
}

// The owner of a modal box is disabled: neither a caller's SW_SHOW or SetFocus nor the user turning to it
// through the window system may make it the active window, or keys would reach it past the box.
TEST_F(InputTest, ADisabledWindowIsNeverActivatedAndTheUserTurningToItGetsItsBox) {
    HWND child = testwin::create(u"InPlain", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top, 1);
    // With WS_POPUP, top is the owner of box and not its parent, so box is a top-level window with
    // its own surface.
    HWND box = testwin::create(u"InPlain", WS_POPUP | WS_VISIBLE, 150, 150, 100, 80, top);
    pump();
    EnableWindow(top, FALSE);
    ASSERT_EQ(GetActiveWindow(), box);
    ShowWindow(top, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), box);
    EXPECT_EQ(SetActiveWindow(top), nullptr);
    // Focusing a child would activate its top-level window, and since top is disabled the request
    // must leave both the focus and the active window alone.
    SetFocus(child);
    EXPECT_NE(GetFocus(), child);
    EXPECT_EQ(GetActiveWindow(), box);

    host().activate(host().surfaces().back(), false);
    pump();
    // With nothing active first, the later check proves that activating the owner's surface really
    // hands activation to box, rather than box having kept it.
    ASSERT_EQ(GetActiveWindow(), nullptr);
    host().activate(host().surfaces().front(), true);  // the owner's surface
    pump();
    EXPECT_EQ(GetActiveWindow(), box);

    EnableWindow(top, TRUE);
    // Returns the previously active window on success, in contrast to the nullptr above while top
    // was disabled.
    EXPECT_EQ(SetActiveWindow(top), box);
    EXPECT_EQ(GetActiveWindow(), top);
}

TEST_F(InputTest, ClickOnDisabledChildGoesToNobodyButTheParent) {
    HWND child = testwin::create(u"InPlain", WS_CHILD | WS_VISIBLE | WS_DISABLED, 0, 0, 50, 50, top, 1);
    MessageSpy spy;
    click(child, 10, 10);
    // The trace includes WM_NCHITTEST, so an empty one means the disabled child is not even asked;
    // the hit test passes over it to the parent.
    EXPECT_TRUE(mouseTraffic(spy, child).empty());
    EXPECT_FALSE(mouseTraffic(spy, top).empty());
}

TEST_F(InputTest, TransparentChildLetsItsParentHaveTheMouse) {
    HWND label = testwin::create(u"InPlain", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top, 1,
                                 [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
                                     // HTTRANSPARENT makes the search go on to the window beneath
                                     // in the same thread, here the parent, which then receives
                                     // the cursor and button messages.
                                     if (m == WM_NCHITTEST) return HTTRANSPARENT;
                                     return std::nullopt;
                                 });
    MessageSpy spy;
    click(label, 10, 10);
    std::vector<UINT> labelGot;
    for (const auto& r : mouseTraffic(spy, label)) labelGot.push_back(r.message);
    EXPECT_EQ(labelGot, (std::vector<UINT>{WM_NCHITTEST, WM_NCHITTEST, WM_NCHITTEST}));  // asked, never given
    bool parentPressed = false;
    for (const auto& r : mouseTraffic(spy, top)) parentPressed |= r.message == WM_LBUTTONDOWN;
    EXPECT_TRUE(parentPressed);
}

}  // namespace
