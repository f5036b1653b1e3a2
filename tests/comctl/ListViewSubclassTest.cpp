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

}  // namespace
}  // namespace listview_test
