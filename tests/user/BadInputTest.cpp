// Misuse from outside is a result, not a crash: stale and forged handles, null records, bad sizes.
#include <functional>
#include <string>

#include "platform/user/MessageSpy.h"
#include "platform/user/WindowManager.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/user/TestWindow.h"

namespace {

// Hands the window API wrong arguments and expects a plain failure value instead of a crash or a
// side effect. SetUp leaves two handles for the tests: live, a visible top-level window, and
// stale, the value of a child already destroyed. Two tests loop over tables of small lambdas that
// reduce a call to a LONG_PTR, and another sends record-carrying messages with a zero lParam.
// Checks after the loops over handles and messages make sure that live came through unharmed.
class BadInputTest : public testwin::WindowTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        testwin::registerClass(u"BadTest");
        live = testwin::create(u"BadTest", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100);
        HWND doomed = testwin::create(u"BadTest", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, live, 1);
        DestroyWindow(doomed);
        stale = doomed;
    }
    HWND live = nullptr;
    HWND stale = nullptr;
};

// One call with its window handle left open. The failure value is FALSE, 0 or a null handle
// depending on the function, and the cast to LONG_PTR lets a single comparison serve them all.
struct HandleCase {
    const char* name;
    std::function<LONG_PTR(HWND)> call;
    LONG_PTR failure;
};

TEST_F(BadInputTest, StaleAndForgedHandlesGiveTheFailureValue) {
    // The records passed along are valid, so the handle is what is wrong with a call.
    RECT r{1, 2, 3, 4};
    POINT p{5, 6};
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 10, 2, 0, 0};
    WCHAR text[8] = u"x";
    PAINTSTRUCT ps{};
    const HandleCase cases[] = {
        {"IsWindow", [](HWND h) { return LONG_PTR(IsWindow(h)); }, FALSE},
        {"SendMessageW", [](HWND h) { return SendMessageW(h, WM_USER, 1, 2); }, 0},
        {"PostMessageW", [](HWND h) { return LONG_PTR(PostMessageW(h, WM_USER, 1, 2)); }, FALSE},
        {"DestroyWindow", [](HWND h) { return LONG_PTR(DestroyWindow(h)); }, FALSE},
        {"GetWindowRect", [&](HWND h) { return LONG_PTR(GetWindowRect(h, &r)); }, FALSE},
        {"GetClientRect", [&](HWND h) { return LONG_PTR(GetClientRect(h, &r)); }, FALSE},
        {"ScreenToClient", [&](HWND h) { return LONG_PTR(ScreenToClient(h, &p)); }, FALSE},
        {"MoveWindow", [](HWND h) { return LONG_PTR(MoveWindow(h, 0, 0, 5, 5, TRUE)); }, FALSE},
        {"SetWindowPos", [](HWND h) { return LONG_PTR(SetWindowPos(h, nullptr, 0, 0, 5, 5, 0)); }, FALSE},
        {"GetWindowLongW", [](HWND h) { return LONG_PTR(GetWindowLongW(h, GWL_STYLE)); }, 0},
        {"SetWindowLongPtrW", [](HWND h) { return SetWindowLongPtrW(h, GWLP_USERDATA, 7); }, 0},
        {"GetParent", [](HWND h) { return reinterpret_cast<LONG_PTR>(GetParent(h)); }, 0},
        {"GetDlgCtrlID", [](HWND h) { return LONG_PTR(GetDlgCtrlID(h)); }, 0},
        {"InvalidateRect", [](HWND h) { return LONG_PTR(InvalidateRect(h, nullptr, TRUE)); }, FALSE},
        {"UpdateWindow", [](HWND h) { return LONG_PTR(UpdateWindow(h)); }, FALSE},
        {"BeginPaint", [&](HWND h) { return reinterpret_cast<LONG_PTR>(BeginPaint(h, &ps)); }, 0},
        {"GetDC", [](HWND h) { return reinterpret_cast<LONG_PTR>(GetDC(h)); }, 0},
        {"SetScrollInfo", [&](HWND h) { return LONG_PTR(SetScrollInfo(h, SB_VERT, &si, TRUE)); }, 0},
        {"GetScrollInfo", [&](HWND h) { return LONG_PTR(GetScrollInfo(h, SB_VERT, &si)); }, FALSE},
        {"GetWindowTextW", [&](HWND h) { return LONG_PTR(GetWindowTextW(h, text, 8)); }, 0},
        {"SetFocus", [](HWND h) { return reinterpret_cast<LONG_PTR>(SetFocus(h)); }, 0},
        {"ShowWindow", [](HWND h) { return LONG_PTR(ShowWindow(h, SW_HIDE)); }, FALSE},
    };
    // Four ways to be wrong: a destroyed window, a small number, the live handle plus one, and all
    // bits set. The third would reach the live window if a lookup ignored the low bit or rounded
    // the value.
    const HWND forged[] = {stale, reinterpret_cast<HWND>(std::uintptr_t{0x1234}),
                           reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(live) + 1),
                           reinterpret_cast<HWND>(~std::uintptr_t{0})};
    // 22 calls with 4 handles make 88 checks. A mismatch does not stop the loop, and the trace
    // tells which call and which handle value it was.
    for (const HandleCase& c : cases) {
        for (HWND h : forged) {
            SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(reinterpret_cast<std::uintptr_t>(h)));
            EXPECT_EQ(c.call(h), c.failure);
        }
    }
    EXPECT_TRUE(IsWindow(live));  // nothing touched the live window
    // The rectangle and the point keep their starting values, so a refused call leaves its output
    // record as it was.
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(p.x, 5);
}

