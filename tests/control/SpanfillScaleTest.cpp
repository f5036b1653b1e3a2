// The column-fill list at 96, 144 and 192 dpi: the same rules through real input, whatever the
// scale makes of the header, the rows and the cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/host/HeadlessHost.h"
#include "tests/control/ColumnListFixture.h"

using platform::host::CursorShape;

namespace {

// Few enough rows for the 200-pixel client to hold them at twice the row height: no scroll bar.
constexpr int kScaledRows = 3;

class SpanfillAtScale : public ColumnListTest, public ::testing::WithParamInterface<int> {
protected:
    int displayDpi() const override { return GetParam(); }

    void SetUp() override
    {
        ColumnListTest::SetUp();
        m_list = createList(3, kScaledRows);
        ASSERT_TRUE(m_ctrl.SubclassWindow(m_list));
        pump();
    }

    // Every column but the last as given, and the last taking what they leave of the client (none
    // when they overflow it).
    void expectFilled(const std::vector<int>& others, const std::string& when) const
    {
        const std::vector<int> widths = columnWidths(m_list);
        ASSERT_EQ(widths.size(), others.size() + 1) << when;
        int used = 0;
        for (std::size_t i = 0; i < others.size(); ++i) {
            EXPECT_EQ(widths[i], others[i]) << when << ", column " << i;
            used += others[i];
        }
        EXPECT_EQ(widths.back(), std::max(0, clientWidth(m_list) - used)) << when;
    }

    // What a plain list's own auto-fit gives the column: the width the control's fits must agree with.
    int autoFitWidth(int column)
    {
        const HWND plain = createList(3, kScaledRows);
        SendMessageW(plain, LVM_SETCOLUMNWIDTH, column, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
        const int width = columnWidths(plain)[static_cast<std::size_t>(column)];
        DestroyWindow(plain);
        return width;
    }

    int headerY() const { return headerHeight(m_list) / 2; }

    HWND m_list = nullptr;
    CSpanfillCtrl m_ctrl;
};

// A step right takes the growth from the last column and a step left refills it, so the columns
// end at the edge at every step; the release refills it once more.
TEST_P(SpanfillAtScale, EveryStepOfADividerDragKeepsTheFillRules)
{
    const std::vector<int> steps{105, 120, 140, 130, 90, 60, 101};
    dragDivider(m_list, kColumnWidth, steps, [&](int x) {
        const std::vector<int> widths = columnWidths(m_list);
        EXPECT_EQ(widths[0], x);
        EXPECT_EQ(widths[1], kColumnWidth);
        EXPECT_EQ(totalWidth(m_list), clientWidth(m_list)) << "pointer held at " << x;
    });
    expectFilled({101, kColumnWidth}, "after the drag");
}

TEST_P(SpanfillAtScale, ResizingTheListRefillsItsLastColumn)
{
    RECT outer{};
    GetWindowRect(m_list, &outer);
    for (int dx : {40, -90, 7, 0}) {
        MoveWindow(m_list, 10, 10, outer.right - outer.left + dx, outer.bottom - outer.top, TRUE);
        pump();
        expectFilled({kColumnWidth, kColumnWidth}, "resized by " + std::to_string(dx));
    }
}

TEST_P(SpanfillAtScale, ADividerDoubleClickFitsThatColumnAndRefills)
{
    const int fitted = autoFitWidth(0);
    ASSERT_NE(fitted, kColumnWidth);
    doubleClick(headerOf(m_list), kColumnWidth, headerY());
    expectFilled({fitted, kColumnWidth}, "after the double-click");
}

TEST_P(SpanfillAtScale, CtrlNumPadPlusFitsEveryColumnAndRefills)
{
    const int first = autoFitWidth(0);
    const int second = autoFitWidth(1);
    SetFocus(m_list);
    key(VK_ADD, platform::host::ModControl);
    expectFilled({first, second}, "after Ctrl+NumPad+");
}

// The last divider's zone is half the cursor's width at the scale. With a last column just that wide,
// the divider before it lies outside the zone and shows the resize cursor; a pixel narrower, the zone
// takes that divider in, and the arrow shows there.
TEST_P(SpanfillAtScale, TheLastDividerZoneIsHalfTheScaledCursorWidth)
{
    const int cursor = GetSystemMetrics(SM_CXCURSOR);
    EXPECT_EQ(cursor, 32 * GetParam() / 96);
    const HWND plain = createList(3, kScaledRows);
    HeaderProbe header;
    ASSERT_TRUE(header.SubclassWindow(headerOf(plain)));
    const std::vector<int> widths = columnWidths(plain);
    const int previousDivider = widths[0] + widths[1];
    for (const auto& [last, inZone] : {std::pair{cursor / 2, false}, std::pair{cursor / 2 - 1, true}}) {
        SendMessageW(plain, LVM_SETCOLUMNWIDTH, 2, MAKELPARAM(last, 0));
        moveTo(headerOf(plain), widths[0], headerY());
        ASSERT_EQ(host().cursor(), CursorShape::ColumnResize);
        moveTo(headerOf(plain), previousDivider, headerY());
        EXPECT_EQ(host().cursor(), inZone ? CursorShape::Arrow : CursorShape::ColumnResize) << "last column " << last;
    }
    header.UnsubclassWindow();
}

INSTANTIATE_TEST_SUITE_P(Scales, SpanfillAtScale, ::testing::Values(96, 144, 192),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });

}  // namespace
