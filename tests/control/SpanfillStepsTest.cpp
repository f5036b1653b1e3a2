// The handlers' steps as the list and its header see them: default processing before the fill,
// refreshes that erase and repaint at once, one column count per handler run, and width changes
// that callers make outside a drag.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "platform/host/Host.h"
#include "tests/control/SpanfillFixture.h"
#include "tests/control/WindowTaps.h"

using Widths = std::vector<int>;

namespace {

// The list's drawing traffic, each with its nesting depth.
struct DrawingStep {
    std::string what;
    int depth;
};

std::vector<DrawingStep> drawingSteps(const SpyRecords& records, HWND list)
{
    std::vector<DrawingStep> steps;
    for (const auto& r : records) {
        if (r.hwnd != list)
            continue;
        if (r.message == WM_SETREDRAW)
            steps.push_back({r.wParam ? "redraw on" : "redraw off", r.depth});
        else if (r.message == WM_PAINT)
            steps.push_back({"paint", r.depth});
        else if (r.message == WM_ERASEBKGND)
            steps.push_back({"erase", r.depth});
    }
    return steps;
}

// HDM_GETITEMCOUNT requests that the handler of the record at `at` made itself.
int countRequestsOf(const SpyRecords& records, std::size_t at, HWND header)
{
    int count = 0;
    for (const auto& r : nestedIn(records, at))
        if (r.hwnd == header && r.message == HDM_GETITEMCOUNT && r.depth == records[at].depth + 1)
            ++count;
    return count;
}

}  // namespace

TEST_F(ColumnListTest, ResizeReachesTheListViewBeforeTheFreezeAndTheFill)
{
    const HWND list = createList();
    KeyTap underControl(list);
    SpanfillProbe ctrl;
    ASSERT_TRUE(ctrl.SubclassWindow(list));
    pump();
    const std::size_t from = underControl.arrivals().size();

    MoveWindow(list, 10, 10, 402, kClientHeight + 2, TRUE);
    pump();

    std::vector<std::string> seen;
    for (std::size_t i = from; i < underControl.arrivals().size(); ++i) {
        const auto [message, wParam] = underControl.arrivals()[i];
        if (message == WM_SIZE)
            seen.push_back("size");
        else if (message == WM_SETREDRAW)
            seen.push_back(wParam ? "redraw on" : "redraw off");
        else if (message == LVM_SETCOLUMNWIDTH)
            seen.push_back("width " + std::to_string(wParam));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"size", "redraw off", "width 2", "redraw on"}));
    EXPECT_EQ(columnWidths(list), (Widths{100, 100, 200}));
}

// Every refresh turns drawing on, then repaints at once (inside the handler, not at idle), and the
// repaint erases the background because the whole client was invalidated with erasing.
struct RefreshCase {
    const char* name;
    std::function<void(ColumnListTest&, HWND)> act;
};

// Named by its case in test listings and failure messages.
void PrintTo(const RefreshCase& c, std::ostream* os) { *os << c.name; }

class SpanfillRefresh : public SpanfillTest, public ::testing::WithParamInterface<RefreshCase> {
public:
    // The fixture's helpers for the cases' actions.
    void dragFirstDivider()
    {
        dragDivider(m_list, kColumnWidth, {kColumnWidth + 20, kColumnWidth + 10}, [](int) {});
    }
    void doubleClickFirstDivider() { doubleClick(headerOf(m_list), kColumnWidth, headerHeight(m_list) / 2); }
    void pressCtrlNumPadPlus()
    {
        SetFocus(m_list);
        pump();
        key(VK_ADD, platform::host::ModControl);
    }
};

