// Test fixture: a column-fill list set up with the rows, column widths and scroll position a size
// transition starts from, and readers of its rows and scroll state.
#pragma once

#include <string>
#include <vector>

#include "platform/user/MessageSpy.h"
#include "tests/control/SpanfillFixture.h"

// The control without its size transitions: WM_WINDOWPOSCHANGING gets default processing only,
// and LVN_DELETEITEM goes on to the parent. What the list did before those handlers existed.
class SpanfillWithoutTransitions : public CSpanfillCtrl {
protected:
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg BOOL OnLvnDeleteitemPassOn(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

// The two ways a caller resizes a child window.
enum class Resize { Move, SetPos };

const char* nameOf(Resize how);
// Resizes the list where it stands.
void resizeList(HWND list, Resize how, int width, int height);

// What a horizontal bar that comes and goes during a shrink leaves behind, over all its steps.
struct BarTrace {
    int steps = 0;
    int framesWithBar = 0;  // frames presented with a horizontal bar along the list
    int barSizes = 0;  // WM_SIZE of a client shortened by a horizontal bar
    int paintsUnderBar = 0;  // the list's paints while such a bar was up
};

// Where a list starts from: its rows, the width of each column but the last (which fills), and
// where it is scrolled to.
struct StartState {
    int rows = kRowCount;
    int otherWidth = kColumnWidth;
    bool scrolledDown = false;  // to the last row
    bool scrolledRight = false;  // as far right as it goes
};

class SpanfillTransitionTest : public ColumnListTest {
protected:
    // A list with the start state's rows and columns, attached to `ctrl`, its last column filled
    // and scrolled as asked.
    HWND createFillList(const StartState& start, CWnd& ctrl);
    HWND createFillList(const StartState& start) { return createFillList(start, m_ctrl); }

    static RECT rowRect(HWND list, int row);
    static int rowHeight(HWND list) { return rowRect(list, 0).bottom - rowRect(list, 0).top; }
    static int topIndex(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0)); }
    static int perPage(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0)); }
    static int rowCount(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }
    static int scrollX(HWND list) { return GetScrollPos(list, SB_HORZ); }
    static DWORD style(HWND list) { return static_cast<DWORD>(GetWindowLongW(list, GWL_STYLE)); }
    static SIZE outerSize(HWND list);
    static SIZE clientSize(HWND list);

    // Whether the frame last presented shows a horizontal scroll bar along the list's bottom edge:
    // any pixel in the middle of the bar's band that differs from the empty row area above it.
    bool presentedFrameShowsHorizontalBar(HWND list);
    // Shrinks the list's client from its width to `downTo` by `step` pixels at a time, pumping
    // after each step, and traces any horizontal bar on the way.
    BarTrace shrinkStepByStep(HWND list, int step, Resize how, int downTo);

    SpanfillProbe m_ctrl;
};

// The scroll requests a list received, as "WM_HSCROLL 6", "WM_VSCROLL 7 posted", "ensure 0 0",
// in order.
std::vector<std::string> scrollRequests(const SpyRecords& records, HWND list);

// The index of the first record of a message to a window at or after `from`; records.size() if none.
std::size_t findMessage(const SpyRecords& records, HWND hwnd, UINT message, std::size_t from = 0);
