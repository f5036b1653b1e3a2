// Every window-message entry with the framework's default handler passes the message on to the
// original procedure unchanged, and the handlers that answer give back the original's answer.
#include <gtest/gtest.h>

#include <vector>

#include "platform/afx/Afx.h"
#include "tests/support/HeadlessFixture.h"

namespace {

// Declares no handlers of its own, so the entries in its map resolve to the ones inherited from
// CWnd, which are what the test exercises.
class CEveryEntry : public CWnd {
protected:
    DECLARE_MESSAGE_MAP()
};

// Each entry has one row in the test's table, in the same order. An entry added here is not tested
// until it gets a row there.
BEGIN_MESSAGE_MAP(CEveryEntry, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_GETMINMAXINFO()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    ON_WM_SYSKEYDOWN()
    ON_WM_NCHITTEST()
    ON_WM_SETCURSOR()
    ON_WM_SYSCOMMAND()
    ON_WM_QUERYDRAGICON()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEWHEEL()
    ON_WM_SHOWWINDOW()
    ON_WM_ACTIVATE()
    ON_WM_GETDLGCODE()
    ON_WM_CONTEXTMENU()
    ON_WM_TIMER()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The window procedure is a plain function with no object to write to, so it and the test share
// this list.
std::vector<Seen>& seen()
{
    static std::vector<Seen> messages;
    return messages;
}

// Off while the window is created, so that creation gets the real default processing; the test
// turns it on just for its loop.
bool g_swallow = false;
// Any value other than 0 would do: it must differ from the 0 expected of handlers that return
// nothing.
constexpr LRESULT kAnswer = 0x55;

// Answers every message itself while the test sends its table, so nothing else happens.
LRESULT swallowingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!g_swallow)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // Records the parameters as they arrive here, after the framework's handler has passed them
    // on, so the test can compare them with what it sent.
    seen().push_back({message, wParam, lParam});
    return kAnswer;
}

struct EntryCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool answers;  // the handler returns a value rather than nothing
};

using DefaultHandlers = HeadlessTest;

TEST_F(DefaultHandlers, EachEntryPassesItsMessageOnUnchanged)
{
    WNDCLASSW wc{};
    // Makes the recording procedure the window's original one, the one SubclassWindow will replace
    // and the default handlers must reach.
    wc.lpfnWndProc = &swallowingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = u"AfxTestSwallowing";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, u"", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                wc.hInstance, nullptr);
    CEveryEntry wnd;
    // From here on messages go through the object's map first. Without the subclassing the
    // procedure would receive them directly and the comparisons would prove nothing about the map.
    ASSERT_TRUE(wnd.SubclassWindow(hwnd));

    // The table holds the addresses of these three records, so they must outlive the loop. They
    // are zeroed because the test compares the pointers and not the contents.
    CREATESTRUCT create{};
    WINDOWPOS pos{};
    MINMAXINFO minMax{};
    const auto ptr = [](void* p) { return reinterpret_cast<LPARAM>(p); };
    const auto self = reinterpret_cast<WPARAM>(hwnd);
    // The parameters are chosen to expose damage on the way through. MAKELPARAM(-10, 20), for
    // example, is 0x0014FFF6, so a handler that spread the sign of its x over the high half would
    // deliver a different lParam. The key rows set bits above the scan code for the same reason.
    const EntryCase cases[] = {
        {"create", WM_CREATE, 0, ptr(&create), true},
        {"destroy", WM_DESTROY, 0, 0, false},
        {"close", WM_CLOSE, 0, 0, false},
        {"paint", WM_PAINT, 0, 0, false},
        {"size", WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(300, 200), false},
        {"move", WM_MOVE, 0, MAKELPARAM(-10, 20), false},
        {"position changing", WM_WINDOWPOSCHANGING, 0, ptr(&pos), false},
        {"position changed", WM_WINDOWPOSCHANGED, 0, ptr(&pos), false},
        {"min-max info", WM_GETMINMAXINFO, 0, ptr(&minMax), false},
        {"key down", WM_KEYDOWN, VK_ADD, MAKELPARAM(2, 0x4E), false},
        {"key up", WM_KEYUP, VK_ADD, MAKELPARAM(1, 0xC04E), false},
        {"char", WM_CHAR, u'a', MAKELPARAM(1, 0x1E), false},
        {"system key down", WM_SYSKEYDOWN, VK_SPACE, MAKELPARAM(1, 0x2039), false},
        {"hit test", WM_NCHITTEST, 0, MAKELPARAM(-3, 40), true},
        {"set cursor", WM_SETCURSOR, self, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), true},
        {"system command", WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE, false},
        {"drag icon", WM_QUERYDRAGICON, 0, 0, true},
        {"set focus", WM_SETFOCUS, 0, 0, false},
        {"kill focus", WM_KILLFOCUS, self, 0, false},
        {"mouse move", WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 6), false},
        {"left down", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6), false},
        {"left up", WM_LBUTTONUP, 0, MAKELPARAM(5, 6), false},
        {"left double-click", WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 6), false},
        {"right down", WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(7, 8), false},
        {"right up", WM_RBUTTONUP, 0, MAKELPARAM(7, 8), false},
        {"wheel", WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, -WHEEL_DELTA), MAKELPARAM(50, 60), true},
        {"show", WM_SHOWWINDOW, TRUE, 0, false},
        {"activate", WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 0), 0, false},
        {"dialog code", WM_GETDLGCODE, 0, 0, true},
        {"context menu", WM_CONTEXTMENU, self, MAKELPARAM(1, 2), false},
        {"timer", WM_TIMER, 9, 0, false},
        {"capture changed", WM_CAPTURECHANGED, 0, 0, false},
    };
    g_swallow = true;
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous row's record and anything that arrived in between, so the count below
        // concerns this message alone.
        seen().clear();
        const LRESULT result = SendMessageW(hwnd, c.message, c.wParam, c.lParam);
        // No record means a handler kept the message, and two mean it was passed on twice or set
        // off another one. This is an assertion because the lines below index the first element.
        ASSERT_EQ(seen().size(), 1u);
        EXPECT_EQ(seen()[0].message, c.message);
        EXPECT_EQ(seen()[0].wParam, c.wParam);
        EXPECT_EQ(seen()[0].lParam, c.lParam);
        // The procedure answers 0x55 to everything, so a handler with a return value must give
        // back 0x55, while one without must yield 0 even though the original said otherwise.
        EXPECT_EQ(result, c.answers ? kAnswer : 0);
    }
    // Messages that reach the window after the loop get DefWindowProcW again.
    g_swallow = false;
}

}  // namespace
