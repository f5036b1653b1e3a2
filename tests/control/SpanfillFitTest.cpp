// Auto-fitting in the column-fill list: a divider double-click and Ctrl+NumPad+.
#include <gtest/gtest.h>

#include "platform/host/Host.h"
#include "tests/control/SpanfillFixture.h"
#include "tests/control/WindowTaps.h"

using Widths = std::vector<int>;

namespace {

// What the list view itself makes of a sequence of fit requests, on a twin plain list.
Widths fittedOnTwin(HWND twin, const std::vector<int>& columns)
{
    for (int column : columns)
        SendMessageW(twin, LVM_SETCOLUMNWIDTH, column, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
    return ColumnListTest::columnWidths(twin);
}

// The fit requests the handler itself made (the least nested ones).
std::vector<int> outermostFits(const SpyRecords& records, HWND list)
{
    int depth = 1 << 30;
    for (const auto& r : records)
        if (r.hwnd == list && r.message == LVM_SETCOLUMNWIDTH)
            depth = std::min(depth, r.depth);
    std::vector<int> columns;
    for (const auto& r : records)
        if (r.hwnd == list && r.message == LVM_SETCOLUMNWIDTH && r.depth == depth) {
            EXPECT_EQ(LOWORD(r.lParam), 0xFFFE);
            EXPECT_EQ(HIWORD(r.lParam), 0);
            columns.push_back(static_cast<int>(r.wParam));
        }
    return columns;
}

}  // namespace

TEST_F(SpanfillTest, DoubleClickOnTheLastDividerChangesNothing)
{
    platform::user::MessageSpy spy;
    doubleClick(headerOf(m_list), kClientWidth - 1, headerHeight(m_list) / 2);
    EXPECT_EQ(columnWidths(m_list), (Widths{100, 100, 100}));
    EXPECT_EQ(countMessages(spy.records(), m_list, LVM_SETCOLUMNWIDTH), 0);
    expectDrawingEnabled(m_list);
}

TEST_F(SpanfillTest, DoubleClickOnAnotherDividerFitsThatColumnThenFillsTheLast)
{
    const HWND twin = createList();
    const Widths expected = fittedOnTwin(twin, {0, 2});
    ASSERT_NE(expected[0], kColumnWidth) << "the fit must be visible";
    ASSERT_EQ(expected[0] + expected[1] + expected[2], kClientWidth);

    // The first click of the pair is an unmoved drag: its release applies the unchanged width,
    // which the control answers by refilling the last column. The second press is the double-click.
    click(headerOf(m_list), kColumnWidth, headerHeight(m_list) / 2);
    ASSERT_EQ(columnWidths(m_list), (Widths{100, 100, 100}));

    platform::user::MessageSpy spy;
    const int paintsBefore = paintCount(m_list);
    host().mouseDown();
    pump();
    host().mouseUp();
    pump();

    EXPECT_EQ(columnWidths(m_list), expected);
    EXPECT_EQ(outermostFits(spy.records(), m_list), (std::vector<int>{0, 2}));
    // Once inside the fit of column 0 (its CHANGED refills) and once at the end.
    EXPECT_EQ(paintCount(m_list) - paintsBefore, 2);
    expectDrawingEnabled(m_list);
}

TEST_F(ColumnListTest, CtrlNumPadPlusFitsEveryColumnAndTheListViewNeverSeesTheKey)
{
    const HWND twin = createList();
    const Widths expected = fittedOnTwin(twin, {0, 1, 2});
    ASSERT_NE(expected, (Widths{100, 100, 100}));

    const HWND list = createList();
    KeyTap underControl(list);
    SpanfillProbe ctrl;
    ASSERT_TRUE(ctrl.SubclassWindow(list));
    SetFocus(list);
    pump();

    platform::user::MessageSpy spy;
    const int paintsBefore = paintCount(list);
    key(VK_ADD, platform::host::ModControl);

    EXPECT_EQ(columnWidths(list), expected);
    EXPECT_EQ(totalWidth(list), kClientWidth);
    EXPECT_EQ(outermostFits(spy.records(), list), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(underControl.keyDowns(VK_ADD), 0);
    // Once inside each fit of a non-last column, once at the end.
    EXPECT_EQ(paintCount(list) - paintsBefore, 3);
    expectDrawingEnabled(list);
}

TEST_F(ColumnListTest, NumPadPlusAloneGetsDefaultProcessing)
{
    const HWND list = createList();
    KeyTap underControl(list);
    SpanfillProbe ctrl;
    ASSERT_TRUE(ctrl.SubclassWindow(list));
    SetFocus(list);
    pump();

    platform::user::MessageSpy spy;
    key(VK_ADD);

    EXPECT_EQ(underControl.keyDowns(VK_ADD), 1);
    EXPECT_EQ(columnWidths(list), (Widths{100, 100, 100}));
    EXPECT_EQ(countMessages(spy.records(), list, LVM_SETCOLUMNWIDTH), 0);
}
