// Test fixture of the size transitions: lists set up to a start state, and readers of what they show.
#include "tests/control/SpanfillTransitionFixture.h"

#include "tests/support/ReportListContent.h"

// Builds lists in a chosen start state, resizes them and reads back what they show or were sent. A
// list gets its rows and outer column widths first, then the control, the fill and the scrolling,
// since each step depends on the sizes left by the one before. The stepwise shrink combines two
// kinds of evidence: pixels of the frame presented after each step, and recorded messages replayed
// once all steps are done. The message map puts its own handlers ahead of the base control's for
// two messages, which gives the comparison list.
BEGIN_MESSAGE_MAP(SpanfillWithoutTransitions, CSpanfillCtrl)
    ON_WM_WINDOWPOSCHANGING()
    ON_NOTIFY_REFLECT_EX(LVN_DELETEITEM, &SpanfillWithoutTransitions::OnLvnDeleteitemPassOn)
END_MESSAGE_MAP()

void SpanfillWithoutTransitions::OnWindowPosChanging(WINDOWPOS* lpwndpos) { CWnd::OnWindowPosChanging(lpwndpos); }

// FALSE tells MFC that the reflected notification was not handled here, so it continues to the
// parent; TRUE would stop it.
BOOL SpanfillWithoutTransitions::OnLvnDeleteitemPassOn(NMHDR* /*pNMHDR*/, LRESULT* /*pResult*/) { return FALSE; }

const char* nameOf(Resize how) { return how == Resize::Move ? "MoveWindow" : "SetWindowPos"; }

void resizeList(HWND list, Resize how, int width, int height)
{
    if (how == Resize::Move) {
        RECT rc{};
        GetWindowRect(list, &rc);
        // MoveWindow takes parent client coordinates while GetWindowRect gives screen ones;
        // unconverted, the list would move as well as resize.
        POINT origin{rc.left, rc.top};
        ScreenToClient(GetParent(list), &origin);
        MoveWindow(list, origin.x, origin.y, width, height, TRUE);
    } else {
        SetWindowPos(list, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    }
}

HWND SpanfillTransitionTest::createFillList(const StartState& start, CWnd& ctrl)
{
    const HWND list = createList(3, std::min(start.rows, kRowCount));
    if (start.rows > kRowCount)
        addTestRows(list, start.rows - kRowCount);
    // Set before the control is attached, so it sees neither change; the last column is filled
    // once, by the request after SubclassWindow.
    for (int column : {0, 1})
        SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(start.otherWidth, 0));
    EXPECT_TRUE(ctrl.SubclassWindow(list));
    SendMessageW(list, LVM_SETCOLUMNWIDTH, 2, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
    pump();
    if (start.scrolledRight)
        SendMessageW(list, WM_HSCROLL, SB_RIGHT, 0);
    if (start.scrolledDown)
        SendMessageW(list, WM_VSCROLL, SB_BOTTOM, 0);
    pump();
    return list;
}

RECT SpanfillTransitionTest::rowRect(HWND list, int row)
{
    RECT rc{};
    // On input, left names which part of the row is wanted; the list then overwrites it with the
    // rectangle.
    rc.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rc));
    return rc;
}

SIZE SpanfillTransitionTest::outerSize(HWND list)
{
    RECT rc{};
    GetWindowRect(list, &rc);
    return {rc.right - rc.left, rc.bottom - rc.top};
}

SIZE SpanfillTransitionTest::clientSize(HWND list)
{
    RECT rc{};
    GetClientRect(list, &rc);
    return {rc.right, rc.bottom};
}

bool SpanfillTransitionTest::presentedFrameShowsHorizontalBar(HWND list)
{
    const std::vector<platform::host::SurfaceId> surfaces = host().surfaces();
    const platform::gfx::Image* pixels = surfaces.empty() ? nullptr : host().surfacePixels(surfaces.back());
    if (pixels == nullptr)
        return false;
    RECT outer{};
    RECT top{};
    GetWindowRect(list, &outer);
    GetWindowRect(frame(), &top);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const platform::gfx::Color background{GetRValue(window), GetGValue(window), GetBValue(window), 255};
    // Inside the border, past where the bar's arrow boxes would be.
    const int arrow = GetSystemMetrics(SM_CXHSCROLL);
    // Frame-relative: up past the 1-pixel border, then half a bar. With a 17-pixel bar that is 9
    // above the list's bottom edge.
    const int y = outer.bottom - top.top - 1 - GetSystemMetrics(SM_CYHSCROLL) / 2;
    for (int x = outer.left - top.left + 1 + arrow; x < outer.right - top.left - 1 - 2 * arrow; ++x)
        if (!(pixels->pixel(x, y) == background))
            return true;
    return false;
}

BarTrace SpanfillTransitionTest::shrinkStepByStep(HWND list, int step, Resize how, int downTo)
{
    BarTrace trace;
    const SIZE outer = outerSize(list);
    // Kept constant so that steps count in client pixels: from 300 down to 200 by 50, with a
    // border of 2, the outer widths are 252 and 202.
    const int border = outer.cx - clientSize(list).cx;
    const int clientHeight = clientSize(list).cy;
    platform::user::MessageSpy spy;
    for (int width = clientSize(list).cx - step; width >= downTo; width -= step) {
        resizeList(list, how, width + border, outer.cy);
        pump();
        ++trace.steps;
        if (presentedFrameShowsHorizontalBar(list))
            ++trace.framesWithBar;
    }
    bool barUp = false;
    for (const auto& r : spy.records()) {
        if (r.hwnd != list)
            continue;
        if (r.message == WM_SIZE) {
            // The outer height never changes during the shrink, so a client shorter by exactly one
            // bar height means a bar is up. It stays so for later paints until another WM_SIZE
            // says otherwise.
            barUp = HIWORD(r.lParam) == clientHeight - GetSystemMetrics(SM_CYHSCROLL);
            if (barUp)
                ++trace.barSizes;
        } else if (r.message == WM_PAINT && barUp) {
            ++trace.paintsUnderBar;
        }
    }
    return trace;
}

std::vector<std::string> scrollRequests(const SpyRecords& records, HWND list)
{
    std::vector<std::string> requests;
    for (const auto& r : records) {
        if (r.hwnd != list)
            continue;
        const std::string posted = r.posted ? " posted" : "";
        if (r.message == WM_HSCROLL)
            requests.push_back("WM_HSCROLL " + std::to_string(LOWORD(r.wParam)) + posted);
        else if (r.message == WM_VSCROLL)
            requests.push_back("WM_VSCROLL " + std::to_string(LOWORD(r.wParam)) + posted);
        else if (r.message == LVM_ENSUREVISIBLE)
            requests.push_back("ensure " + std::to_string(r.wParam) + " " + std::to_string(r.lParam));
    }
    return requests;
}

// A `from` at or past the end finds nothing, so a failed search's result can be passed on as the
// next start.
std::size_t findMessage(const SpyRecords& records, HWND hwnd, UINT message, std::size_t from)
{
    for (std::size_t i = from; i < records.size(); ++i)
        if (records[i].hwnd == hwnd && records[i].message == message)
            return i;
    return records.size();
}