TEST_F(BadInputTest, NullRecordsAreRefused) {
    // Each lambda gives 0 when the call is refused. GetMessageW reports an error as -1, so its
    // entry turns -1 into 0 and other results into 1.
    const std::pair<const char*, std::function<LONG_PTR()>> cases[] = {
        {"GetWindowRect", [&] { return LONG_PTR(GetWindowRect(live, nullptr)); }},
        {"GetClientRect", [&] { return LONG_PTR(GetClientRect(live, nullptr)); }},
        {"ScreenToClient", [&] { return LONG_PTR(ScreenToClient(live, nullptr)); }},
        {"ClientToScreen", [&] { return LONG_PTR(ClientToScreen(live, nullptr)); }},
        {"MapWindowPoints", [&] { return LONG_PTR(MapWindowPoints(live, nullptr, nullptr, 2)); }},
        {"BeginPaint", [&] { return reinterpret_cast<LONG_PTR>(BeginPaint(live, nullptr)); }},
        {"EndPaint", [&] { return LONG_PTR(EndPaint(live, nullptr)); }},
        {"FillRect", [&] { return LONG_PTR(FillRect(nullptr, nullptr, GetSysColorBrush(COLOR_WINDOW))); }},
        {"DrawTextW", [&] { return LONG_PTR(DrawTextW(nullptr, u"x", 1, nullptr, 0)); }},
        {"SetScrollInfo", [&] { return LONG_PTR(SetScrollInfo(live, SB_VERT, nullptr, TRUE)); }},
        {"GetScrollInfo", [&] { return LONG_PTR(GetScrollInfo(live, SB_VERT, nullptr)); }},
        {"GetCursorPos", [&] { return LONG_PTR(GetCursorPos(nullptr)); }},
        {"RegisterClassW", [&] { return LONG_PTR(RegisterClassW(nullptr)); }},
        {"CreateWindowExW with unknown class",
         [&] {
             // The parent is valid here, so the unregistered class name is the reason to refuse.
             return reinterpret_cast<LONG_PTR>(
                 CreateWindowExW(0, u"NoSuchClass", u"", WS_CHILD, 0, 0, 1, 1, live, nullptr, nullptr, nullptr));
         }},
        {"CreateWindowExW child without parent",
         [&] {
             // The class is registered this time, which leaves the null parent of a WS_CHILD
             // window as the reason to refuse.
             return reinterpret_cast<LONG_PTR>(
                 CreateWindowExW(0, u"BadTest", u"", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
         }},
        {"IntersectRect", [&] { return LONG_PTR(IntersectRect(nullptr, nullptr, nullptr)); }},
        {"GetMessageW", [&] { return LONG_PTR(GetMessageW(nullptr, nullptr, 0, 0) == -1 ? 0 : 1); }},
        {"WM_GETTEXT into nothing", [&] { return SendMessageW(live, WM_GETTEXT, 10, 0); }},
    };
    for (const auto& [name, call] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(call(), 0);
    }
}

TEST_F(BadInputTest, WindowTextIsCutToTheBuffer) {
    SetWindowTextW(live, u"Pelliton window");
    WCHAR small[5] = {};
    // Five units hold four characters and the terminator, and the terminator is not counted in the
    // result. The length query below still tells the full 15 characters.
    EXPECT_EQ(GetWindowTextW(live, small, 5), 4);
    EXPECT_EQ(std::u16string(small), u"Pell");
    EXPECT_EQ(GetWindowTextLengthW(live), 15);
}

TEST_F(BadInputTest, ResetLeavesNoEarlierHandleAlive) {
    // The reset destroys live while the fixture still holds its value, so that value can be tried
    // against the windows made afterwards.
    platform::user::WindowManager::instance().reset();
    EXPECT_FALSE(IsWindow(live));
    testwin::registerClass(u"BadTest");
    HWND fresh = testwin::create(u"BadTest", WS_OVERLAPPED, 0, 0, 10, 10);
    // If the first window after a reset got an old value again, a handle kept from before would
    // silently point at it.
    EXPECT_NE(fresh, live);
    EXPECT_FALSE(IsWindow(live));
}

// Messages that carry a record, sent with none to the default procedure while the spy snapshots them.
TEST_F(BadInputTest, MessagesWithoutTheirRecordAreHarmless) {
    // The pair holds the message and its wParam; lParam, where the record's address belongs, is 0
    // throughout. WM_NCCALCSIZE appears twice because wParam decides which of two record types
    // lParam points at.
    const std::pair<const char*, std::pair<UINT, WPARAM>> cases[] = {
        {"WM_NOTIFY", {WM_NOTIFY, 1}},
        {"WM_NCCREATE", {WM_NCCREATE, 0}},
        {"WM_CREATE", {WM_CREATE, 0}},
        {"WM_NCCALCSIZE with a rectangle", {WM_NCCALCSIZE, FALSE}},
        {"WM_NCCALCSIZE with parameters", {WM_NCCALCSIZE, TRUE}},
        {"WM_WINDOWPOSCHANGING", {WM_WINDOWPOSCHANGING, 0}},
        {"WM_WINDOWPOSCHANGED", {WM_WINDOWPOSCHANGED, 0}},
        {"WM_GETMINMAXINFO", {WM_GETMINMAXINFO, 0}},
        {"WM_STYLECHANGING", {WM_STYLECHANGING, GWL_STYLE}},
        {"WM_STYLECHANGED", {WM_STYLECHANGED, GWL_STYLE}},
        {"WM_SETTEXT", {WM_SETTEXT, 0}},
    };
    RECT before{};
    GetWindowRect(live, &before);
    platform::user::MessageSpy spy;
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        SendMessageW(live, message.first, message.second, 0);
        // An ASSERT, because the remaining sends would prove nothing once the window is gone.
        ASSERT_TRUE(IsWindow(live));
    }
    // The spy was made just before the loop, so 11 cases must leave exactly 11 records: a further
    // message sent while handling one of them would show up here too.
    ASSERT_EQ(spy.records().size(), std::size(cases));
    // WM_NOTIFY stands first in the table, so the front record is the one taken without a
    // notification header, and its derived fields must stay at their empty values.
    EXPECT_EQ(spy.records().front().notifyCode, 0u);
    EXPECT_FALSE(spy.records().front().hasHeaderItem);
    RECT after{};
    GetWindowRect(live, &after);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
}

}  // namespace
