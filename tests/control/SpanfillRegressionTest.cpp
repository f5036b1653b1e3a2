// Faults first found by the seeded stress test, each pinned by a small test of what broke.
#include "tests/control/SpanfillFixture.h"
#include "tests/support/ReportListContent.h"

// Seed 1159: a resize made the vertical bar vanish, its WM_SIZE refilled the last column to the
// wider client, and the horizontal bar was then set from the client width and columns of before, so
// it stayed shown over columns that fit.
TEST_F(ColumnListTest, HorizontalBarSetFromTheWidthBeforeTheVerticalBarVanished)
{
    const HWND list = createList();
    SpanfillProbe ctrl;
    ASSERT_TRUE(ctrl.SubclassWindow(list));
    addTestRows(list, 30 - kRowCount);
    // Columns wider than the client the vertical bar leaves: both bars show, the last column at 0.
    SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(290, 0));
    pump();
    ASSERT_NE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL, 0) << "30 rows overflow the list";
    ASSERT_NE(GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL, 0) << "390 pixels of columns overflow it";

    RECT lastRow{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, 29, reinterpret_cast<LPARAM>(&lastRow));
    RECT window{};
    GetWindowRect(list, &window);
    // Wide and tall enough for every column and row: the vertical bar goes, the client widens by its
    // width, and the last column fills what the others leave of it.
    const int wider = 150;
    MoveWindow(list, 10, 10, window.right - window.left + wider, lastRow.bottom + 40, TRUE);
    pump();

    const LONG style = GetWindowLongW(list, GWL_STYLE);
    EXPECT_EQ(style & WS_VSCROLL, 0);
    EXPECT_EQ(clientWidth(list), kClientWidth + wider);
    EXPECT_EQ(totalWidth(list), clientWidth(list));
    EXPECT_EQ(style & WS_HSCROLL, 0) << "the columns fit the client: no horizontal bar";
}
