// What the list paints: selection by focus and style, check boxes, clipping per column, the empty
// area, and a screenshot of a small list for the documentation.
#include "platform/user/WindowManager.h"
#include "tests/comctl/ListViewFixture.h"
#include "tests/comctl/PixelProbe.h"

#ifndef LISTVIEW_SCREENSHOT_PATH
#define LISTVIEW_SCREENSHOT_PATH "listview.png"
#endif

namespace listview_test {
namespace {

using platform::gfx::Color;

class ListViewPaint : public ListViewTest {
public:
    void build(DWORD style, DWORD extended) {
        ASSERT_NE(createList(style), nullptr);
        send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(extended));
        addColumns({100, 100, 50});
        addRows(10);
        pump();
    }
    // A pixel of a row that no text reaches: in column 1, on the row's second line of pixels.
    Color rowBackground(int row) const { return PixelProbe(m_list).at(148, rowRect(row).top + 1); }
};

TEST_F(ListViewPaint, SelectionIsHighlightedWithFocusNeutralWithoutAndHiddenUnlessShownAlways) {
    struct Case {
        const char* name;
        DWORD style;
        bool focused;
        int expected;  // system colour of the selected row
    };
    const std::vector<Case> cases = {
        {"focused", kListStyle, true, COLOR_HIGHLIGHT},
        {"shown always, not focused", kListStyle, false, COLOR_BTNFACE},
        {"not shown without focus", kListStyle & ~static_cast<DWORD>(LVS_SHOWSELALWAYS), false, COLOR_WINDOW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (m_list) DestroyWindow(m_list);
        build(c.style, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
        setState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        SetFocus(c.focused ? m_list : m_parent);
        pump();
        EXPECT_EQ(rowBackground(2), systemColorOf(c.expected));
        EXPECT_EQ(rowBackground(3), systemColorOf(COLOR_WINDOW));
    }
}

TEST_F(ListViewPaint, LabelSelectionLeavesTheOtherColumnsUnmarked) {
    build(kListStyle, 0);
    setState(2, LVIS_SELECTED, LVIS_SELECTED);
    SetFocus(m_list);
    pump();
    const PixelProbe probe(m_list);
    EXPECT_EQ(probe.at(95, rowRect(2).top + 1), systemColorOf(COLOR_HIGHLIGHT));
    EXPECT_EQ(probe.at(148, rowRect(2).top + 1), systemColorOf(COLOR_WINDOW));
}

TEST_F(ListViewPaint, CheckedBoxesShowATickUncheckedOnesDoNot) {
    build(kListStyle, LVS_EX_CHECKBOXES);
    setState(1, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
    pump();
    const PixelProbe probe(m_list);
    const auto interiorInk = [&](int row) {
        const RECT bounds = rowRect(row);
        const int middle = (bounds.top + bounds.bottom) / 2;
        // The box's inside, its frame excluded.
        return probe.inkCount(bounds.left + 4, middle - 5, bounds.left + 15, middle + 5);
    };
    EXPECT_GT(interiorInk(1), 5);
    EXPECT_EQ(interiorInk(0), 0);
    // The frame is drawn in both.
    EXPECT_NE(probe.at(rowRect(0).left + 3, rowMiddle(0)), systemColorOf(COLOR_WINDOW));
}

TEST_F(ListViewPaint, CellTextIsClippedToItsColumn) {
    build(kListStyle, 0);
    setWidth(1, 40);
    pump();
    const PixelProbe probe(m_list);
    // Column 1 spans 100..140 and column 2 starts its text at 146: nothing in between.
    EXPECT_TRUE(probe.inkInRow(100, 134, rowRect(0)));
    EXPECT_FALSE(probe.inkInRow(134, 146, rowRect(0)));
    EXPECT_TRUE(probe.inkInRow(146, 190, rowRect(0)));
}

TEST_F(ListViewPaint, AreaRightOfTheColumnsAndBelowTheRowsIsWindowColoured) {
    build(kListStyle, LVS_EX_FULLROWSELECT);
    setState(0, LVIS_SELECTED, LVIS_SELECTED);
    SetFocus(m_list);
    pump();
    const PixelProbe probe(m_list);
    const RECT last = rowRect(9);
    EXPECT_EQ(probe.at(260, rowMiddle(0)), systemColorOf(COLOR_WINDOW)) << "right of the last column";
    EXPECT_EQ(probe.at(20, last.bottom + 2), systemColorOf(COLOR_WINDOW)) << "below the last row";
    EXPECT_FALSE(probe.inkIn(251, headerHeight(), kClientWidth, kClientHeight));
}

TEST_F(ListViewPaint, ScreenshotOfThreeColumnsAndTenRowsWithBoxes) {
    build(kListStyle, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    setWidth(2, LVSCW_AUTOSIZE_USEHEADER);
    for (int row : {1, 3, 4, 8}) setState(row, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
    click(m_list, 150, rowMiddle(2));
    const platform::gfx::Image shot = platform::user::WindowManager::instance().windowPixels(m_parent);
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.writePng(LISTVIEW_SCREENSHOT_PATH));
    EXPECT_EQ(rowBackground(2), systemColorOf(COLOR_HIGHLIGHT));
}

}  // namespace
}  // namespace listview_test
