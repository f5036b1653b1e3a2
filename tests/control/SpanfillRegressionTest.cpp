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
    pump();
    ASSERT_NE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL, 0) << "30 rows overflow the list";
    ASSERT_EQ(totalWidth(list), clientWidth(list));

    RECT lastRow{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, 29, reinterpret_cast<LPARAM>(&lastRow));
    RECT window{};
    GetWindowRect(list, &window);
    // Tall enough for every row: the vertical bar goes, and the client widens by its width.
    MoveWindow(list, 10, 10, window.right - window.left, lastRow.bottom + 20, TRUE);
    pump();

    const LONG style = GetWindowLongW(list, GWL_STYLE);
    EXPECT_EQ(style & WS_VSCROLL, 0);
    EXPECT_EQ(clientWidth(list), kClientWidth);
    EXPECT_EQ(totalWidth(list), kClientWidth);
    EXPECT_EQ(style & WS_HSCROLL, 0) << "the columns fit the client: no horizontal bar";
}
