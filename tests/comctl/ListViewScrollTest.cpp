// Scroll bars that come and go with the content, and scrolling by keys' and wheel's measures.
#include <climits>

#include "platform/user/MessageSpy.h"
#include "platform/user/ScrollBarPress.h"
#include "platform/user/WindowManager.h"
#include "tests/comctl/ListViewFixture.h"

namespace listview_test {
namespace {

using platform::user::MessageSpy;

class ListViewScrolling : public ListViewTest {
public:
    void SetUp() override {
        ListViewTest::SetUp();
        ASSERT_NE(createList(), nullptr);
        addColumns({100, 100, 100});
        addRows(3);
        pump();
    }

    // The client sizes the list was told of through WM_SIZE.
    static std::vector<SIZE> sizesSeen(const MessageSpy& spy, HWND list) {
        std::vector<SIZE> sizes;
        for (const auto& r : spy.records())
            if (r.hwnd == list && r.message == WM_SIZE) sizes.push_back({LOWORD(r.lParam), HIWORD(r.lParam)});
        return sizes;
    }
};

TEST_F(ListViewScrolling, BarsAppearWhenRowsNoLongerFitAndVanishWhenTheyFitAgain) {
    ASSERT_FALSE(style() & (WS_VSCROLL | WS_HSCROLL));
    ASSERT_EQ(clientSize().cx, kClientWidth);
    const int fitting = perPage();

    MessageSpy spy;
    addRows(fitting);  // more rows than fit
    pump();
    EXPECT_TRUE(style() & WS_VSCROLL);
    // The vertical bar narrows the client below the columns' 300 pixels: the horizontal one follows.
    EXPECT_TRUE(style() & WS_HSCROLL);
    EXPECT_EQ(clientSize().cx, kClientWidth - 17);
    EXPECT_EQ(clientSize().cy, kClientHeight - 17);
    auto sizes = sizesSeen(spy, m_list);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().cx, kClientWidth - 17);
    EXPECT_EQ(sizes.back().cy, kClientHeight - 17);
    const SCROLLINFO vertical = scrollInfo(SB_VERT);
    EXPECT_EQ(vertical.nMax, rowCount() - 1);
    EXPECT_EQ(static_cast<int>(vertical.nPage), perPage());
    const SCROLLINFO horizontal = scrollInfo(SB_HORZ);
    EXPECT_EQ(horizontal.nMax, 299);
    EXPECT_EQ(static_cast<int>(horizontal.nPage), kClientWidth - 17);

    spy.clear();
    while (rowCount() > 3) send(LVM_DELETEITEM, 0);
    pump();
    EXPECT_FALSE(style() & (WS_VSCROLL | WS_HSCROLL));
    EXPECT_EQ(clientSize().cx, kClientWidth);
    EXPECT_EQ(clientSize().cy, kClientHeight);
    sizes = sizesSeen(spy, m_list);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().cx, kClientWidth);
    EXPECT_EQ(sizes.back().cy, kClientHeight);
}

TEST_F(ListViewScrolling, HorizontalBarFollowsTheColumnWidths) {
    setWidth(2, 150);
    EXPECT_TRUE(style() & WS_HSCROLL);
    EXPECT_FALSE(style() & WS_VSCROLL);
    EXPECT_EQ(clientSize().cy, kClientHeight - 17);
    EXPECT_EQ(scrollInfo(SB_HORZ).nMax, 349);

    setWidth(2, 100);
    EXPECT_FALSE(style() & WS_HSCROLL);
    EXPECT_EQ(clientSize().cy, kClientHeight);
}

TEST_F(ListViewScrolling, HorizontalBarAndRowsFollowAnInsertedAndADeletedColumn) {
    std::u16string caption = u"Column 3";
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    column.cx = 80;
    column.pszText = caption.data();
    int paintsBefore = platform::user::WindowManager::instance().paintCount(m_list);
    ASSERT_EQ(send(LVM_INSERTCOLUMNW, 3, reinterpret_cast<LPARAM>(&column)), 3);
    EXPECT_TRUE(style() & WS_HSCROLL);
    EXPECT_EQ(scrollInfo(SB_HORZ).nMax, 379);
    pump();
    EXPECT_GT(platform::user::WindowManager::instance().paintCount(m_list), paintsBefore);

    paintsBefore = platform::user::WindowManager::instance().paintCount(m_list);
    ASSERT_TRUE(send(LVM_DELETECOLUMN, 3));
    EXPECT_FALSE(style() & WS_HSCROLL);
    EXPECT_EQ(clientSize().cy, kClientHeight);
    pump();
    EXPECT_GT(platform::user::WindowManager::instance().paintCount(m_list), paintsBefore);
}

