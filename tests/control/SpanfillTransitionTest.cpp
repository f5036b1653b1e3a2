// Size transitions of the column-fill list: the last column narrowed ahead of a shrink, and the
// scroll position reconciled ahead of growth or of a row's deletion.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "tests/control/SpanfillTransitionFixture.h"
#include "tests/control/WindowTaps.h"
#include "tests/support/ReportListContent.h"

using Widths = std::vector<int>;
using Requests = std::vector<std::string>;

namespace {

const int kBar = 17;  // the fixture's scroll-bar size

// The records sent while the first WM_WINDOWPOSCHANGING of the list was handled.
SpyRecords nestedInPositionChanging(const SpyRecords& records, HWND list)
{
    const std::size_t at = findMessage(records, list, WM_WINDOWPOSCHANGING);
    return at < records.size() ? nestedIn(records, at) : SpyRecords{};
}

}  // namespace

// ---- Changes that leave the size alone -----------------------------------------------------------

TEST_F(SpanfillTransitionTest, ChangeWithoutASizeGetsOnlyDefaultProcessing)
{
    // Scrolled right and down with both bars, so that any reconciliation would show.
    const HWND list = createList(3, kRowCount);
    addTestRows(list, 20);
    SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(250, 0));
    SendMessageW(list, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(250, 0));
    KeyTap underControl(list);
    ASSERT_TRUE(m_ctrl.SubclassWindow(list));
    SendMessageW(list, WM_HSCROLL, SB_RIGHT, 0);
    SendMessageW(list, WM_VSCROLL, SB_BOTTOM, 0);
    pump();
    ASSERT_TRUE(style(list) & WS_HSCROLL);
    ASSERT_TRUE(style(list) & WS_VSCROLL);

    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const SIZE outer = outerSize(list);
    const std::vector<Case> cases = {
        {"SWP_NOSIZE with a larger size given",
         [&] { SetWindowPos(list, nullptr, 0, 0, 900, 900, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER); }},
        {"SWP_NOSIZE with a smaller size given",
         [&] { SetWindowPos(list, nullptr, 0, 0, 20, 20, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER); }},
        {"a move at the same size", [&] { MoveWindow(list, 40, 30, outer.cx, outer.cy, TRUE); }},
        {"a frame change",
         [&] { SetWindowPos(list, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Widths widths = columnWidths(list);
        const int top = topIndex(list);
        const int x = scrollX(list);
        const std::size_t arrivals = underControl.arrivals().size();
        platform::user::MessageSpy spy;
        c.change();
        pump();

        const std::size_t at = findMessage(spy.records(), list, WM_WINDOWPOSCHANGING);
        ASSERT_LT(at, spy.records().size());
        EXPECT_TRUE(nestedIn(spy.records(), at).empty()) << "the control sent something of its own";
        const auto& seen = underControl.arrivals();
        EXPECT_TRUE(std::any_of(seen.begin() + static_cast<std::ptrdiff_t>(arrivals), seen.end(), [](const auto& a) {
            return a.first == WM_WINDOWPOSCHANGING;
        })) << "the list view's own procedure did not get the message";
        EXPECT_TRUE(scrollRequests(spy.records(), list).empty());
        EXPECT_EQ(columnWidths(list), widths);
        EXPECT_EQ(topIndex(list), top);
        EXPECT_EQ(scrollX(list), x);
    }
    DestroyWindow(list);  // before the tap goes
}

// ---- Shrinking -------------------------------------------------------------------------------------

class ShrinkBy30 : public SpanfillTransitionTest, public ::testing::WithParamInterface<Resize> {};

TEST_P(ShrinkBy30, NarrowsTheLastColumnBeforeTheWindowShrinksThenFillsExactly)
{
    const HWND list = createFillList({});
    PositionTap tap(list);
    platform::user::MessageSpy spy;
    resizeList(list, GetParam(), kClientWidth + 2 - 30, kClientHeight + 2);
    pump();

    // Seen as the control's WM_WINDOWPOSCHANGING returns: the window still the old size, the last
    // column already 30 narrower.
    const PositionSnapshot* changing = tap.first(WM_WINDOWPOSCHANGING);
    ASSERT_NE(changing, nullptr);
    EXPECT_EQ(changing->windowRect.right - changing->windowRect.left, kClientWidth + 2);
    EXPECT_EQ(changing->widths, (Widths{100, 100, 70}));

    // The one request that did it, unfrozen, and the header's nested notification of it.
    const SpyRecords nested = nestedInPositionChanging(spy.records(), list);
    EXPECT_EQ(widthRequests(nested, list), (std::vector<std::pair<int, int>>{{2, 70}}));
    EXPECT_EQ(countMessages(nested, list, WM_SETREDRAW), 0);
    EXPECT_TRUE(std::any_of(nested.begin(), nested.end(), [&](const auto& r) {
        return isHeaderNotify(r, list, HDN_ITEMCHANGINGW) && r.headerItem == 2 && r.headerCxy == 70;
    }));

    // WM_SIZE then fills: exactly the client, which the columns already fit.
    const std::size_t size = findMessage(spy.records(), list, WM_SIZE);
    ASSERT_LT(size, spy.records().size());
    EXPECT_EQ(widthRequests(nestedIn(spy.records(), size), list), (std::vector<std::pair<int, int>>{{2, 0xFFFE}}));
    EXPECT_EQ(clientWidth(list), kClientWidth - 30);
    EXPECT_EQ(columnWidths(list), (Widths{100, 100, 70}));
    EXPECT_EQ(countMessages(spy.records(), list, WM_SIZE), 1) << "no scroll bar came or went";
    EXPECT_FALSE(style(list) & WS_HSCROLL);
    expectDrawingEnabled(list);
}

INSTANTIATE_TEST_SUITE_P(Callers, ShrinkBy30, ::testing::Values(Resize::Move, Resize::SetPos),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

// The sum of the last column's width and a shrink wider than it is negative, and -1 and -2 are
// the list view's auto-size requests: unclamped, the last column would jump to its content width
// just before the window shrinks. It stops at 0 instead.
class ShrinkWiderThanTheLastColumn : public SpanfillTransitionTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShrinkWiderThanTheLastColumn, NegativeSumSentAsAutoSizeRequest_LastColumnStopsAtZero)
{
    const int excess = GetParam();
    const HWND list = createFillList({});
    platform::user::MessageSpy spy;
    PositionTap tap(list);
    resizeList(list, Resize::SetPos, kClientWidth + 2 - kColumnWidth - excess, kClientHeight + 2);
    pump();

    const SpyRecords nested = nestedInPositionChanging(spy.records(), list);
    EXPECT_EQ(widthRequests(nested, list), (std::vector<std::pair<int, int>>{{2, 0}}));
    ASSERT_NE(tap.first(WM_WINDOWPOSCHANGING), nullptr);
    EXPECT_EQ(tap.first(WM_WINDOWPOSCHANGING)->widths, (Widths{100, 100, 0}));
    // Whatever came after, the last column never took any other width on the way.
    for (const auto& r : spy.records()) {
        if (isHeaderNotify(r, list, HDN_ITEMCHANGINGW) && r.headerItem == 2) {
            EXPECT_EQ(r.headerCxy, 0);
        }
    }
    EXPECT_EQ(clientWidth(list), kClientWidth - kColumnWidth - excess);
    EXPECT_EQ(columnWidths(list), (Widths{100, 100, 0}));
}

INSTANTIATE_TEST_SUITE_P(Excess, ShrinkWiderThanTheLastColumn, ::testing::Values(1, 2, 30));

// ---- Growing -------------------------------------------------------------------------------------

struct GrowthCase {
    const char* name;
    StartState start;
    // The new outer size, from the list as it starts (row height, header height, outer size).
    std::function<SIZE(int rowHeight, int headerHeight, SIZE outer)> target;
    Requests expected;  // the scroll requests, in order, from the change to idle
    bool endsAtTop;  // row 0 wholly visible at the end
    bool endsAtBottom;  // the last row wholly visible at the end, at the bottom
};

void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.name; }

constexpr int kManyRows = 12;

// The outer height at which all rows just fit below the header, with no horizontal bar and the
// list's 1-pixel border.
int heightToFit(int rowHeight, int headerHeight, int rows = kManyRows) { return headerHeight + rows * rowHeight + 2; }

const GrowthCase kGrowthCases[] = {
    {"HeightOnlyUntilAllRowsFit",
     {kManyRows, kColumnWidth, true, false},
     [](int rh, int hh, SIZE outer) {
         return SIZE{outer.cx, heightToFit(rh, hh)};
     },
     {"ensure 0 0"},
     true,
     true},
    {"HeightOnlyOnePixelShort",
     {kManyRows, kColumnWidth, true, false},
     [](int rh, int hh, SIZE outer) {
         return SIZE{outer.cx, heightToFit(rh, hh) - 1};
     },
     {},
     false,
     true},
    {"BothBarsVanishWithTheLastRowInView",
     {kManyRows, 200, true, true},
     [](int rh, int hh, SIZE) {
         return SIZE{402 + 2, heightToFit(rh, hh)};
     },
     {"WM_HSCROLL 6", "ensure 0 0", "WM_VSCROLL 7 posted"},
     true,
     true},
    {"BothBarsVanishWithTheLastRowOutOfView",
     {kManyRows, 200, false, true},
     [](int rh, int hh, SIZE) {
         return SIZE{402 + 2, heightToFit(rh, hh)};
     },
     {"WM_HSCROLL 6", "ensure 0 0"},
     true,
     true},
    {"HorizontalBarVanishesWithTheLastRowInView",
     {kManyRows, 200, true, true},
     [](int, int, SIZE outer) {
         return SIZE{400 + 2 + kBar, outer.cy};
     },
     {"WM_HSCROLL 6", "WM_VSCROLL 7 posted"},
     false,
     true},
    {"ColumnsOnePixelWiderThanTheClientToBe",
     {kManyRows, 200, true, true},
     [](int, int, SIZE outer) {
         return SIZE{400 + 2 + kBar - 1, outer.cy};
     },
     {},
     false,
     true},
};

class SpanfillGrowth : public SpanfillTransitionTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(SpanfillGrowth, ScrollsBackBeforeTheBarsVanish)
{
    const GrowthCase& c = GetParam();
    const HWND list = createFillList(c.start);
    ASSERT_TRUE(style(list) & WS_VSCROLL);
    ASSERT_EQ((style(list) & WS_HSCROLL) != 0, c.start.otherWidth * 2 > kClientWidth - kBar);
    const int lastRow = rowCount(list) - 1;
    const int topBefore = topIndex(list);
    const int xBefore = scrollX(list);
    ASSERT_EQ(topBefore > 0, c.start.scrolledDown);
    ASSERT_EQ(xBefore > 0, c.start.scrolledRight);
    const SIZE target = c.target(rowHeight(list), headerHeight(list), outerSize(list));

    PositionTap tap(list);
    platform::user::MessageSpy spy;
    resizeList(list, Resize::Move, target.cx, target.cy);
    pump();
    const SpyRecords& records = spy.records();

    EXPECT_EQ(scrollRequests(records, list), c.expected);
    // Everything but the posted scroll to the bottom happens inside WM_WINDOWPOSCHANGING, so the
    // list arrives at its new size already scrolled back; the posted one comes after WM_SIZE.
    const std::size_t changing = findMessage(records, list, WM_WINDOWPOSCHANGING);
    const std::size_t size = findMessage(records, list, WM_SIZE);
    ASSERT_LT(size, records.size());
    const SpyRecords nested = nestedIn(records, changing);
    Requests sentInside = scrollRequests(nested, list);
    Requests expectedInside = c.expected;
    std::erase(expectedInside, "WM_VSCROLL 7 posted");
    EXPECT_EQ(sentInside, expectedInside);
    const std::size_t posted = findMessage(records, list, WM_VSCROLL);
    if (posted < records.size()) {
        EXPECT_TRUE(records[posted].posted);
        EXPECT_GT(posted, size) << "the scroll to the bottom came before WM_SIZE";
        EXPECT_EQ(records[posted].depth, 0);
    }
    // The row count for the last row's visibility is asked after the scroll to the left.
    const std::size_t hscroll = findMessage(nested, list, WM_HSCROLL);
    if (hscroll < nested.size()) {
        const std::size_t visible = findMessage(nested, list, LVM_ISITEMVISIBLE, hscroll);
        ASSERT_LT(visible, nested.size());
        EXPECT_EQ(nested[visible].wParam, static_cast<WPARAM>(lastRow));
        EXPECT_LT(findMessage(nested, list, LVM_GETITEMCOUNT, hscroll), visible);
    }

    const PositionSnapshot* arrival = tap.first(WM_SIZE);
    ASSERT_NE(arrival, nullptr);
    const auto expects = [&](const char* request) {
        return std::find(c.expected.begin(), c.expected.end(), request) != c.expected.end();
    };
    if (expects("WM_HSCROLL 6")) {
        EXPECT_EQ(arrival->scrollX, 0) << "not scrolled left before the change";
    }
    if (expects("ensure 0 0")) {
        EXPECT_EQ(arrival->topIndex, 0) << "not scrolled to the top before the change";
    }
    if (c.expected.empty()) {
        EXPECT_EQ(arrival->topIndex, topBefore);
        EXPECT_EQ(arrival->scrollX, xBefore);
    }

    const SIZE client = clientSize(list);
    if (c.endsAtTop) {
        EXPECT_EQ(topIndex(list), 0);
        EXPECT_EQ(rowRect(list, 0).top, headerHeight(list));
    }
    if (c.endsAtBottom) {
        EXPECT_LE(rowRect(list, lastRow).bottom, client.cy);
        EXPECT_GT(rowRect(list, lastRow).bottom, client.cy - rowHeight(list));
    }
    if (!(style(list) & WS_HSCROLL)) {
        EXPECT_EQ(rowRect(list, 0).left, 0);
    }
    const Widths widths = columnWidths(list);
    EXPECT_EQ(widths.back(), std::max(0, static_cast<int>(client.cx) - widths[0] - widths[1]));
    expectDrawingEnabled(list);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpanfillGrowth, ::testing::ValuesIn(kGrowthCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Deleting a row ------------------------------------------------------------------------------

struct DeleteCase {
    const char* name;
    // The rows and the others' width, from the list's row area heights without and with a
    // horizontal bar, in whole rows.
    std::function<StartState(int pageWithoutBar)> start;
    Requests expected;
};

void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

const DeleteCase kDeleteCases[] = {
    {"RowsThenFit",
     [](int page) {
         return StartState{page + 1, kColumnWidth, true, false};
     },
     {"ensure 0 0"}},
    {"RowsStillOverflow",
     [](int page) {
         return StartState{page + 2, kColumnWidth, true, false};
     },
     {}},
    // Columns 290 wide: wider than the client beside a vertical bar, not wider than the client
    // without one. Once the rows fit both bars go.
    {"BothBarsThenVanish",
     [](int page) {
         return StartState{page + 1, 145, true, true};
     },
     {"WM_HSCROLL 6", "ensure 0 0", "WM_VSCROLL 7 posted"}},
};

class SpanfillDeletion : public SpanfillTransitionTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(SpanfillDeletion, ReconcilesWithTheDeletedRowsHeightWhileTheRowStillExists)
{
    // Rows that fit a list without bars, from a twin that has none.
    const HWND twin = createList();
    const int page = perPage(twin);
    DestroyWindow(twin);
    const StartState start = GetParam().start(page);
    const HWND list = createFillList(start);
    ASSERT_TRUE(style(list) & WS_VSCROLL);
    ASSERT_EQ((style(list) & WS_HSCROLL) != 0, start.scrolledRight);
    ASSERT_GT(topIndex(list), 0);
    const int row = 2;

    platform::user::MessageSpy spy;
    ASSERT_TRUE(SendMessageW(list, LVM_DELETEITEM, row, 0));
    const SpyRecords& records = spy.records();
    EXPECT_EQ(frameObject().m_nDeleteItemSeen, 0) << "the control did not take its own LVN_DELETEITEM";

    // Inside the notification to the frame, before the row goes: its rectangle first, then the
    // requests that scroll back.
    std::size_t notify = records.size();
    for (std::size_t i = 0; i < records.size() && notify == records.size(); ++i)
        if (records[i].hwnd == frame() && records[i].message == WM_NOTIFY && records[i].notifyCode == LVN_DELETEITEM)
            notify = i;
    ASSERT_LT(notify, records.size());
    const SpyRecords nested = nestedIn(records, notify);
    const std::size_t rect = findMessage(nested, list, LVM_GETITEMRECT);
    ASSERT_LT(rect, nested.size());
    EXPECT_EQ(nested[rect].wParam, static_cast<WPARAM>(row));
    Requests expectedInside = GetParam().expected;
    std::erase(expectedInside, "WM_VSCROLL 7 posted");
    EXPECT_EQ(scrollRequests(nested, list), expectedInside);

    pump();
    EXPECT_EQ(scrollRequests(records, list), GetParam().expected);
    EXPECT_EQ(rowCount(list), start.rows - 1);
    if (!GetParam().expected.empty()) {
        EXPECT_EQ(topIndex(list), 0);
        EXPECT_EQ(rowRect(list, 0).top, headerHeight(list));
        EXPECT_EQ(rowRect(list, 0).left, 0);
        EXPECT_FALSE(style(list) & (WS_VSCROLL | WS_HSCROLL));
    } else {
        EXPECT_TRUE(style(list) & WS_VSCROLL);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SpanfillDeletion, ::testing::ValuesIn(kDeleteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A list without a vertical bar ---------------------------------------------------------------

struct NoVerticalBarCase {
    const char* name;
    StartState start;
};

void PrintTo(const NoVerticalBarCase& c, std::ostream* os) { *os << c.name; }

class NoVerticalBar : public SpanfillTransitionTest, public ::testing::WithParamInterface<NoVerticalBarCase> {};

TEST_P(NoVerticalBar, IsNeverScrolledByTheControl)
{
    const StartState start = GetParam().start;
    struct Action {
        const char* name;
        std::function<void(HWND)> run;
    };
    const std::vector<Action> actions = {
        {"wider", [](HWND list) { resizeList(list, Resize::SetPos, 700, kClientHeight + 2); }},
        {"taller", [](HWND list) { resizeList(list, Resize::Move, kClientWidth + 2, 380); }},
        {"both", [](HWND list) { resizeList(list, Resize::Move, 700, 380); }},
        {"a row deleted", [](HWND list) { SendMessageW(list, LVM_DELETEITEM, 1, 0); }},
    };
    for (const Action& action : actions) {
        SCOPED_TRACE(action.name);
        SpanfillProbe ctrl;
        const HWND list = createFillList(start, ctrl);
        ASSERT_FALSE(style(list) & WS_VSCROLL);
        ASSERT_EQ((style(list) & WS_HSCROLL) != 0, start.otherWidth * 2 > kClientWidth);
        ASSERT_EQ(scrollX(list) > 0, start.scrolledRight);
        platform::user::MessageSpy spy;
        action.run(list);
        pump();

        EXPECT_TRUE(scrollRequests(spy.records(), list).empty());
        const std::size_t changing = findMessage(spy.records(), list, WM_WINDOWPOSCHANGING);
        if (changing < spy.records().size()) {
            EXPECT_TRUE(nestedIn(spy.records(), changing).empty()) << "growth asked the list for something";
        }
        DestroyWindow(list);
    }
}

INSTANTIATE_TEST_SUITE_P(Horizontally, NoVerticalBar,
                         ::testing::Values(NoVerticalBarCase{"NoBars", {kRowCount, kColumnWidth, false, false}},
                                           NoVerticalBarCase{"BarAtTheLeft", {kRowCount, 200, false, false}},
                                           NoVerticalBarCase{"BarScrolledRight", {kRowCount, 200, false, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- No transient horizontal bar ---------------------------------------------------------------

struct StepCase {
    int step;
    Resize how;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.step << " px by " << nameOf(c.how); }

class ShrinkStepByStep : public SpanfillTransitionTest, public ::testing::WithParamInterface<StepCase> {};

// Narrowed only in WM_SIZE, the last column still overflows the smaller client when the list view
// sets its bars: a horizontal bar appears, its WM_SIZE shortens the client, the fill makes it go
// again. Narrowed ahead of the shrink, the columns always fit.
TEST_P(ShrinkStepByStep, NeverShowsAHorizontalBarWhileTheOtherColumnsFit)
{
    const int others = 2 * kColumnWidth;
    const HWND list = createFillList({});
    const BarTrace trace = shrinkStepByStep(list, GetParam().step, GetParam().how, others);
    ASSERT_GT(trace.steps, 0);
    EXPECT_EQ(trace.framesWithBar, 0);
    EXPECT_EQ(trace.barSizes, 0);
    EXPECT_EQ(trace.paintsUnderBar, 0);
    EXPECT_EQ(totalWidth(list), clientWidth(list));
    EXPECT_FALSE(style(list) & WS_HSCROLL);

    // The contrast: the same shrink without the size transitions brings the bar at every step.
    SpanfillWithoutTransitions without;
    const HWND plainer = createFillList({}, without);
    const BarTrace before = shrinkStepByStep(plainer, GetParam().step, GetParam().how, others);
    EXPECT_EQ(before.steps, trace.steps);
    EXPECT_EQ(before.barSizes, before.steps);
    EXPECT_EQ(totalWidth(plainer), clientWidth(plainer));
    EXPECT_FALSE(style(plainer) & WS_HSCROLL);
    RecordProperty("stepsTaken", trace.steps);
    RecordProperty("barSizesWith", trace.barSizes);
    RecordProperty("barSizesWithout", before.barSizes);
    RecordProperty("paintsUnderBarWith", trace.paintsUnderBar);
    RecordProperty("paintsUnderBarWithout", before.paintsUnderBar);
    RecordProperty("framesWithBarWith", trace.framesWithBar);
    RecordProperty("framesWithBarWithout", before.framesWithBar);

    // Squeezed below the others, the columns do overflow: the bar shows, and the probe sees it.
    resizeList(list, GetParam().how, others - 50 + 2, kClientHeight + 2);
    pump();
    EXPECT_TRUE(style(list) & WS_HSCROLL);
    EXPECT_TRUE(presentedFrameShowsHorizontalBar(list));
    DestroyWindow(plainer);
}

INSTANTIATE_TEST_SUITE_P(Steps, ShrinkStepByStep,
                         ::testing::Values(StepCase{1, Resize::Move}, StepCase{5, Resize::Move},
                                           StepCase{50, Resize::Move}, StepCase{1, Resize::SetPos},
                                           StepCase{5, Resize::SetPos}, StepCase{50, Resize::SetPos}),
                         [](const auto& info) {
                             return std::to_string(info.param.step) + "px" + nameOf(info.param.how);
                         });
