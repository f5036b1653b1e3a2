// A subclass that swallows every header notification, as the column-fill control does: the list
// must still paint and scroll by the header's widths.
#include "platform/user/WindowManager.h"
#include "tests/comctl/ListViewFixture.h"
#include "tests/comctl/PixelProbe.h"

namespace listview_test {
namespace {

WNDPROC g_listProc = nullptr;
int g_consumed = 0;

LRESULT CALLBACK consumingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->hwndFrom == reinterpret_cast<HWND>(SendMessageW(hwnd, LVM_GETHEADER, 0, 0))) {
            ++g_consumed;
            return 0;  // never reaches the list's own procedure
        }
    }
    return CallWindowProcW(g_listProc, hwnd, message, wParam, lParam);
}

class ListViewSubclassed : public ListViewTest {
public:
    void SetUp() override {
        ListViewTest::SetUp();
        ASSERT_NE(createList(), nullptr);
        addColumns({100, 100, 100});
        addRows(5);
        g_consumed = 0;
        g_listProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(m_list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&consumingProc)));
        ASSERT_NE(g_listProc, nullptr);
        pump();
    }
};

TEST_F(ListViewSubclassed, AfterADividerDragPaintingAndScrollRangeFollowTheNewWidths) {
    PixelProbe probe(m_list);
    // Column 1's text starts a margin right of x = 100.
    ASSERT_TRUE(probe.inkInRow(100, 160, rowRect(0)));
    ASSERT_FALSE(style() & WS_HSCROLL);

    const int y = headerHeight() / 2;
    drag(header(), 99, y, 159, y, 3);
    EXPECT_GT(g_consumed, 0);
    ASSERT_EQ(width(0), 160);

    probe.refresh();
    EXPECT_FALSE(probe.inkInRow(100, 160, rowRect(0))) << "column 1's text moved right with its column";
    EXPECT_TRUE(probe.inkInRow(166, 200, rowRect(0)));
    EXPECT_TRUE(probe.inkInRow(6, 60, rowRect(0))) << "column 0 keeps its text";

    EXPECT_TRUE(style() & WS_HSCROLL);
    const SCROLLINFO horizontal = scrollInfo(SB_HORZ);
    EXPECT_EQ(horizontal.nMax, 359);
    EXPECT_EQ(static_cast<int>(horizontal.nPage), clientSize().cx);
    EXPECT_EQ(rowRect(0).right - rowRect(0).left, 360);

    // And back: the bar goes when the widths fit again.
    drag(header(), 159, y, 99, y, 2);
    ASSERT_EQ(width(0), 100);
    EXPECT_FALSE(style() & WS_HSCROLL);
    probe.refresh();
    EXPECT_TRUE(probe.inkInRow(106, 160, rowRect(0)));
}

// A subclass that refills the last column on every size change, as the column-fill control does:
// each scroll bar that comes or goes resizes the client inside the list's own bar update.
WNDPROC g_fillingOriginal = nullptr;

LRESULT CALLBACK fillingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallWindowProcW(g_fillingOriginal, hwnd, message, wParam, lParam);
    if (message == WM_SIZE && LOWORD(lParam) > 0) {
        const HWND header = reinterpret_cast<HWND>(SendMessageW(hwnd, LVM_GETHEADER, 0, 0));
        const auto last = SendMessageW(header, HDM_GETITEMCOUNT, 0, 0) - 1;
        SendMessageW(hwnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(last), MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
    }
    return result;
}

using ListViewFilledOnSize = ListViewTest;

TEST_F(ListViewFilledOnSize, BarsSettleWhenEveryResizeRefillsTheLastColumn) {
    ASSERT_NE(createList(), nullptr);
    addColumns({100, 100, 100});
    g_fillingOriginal =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(m_list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&fillingProc)));
    addRows(40);
    pump();
    EXPECT_TRUE(style() & WS_VSCROLL);
    EXPECT_FALSE(style() & WS_HSCROLL) << "the refill takes the vertical bar's width from the last column";
    EXPECT_EQ(totalWidth(), kClientWidth - 17);
    EXPECT_EQ(clientSize().cy, kClientHeight);

    send(LVM_DELETEALLITEMS);
    pump();
    EXPECT_FALSE(style() & (WS_VSCROLL | WS_HSCROLL));
    EXPECT_EQ(totalWidth(), kClientWidth);
}

}  // namespace
}  // namespace listview_test