// Scrolled to its right end, the list scrolls back as a column narrows, and its header moves right
// under the pointer; the drag must count only the pointer's own movement.
TEST_F(ListViewScrolling, DividerDragWhileScrolledToTheRightEndFollowsThePointer) {
    setWidth(0, 230);  // 430 in all, 130 past the client
    send(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 130), 0);
    ASSERT_EQ(scrollInfo(SB_HORZ).nPos, 130);
    const int divider = 230 + 100 - 130;  // column 1's right edge, in the list's client area
    std::vector<int> widths;
    for (int step = 1; step <= 8; ++step) {
        moveTo(m_list, divider - 5 * (step - 1), 5);
        if (step == 1) {
            host().mouseDown();
            pump();
            continue;
        }
        widths.push_back(width(1));
    }
    host().mouseUp();
    pump();
    EXPECT_EQ(widths, (std::vector<int>{95, 90, 85, 80, 75, 70, 65}));
    EXPECT_EQ(width(1), 65);
    EXPECT_EQ(scrollInfo(SB_HORZ).nPos, 95) << "scrolled back by what the column gave up";
}

// LVM_SCROLL added the distance to the position in int: from a position past 0 a distance near
// INT_MAX overflowed (undefined; in practice it wrapped negative and scrolled back to the start).
TEST_F(ListViewScrolling, ScrollByAHugeDistanceOverflowedThePosition) {
    addRows(40);
    setWidth(0, 400);
    pump();
    const int rightEnd = totalWidth() - clientSize().cx;
    const int lastTop = rowCount() - perPage();
    ASSERT_GT(rightEnd, 0);
    ASSERT_TRUE(send(LVM_SCROLL, 5, 2 * rowHeight()));
    ASSERT_EQ(scrollInfo(SB_HORZ).nPos, 5);
    ASSERT_EQ(topIndex(), 2);

    EXPECT_TRUE(send(LVM_SCROLL, static_cast<WPARAM>(INT_MAX), INT_MAX));
    EXPECT_EQ(scrollInfo(SB_HORZ).nPos, rightEnd);
    EXPECT_EQ(topIndex(), lastTop);
    EXPECT_TRUE(send(LVM_SCROLL, static_cast<WPARAM>(static_cast<INT_PTR>(INT_MIN)), INT_MIN));
    EXPECT_EQ(scrollInfo(SB_HORZ).nPos, 0);
    EXPECT_EQ(topIndex(), 0);
}

// With a client of no width the list scrolled one pixel further right than its bar could show:
// the header sat at minus the columns' width while the bar's position was one less.
TEST_F(ListViewScrolling, NoWidthClientScrolledOnePixelPastItsBar) {
    SetWindowPos(m_list, nullptr, 0, 0, 2, kClientHeight + 2, SWP_NOMOVE | SWP_NOZORDER);
    pump();
    ASSERT_EQ(clientSize().cx, 0);
    send(WM_HSCROLL, SB_RIGHT);
    pump();
    RECT headerRect{};
    GetWindowRect(header(), &headerRect);
    POINT origin{0, 0};
    ClientToScreen(m_list, &origin);
    EXPECT_EQ(scrollInfo(SB_HORZ).nPos, totalWidth() - 1);
    EXPECT_EQ(headerRect.left - origin.x, -scrollInfo(SB_HORZ).nPos);
}