TEST_P(SpanfillRefresh, RedrawOnIsFollowedAtOnceByAnErasingRepaint)
{
    platform::user::MessageSpy spy;
    GetParam().act(*this, m_list);
    pump();

    const std::vector<DrawingStep> steps = drawingSteps(spy.records(), m_list);
    int on = 0;
    int off = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].what == "redraw off")
            ++off;
        if (steps[i].what != "redraw on")
            continue;
        ++on;
        ASSERT_LT(i + 1, steps.size());
        EXPECT_EQ(steps[i + 1].what, "paint") << "redraw on number " << on;
        EXPECT_EQ(steps[i + 1].depth, steps[i].depth) << "painted by the handler's UpdateWindow";
        ASSERT_LT(i + 2, steps.size());
        EXPECT_EQ(steps[i + 2].what, "erase") << "redraw on number " << on;
        EXPECT_EQ(steps[i + 2].depth, steps[i].depth + 1);
    }
    EXPECT_GT(on, 0);
    EXPECT_EQ(on, off) << "every freeze is paired with a refresh";
    expectDrawingEnabled(m_list);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, SpanfillRefresh,
    ::testing::Values(
        RefreshCase{"Resize",
                    [](ColumnListTest&, HWND list) { MoveWindow(list, 10, 10, 402, kClientHeight + 2, TRUE); }},
        RefreshCase{"DragStepsRightAndLeft",
                    [](ColumnListTest& t, HWND) { static_cast<SpanfillRefresh&>(t).dragFirstDivider(); }},
        RefreshCase{"DividerDoubleClick",
                    [](ColumnListTest& t, HWND) { static_cast<SpanfillRefresh&>(t).doubleClickFirstDivider(); }},
        RefreshCase{"CtrlNumPadPlus",
                    [](ColumnListTest& t, HWND) { static_cast<SpanfillRefresh&>(t).pressCtrlNumPadPlus(); }},
        RefreshCase{"CallersWidthChange",
                    [](ColumnListTest&, HWND list) { SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(150, 0)); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Each header handler asks the column count once per run and works from that one answer; the
// begin-track and the handlers that stop at their first step ask nothing more than they need.
TEST_F(SpanfillTest, EachHeaderHandlerAsksTheColumnCountOncePerRun)
{
    platform::user::MessageSpy spy;
    dragDivider(m_list, kColumnWidth, {kColumnWidth + 20, kColumnWidth + 10}, [](int) {});
    host().advanceTime(1000);
    doubleClick(headerOf(m_list), columnWidths(m_list)[0] - 1, headerHeight(m_list) / 2);

    const SpyRecords& records = spy.records();
    const HWND header = headerOf(m_list);
    bool tracking = false;
    std::vector<std::string> seen;  // each kind of run, once
    const auto note = [&](const std::string& kind) {
        if (std::find(seen.begin(), seen.end(), kind) == seen.end())
            seen.push_back(kind);
    };
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& r = records[i];
        if (r.hwnd != m_list || r.message != WM_NOTIFY)
            continue;
        const int asked = countRequestsOf(records, i, header);
        const std::string at = "record " + std::to_string(i);
        if (isHeaderNotify(r, m_list, HDN_BEGINTRACKW)) {
            note("begin");
            EXPECT_EQ(asked, 1) << at;
            tracking = r.headerItem != 2;
        } else if (isHeaderNotify(r, m_list, HDN_ENDTRACKW)) {
            note("end");
            EXPECT_EQ(asked, 0) << at;
            tracking = false;
        } else if (isHeaderNotify(r, m_list, HDN_ITEMCHANGINGW)) {
            note(tracking ? "changing in a drag" : "changing outside a drag");
            EXPECT_EQ(asked, tracking ? 1 : 0) << at;
        } else if (isHeaderNotify(r, m_list, HDN_ITEMCHANGEDW)) {
            note(tracking ? "changed in a drag" : "changed outside a drag");
            EXPECT_EQ(asked, 1) << at;
        } else if (isHeaderNotify(r, m_list, HDN_DIVIDERDBLCLICKW)) {
            note("double-click");
            EXPECT_EQ(asked, 1) << at;
        }
    }
    EXPECT_EQ(seen.size(), 7u) << ::testing::PrintToString(seen);
    expectDrawingEnabled(m_list);
}

TEST_F(SpanfillTest, CtrlNumPadPlusAsksTheColumnCountAfreshBeforeEveryPass)
{
    SetFocus(m_list);
    pump();
    platform::user::MessageSpy spy;
    key(VK_ADD, platform::host::ModControl);

    const SpyRecords& records = spy.records();
    std::size_t keyDown = records.size();
    for (std::size_t i = 0; i < records.size() && keyDown == records.size(); ++i)
        if (records[i].hwnd == m_list && records[i].message == WM_KEYDOWN)
            keyDown = i;
    ASSERT_LT(keyDown, records.size());
    // Three passes and the test that ends the loop.
    EXPECT_EQ(countRequestsOf(records, keyDown, headerOf(m_list)), 4);
}

// A width that a caller sets outside a drag: another column's change refills the last column
// between a freeze and a refresh; the last column's own change comes back and does nothing more.
struct CallerWidthCase {
    const char* name;
    int column;
    int width;
    Widths expected;
    std::vector<std::pair<int, int>> requests;
    int redraws;
};

// Named by its case in test listings and failure messages.
void PrintTo(const CallerWidthCase& c, std::ostream* os) { *os << c.name; }

class CallerWidth : public SpanfillTest, public ::testing::WithParamInterface<CallerWidthCase> {};

TEST_P(CallerWidth, OutsideADragAnotherColumnsChangeRefillsTheLast)
{
    const CallerWidthCase& c = GetParam();
    platform::user::MessageSpy spy;
    EXPECT_TRUE(SendMessageW(m_list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c.column), MAKELPARAM(c.width, 0)));
    EXPECT_EQ(columnWidths(m_list), c.expected);
    EXPECT_EQ(widthRequests(spy.records(), m_list), c.requests);
    EXPECT_EQ(countMessages(spy.records(), m_list, WM_SETREDRAW), c.redraws);
    pump();
    expectDrawingEnabled(m_list);
}

INSTANTIATE_TEST_SUITE_P(Columns, CallerWidth,
                         ::testing::Values(CallerWidthCase{"First", 0, 80, {80, 100, 120}, {{0, 80}, {2, 0xFFFE}}, 2},
                                           CallerWidthCase{"Middle", 1, 60, {100, 60, 140}, {{1, 60}, {2, 0xFFFE}}, 2},
                                           CallerWidthCase{"Last", 2, 50, {100, 100, 50}, {{2, 50}}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });
