// The list view and its header at 96, 144 and 192 dpi: heights, check boxes and the divider zone
// take the scale, in pixels a user sees and points at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/gfx/Canvas.h"
#include "platform/user/DialogUnits.h"
#include "platform/user/WindowManager.h"
#include "tests/comctl/ListViewFixture.h"

namespace {

using listview_test::ListViewTest;
using platform::host::CursorShape;

class ListViewAtScale : public ListViewTest, public ::testing::WithParamInterface<int> {
protected:
    int displayDpi() const override { return GetParam(); }
    // A length made for 96 dpi, at the test's scale.
    int scaled(int pixels) const { return platform::user::mulDiv(pixels, GetParam(), 96); }
};

TEST_P(ListViewAtScale, HeaderRowsCheckBoxesAndDividerZoneFollowTheScale) {
    createList();
    addColumns({100, 100, 100});
    addRows(3);
    send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES);
    setState(0, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
    pump();

    // The default font is 8 points at the scale; the paddings around its line are scaled pixels.
    platform::gfx::Font font;
    font.family = "MS Shell Dlg";
    font.pointSize = 8.0 * GetParam() / 96;
    const int line = platform::gfx::lineHeight(font);
    EXPECT_EQ(headerHeight(), line + 2 * scaled(4));
    EXPECT_EQ(rowHeight(), std::max(line, scaled(13)) + scaled(4));

    // Row 0's check box: its frame spans the scaled 13 pixels, with the tick inside.
    const platform::gfx::Image pixels = platform::user::WindowManager::instance().windowPixels(m_list);
    const int border = GetSystemMetrics(SM_CXBORDER);
    const int y = border + rowMiddle(0);
    const platform::gfx::Color frame{160, 160, 160, 255};
    int first = -1, last = -1, tick = 0;
    for (int x = border; x < border + scaled(19); ++x) {
        const platform::gfx::Color c = pixels.pixel(x, y);
        if (c == frame) {
            if (first < 0) first = x;
            last = x;
        }
        if (c == platform::gfx::Color{0, 0, 0, 255}) ++tick;
    }
    ASSERT_GE(first, 0) << "no check box frame";
    EXPECT_EQ(last - first + 1, scaled(13));
    EXPECT_GT(tick, 0) << "the tick of the checked box";

    // The divider between columns 0 and 1 can be grabbed the scaled 5 pixels to its left.
    const int midHeader = headerHeight() / 2;
    moveTo(header(), 50, midHeader);
    ASSERT_EQ(host().cursor(), CursorShape::Arrow);
    moveTo(header(), 100 - scaled(5), midHeader);
    EXPECT_EQ(host().cursor(), CursorShape::ColumnResize);
    moveTo(header(), 100 - scaled(5) - 1, midHeader);
    EXPECT_EQ(host().cursor(), CursorShape::Arrow);
}

INSTANTIATE_TEST_SUITE_P(Scales, ListViewAtScale, ::testing::Values(96, 144, 192),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });

}  // namespace