TEST_F(ListViewScrolling, HeaderMovesWithTheHorizontalScroll) {
    setWidth(2, 250);  // 450 in all
    send(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 60), 0);
    EXPECT_EQ(scrollInfo(SB_HORZ).nPos, 60);
    EXPECT_EQ(rowRect(0).left, -60);
    EXPECT_EQ(rowRect(0).right, 450 - 60);
    RECT headerRect{};
    GetWindowRect(header(), &headerRect);
    POINT origin{headerRect.left, headerRect.top};
    ScreenToClient(m_list, &origin);
    EXPECT_EQ(origin.x, -60);
    EXPECT_GE(headerRect.right - headerRect.left, 450);

    // Growing the client past the content pulls the scroll position back.
    MoveWindow(m_list, 10, 10, 470, kClientHeight + 2, TRUE);
    pump();
    EXPECT_FALSE(style() & WS_HSCROLL);
    EXPECT_EQ(rowRect(0).left, 0);
}

TEST_F(ListViewScrolling, VerticalRequestsMoveByWholeRows) {
    addRows(40);
    pump();
    const int page = perPage();
    struct Case {
        WPARAM request;
        int top;
    };
    const std::vector<Case> cases = {
        {SB_LINEDOWN, 1},       {SB_PAGEDOWN, 1 + page},  {SB_LINEUP, page}, {MAKEWPARAM(SB_THUMBTRACK, 7), 7},
        {SB_BOTTOM, 43 - page}, {SB_LINEDOWN, 43 - page}, {SB_TOP, 0},       {SB_LINEUP, 0},
        {SB_PAGEUP, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        send(WM_VSCROLL, c.request, 0);
        EXPECT_EQ(topIndex(), c.top);
        EXPECT_EQ(scrollInfo(SB_VERT).nPos, c.top);
        EXPECT_EQ(rowRect(c.top).top, headerHeight());
    }
}

TEST_F(ListViewScrolling, WheelScrollsThreeRowsPerNotch) {
    addRows(40);
    moveTo(m_list, 20, rowMiddle(0));  // the wheel goes to the window under the pointer
    host().wheel(-WHEEL_DELTA);
    pump();
    EXPECT_EQ(topIndex(), 3);
    host().wheel(-2 * WHEEL_DELTA);
    pump();
    EXPECT_EQ(topIndex(), 9);
    host().wheel(WHEEL_DELTA);
    pump();
    EXPECT_EQ(topIndex(), 6);
}

TEST_F(ListViewScrolling, ScrollBarArrowsAndThumbScrollTheRows) {
    addRows(60);
    pump();
    ASSERT_TRUE(style() & WS_VSCROLL);
    const SIZE client = clientSize();
    const int barX = client.cx + 8;  // the vertical bar sits right of the client area
    click(m_list, barX, client.cy - 8);
    EXPECT_EQ(topIndex(), 1) << "the down arrow scrolls one row";
    host().advanceTime(1000);
    click(m_list, barX, 8);
    EXPECT_EQ(topIndex(), 0) << "the up arrow scrolls back";

    drag(m_list, barX, 17 + 4, barX, 17 + 4 + 60, 6);
    EXPECT_GT(topIndex(), 0);
    EXPECT_EQ(scrollInfo(SB_VERT).nPos, topIndex());
    EXPECT_EQ(rowRect(topIndex()).top, headerHeight());
}

// Held, the down arrow scrolls a row at once, another after the repeat delay, then one per repeat
// period, and stops at the last page; the release ends it with the capture freed.
TEST_F(ListViewScrolling, HeldDownArrowKeepsScrollingRowsUntilTheLastPage) {
    using platform::user::ScrollBarPress;
    addRows(60);
    pump();
    const SIZE client = clientSize();
    moveTo(m_list, client.cx + 8, client.cy - 8);
    host().mouseDown();
    pump();
    EXPECT_EQ(topIndex(), 1);
    letTimePass(ScrollBarPress::kRepeatDelayMs + 10 * ScrollBarPress::kRepeatRateMs);
    EXPECT_EQ(topIndex(), 12);
    letTimePass(200 * ScrollBarPress::kRepeatRateMs);
    EXPECT_EQ(topIndex(), rowCount() - perPage());
    host().mouseUp();
    pump();
    EXPECT_EQ(GetCapture(), nullptr);
    letTimePass(ScrollBarPress::kRepeatDelayMs);
    EXPECT_EQ(topIndex(), rowCount() - perPage());
}

TEST_F(ListViewScrolling, DeletingRowsPullsTheTopRowBack) {
    addRows(40);
    send(WM_VSCROLL, SB_BOTTOM, 0);
    const int before = topIndex();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 10; ++i) send(LVM_DELETEITEM, 0);
    EXPECT_EQ(topIndex(), rowCount() - perPage());
    EXPECT_LE(rowRect(rowCount() - 1).bottom, clientSize().cy);
    send(LVM_DELETEALLITEMS);
    EXPECT_EQ(topIndex(), 0);
    EXPECT_FALSE(style() & WS_VSCROLL);
}

