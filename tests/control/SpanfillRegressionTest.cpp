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

// Found by the dialog input harness: a caller deleted the last column while the user dragged the
// divider of the one before it, so the dragged column became the last; the drag went on, and once the
// button was up the last column kept the dragged width, short of the right edge.
TEST_F(ColumnListTest, LastColumnDeletedDuringADragOfTheOneBeforeLeavesTheNewLastFilling)
{
    const HWND list = createList();
    SpanfillProbe ctrl;
    ASSERT_TRUE(ctrl.SubclassWindow(list));
    const HWND header = headerOf(list);
    moveTo(header, 2 * kColumnWidth, headerHeight(list) / 2);
    host().mouseDown();
    pump();
    moveTo(header, 2 * kColumnWidth - 40, headerHeight(list) / 2);
    ASSERT_TRUE(ctrl.m_bTracking);

    SendMessageW(list, LVM_DELETECOLUMN, 2, 0);
    // As the control's users do after changing its columns: the new last column fills.
    SendMessageW(list, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
    EXPECT_FALSE(ctrl.m_bTracking) << "the drag ended with the change of columns";
    moveTo(header, 2 * kColumnWidth - 80, headerHeight(list) / 2);
    host().mouseUp();
    pump();

    EXPECT_FALSE(ctrl.m_bTracking);
    EXPECT_EQ(columnWidths(list), (std::vector<int>{kColumnWidth, kClientWidth - kColumnWidth}));
    DestroyWindow(list);
}