// Rows that fit only without the horizontal bar and columns that fit only without the vertical
// one: each bar kept the other needed, and both stayed shown over content that fits the list.
TEST_F(ListViewScrolling, EachBarKeptTheOtherShownWhenOnlyBothTogetherCouldGo) {
    const int fitting = perPage();
    struct Case {
        const char* name;
        int lastWidth;  // the columns' width less 200
        int outerWidth;  // the list's width once a row is deleted
    };
    const std::vector<Case> cases = {
        {"a row deleted", 100, kClientWidth + 2},
        {"a row deleted, then the list widened", 150, kClientWidth + 50 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        send(LVM_DELETEALLITEMS);
        MoveWindow(m_list, 0, 0, kClientWidth + 2, kClientHeight + 2, TRUE);
        setWidth(2, c.lastWidth);
        addRows(fitting + 1);
        pump();
        ASSERT_TRUE(style() & WS_VSCROLL);
        ASSERT_TRUE(style() & WS_HSCROLL);
        ASSERT_LT((clientSize().cy - headerHeight()) / rowHeight(), fitting) << "the rows must need the bar's height";
        send(WM_VSCROLL, SB_BOTTOM, 0);
        send(WM_HSCROLL, SB_RIGHT, 0);

        send(LVM_DELETEITEM, 0);
        pump();
        if (c.outerWidth != kClientWidth + 2) {
            ASSERT_TRUE(style() & WS_HSCROLL) << "the columns alone keep the bars until the list widens";
        }
        MoveWindow(m_list, 0, 0, c.outerWidth, kClientHeight + 2, TRUE);
        pump();
        EXPECT_FALSE(style() & WS_VSCROLL);
        EXPECT_FALSE(style() & WS_HSCROLL);
        EXPECT_EQ(topIndex(), 0);
        EXPECT_EQ(scrollInfo(SB_HORZ).nPos, 0);
        EXPECT_EQ(rowRect(0).left, 0);
        EXPECT_EQ(rowRect(0).top, headerHeight());
        EXPECT_EQ(totalWidth(), clientSize().cx);
    }
}

// A vertical bar wider than the room beside it leaves a client of no width. Counted as that client
// plus the bar, the room without bars would come out wider than it is: the bars would be taken
// for needless and put back by turns, and could be left with the vertical bar hidden over rows
// that overflow.
TEST_F(ListViewScrolling, BarsSettleWhenTheVerticalBarIsWiderThanItsRoom) {
    addRows(3);
    setWidth(0, 12);
    setWidth(1, 0);
    setWidth(2, 0);
    const int height = headerHeight() + 6 * rowHeight() + 2;
    // Without bars the rows would fit and the 12 pixels of columns not, 1 pixel short: the
    // horizontal bar is needed, and with it the vertical one, whatever the bars were before.
    for (const SIZE from : {SIZE{302, 202}, SIZE{13, 400}, SIZE{13, height + 1}, SIZE{14, height}, SIZE{40, 60}}) {
        SCOPED_TRACE(testing::Message() << "from " << from.cx << " x " << from.cy);
        MoveWindow(m_list, 0, 0, from.cx, from.cy, TRUE);
        pump();
        MoveWindow(m_list, 0, 0, 12 - 1 + 2, height, TRUE);
        pump();
        EXPECT_TRUE(style() & WS_HSCROLL);
        EXPECT_TRUE(style() & WS_VSCROLL);
        EXPECT_GT(rowCount(), perPage());
    }
}

}  // namespace
}  // namespace listview_test
