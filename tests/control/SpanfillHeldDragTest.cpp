// A divider drag held at each step: the columns end at the right edge whenever the others fit, and
// each step's traffic asks for the last column once, inside one freeze and its refresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <string>

#include "tests/control/SpanfillFixture.h"
#include "tests/support/ReportListContent.h"

namespace {

using Widths = std::vector<int>;

struct HeldDragCase {
    const char* name;
    int column;  // the column whose right divider is dragged
    std::vector<int> steps;  // pointer positions in the header, the button held throughout
    int rows = kRowCount;  // enough rows bring a vertical bar, which narrows the client
};

// Named by its case in test listings and failure messages.
void PrintTo(const HeldDragCase& c, std::ostream* os) { *os << c.name; }

class SpanfillHeldDrag : public SpanfillTest, public ::testing::WithParamInterface<HeldDragCase> {};

TEST_P(SpanfillHeldDrag, TheColumnsEndAtTheRightEdgeAfterEveryStep)
{
    const HeldDragCase& c = GetParam();
    addTestRows(m_list, c.rows - kRowCount);
    pump();
    const int start = kColumnWidth * c.column;
    dragDivider(m_list, start + kColumnWidth, c.steps, [&](int x) {
        const Widths widths = columnWidths(m_list);
        const std::string at = "pointer held at " + std::to_string(x);
        EXPECT_EQ(widths[static_cast<std::size_t>(c.column)], std::max(0, x - start)) << at;
        const int others = std::accumulate(widths.begin(), widths.end() - 1, 0);
        EXPECT_EQ(widths.back(), std::max(0, clientWidth(m_list) - others)) << at;
    });
    EXPECT_EQ(totalWidth(m_list), std::max(clientWidth(m_list), kColumnWidth + c.steps.back() - start));
    expectDrawingEnabled(m_list);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, SpanfillHeldDrag,
    ::testing::Values(HeldDragCase{"LeftwardOnTheFirstDivider", 0, {95, 90, 80, 60, 40, 20, 1}},
                      HeldDragCase{"LeftwardOnTheSecondDivider", 1, {190, 170, 150, 120, 101}},
                      HeldDragCase{"Rightward", 0, {105, 120, 150, 190}},
                      HeldDragCase{"BackAndForth", 0, {110, 130, 120, 140, 100, 60, 90, 70, 75, 72}},
                      HeldDragCase{"PastTheEdgeAndBack", 1, {250, 320, 360, 330, 290, 250, 210}},
                      HeldDragCase{"BackAndForthWithAVerticalBar", 0, {120, 90, 130, 60, 61, 59}, 30}),
    [](const auto& info) { return std::string(info.param.name); });

// One held step, from `from` to `to`, after a first step to `from`: the requests it makes of the
// list, and in which of the dragged column's notifications.
struct StepTrafficCase {
    const char* name;
    int from;
    int to;
    UINT requestedIn;  // the dragged column's notification the last column's request is nested in
    int lastRequest;  // the low word asked for the last column
};

// Named by its case in test listings and failure messages.
void PrintTo(const StepTrafficCase& c, std::ostream* os) { *os << c.name; }

class SpanfillStepTraffic : public SpanfillTest, public ::testing::WithParamInterface<StepTrafficCase> {};

TEST_P(SpanfillStepTraffic, OneRequestForTheLastColumnInsideOneFreezeAndItsRefresh)
{
    const StepTrafficCase& c = GetParam();
    const HWND header = headerOf(m_list);
    const int y = headerHeight(m_list) / 2;
    moveTo(header, kColumnWidth, y);
    host().mouseDown();
    pump();
    moveTo(header, c.from, y);

    platform::user::MessageSpy spy;
    moveTo(header, c.to, y);
    const SpyRecords records = spy.records();
    host().mouseUp();
    pump();

    EXPECT_EQ(widthRequests(records, m_list), (std::vector<std::pair<int, int>>{{2, c.lastRequest}}));
    std::size_t outer = records.size();
    for (std::size_t i = 0; i < records.size() && outer == records.size(); ++i)
        if (isHeaderNotify(records[i], m_list, c.requestedIn) && records[i].headerItem == 0)
            outer = i;
    ASSERT_LT(outer, records.size()) << "column 0 never notified";
    EXPECT_EQ(records[outer].headerCxy, c.to);
    EXPECT_EQ(widthRequests(nestedIn(records, outer), m_list).size(), 1u) << "asked elsewhere than expected";

    std::vector<std::string> redraws;
    for (const auto& r : records)
        if (r.hwnd == m_list && r.message == WM_SETREDRAW)
            redraws.push_back(r.wParam ? "on" : "off");
    EXPECT_EQ(redraws, (std::vector<std::string>{"off", "on"}));
    EXPECT_EQ(countMessages(records, m_list, WM_SIZE), 0) << "the columns overflowed on the way";
    expectDrawingEnabled(m_list);
}

INSTANTIATE_TEST_SUITE_P(Steps, SpanfillStepTraffic,
                         ::testing::Values(StepTrafficCase{"Narrowing", 120, 110, HDN_ITEMCHANGEDW, 0xFFFE},
                                           StepTrafficCase{"Growing", 110, 120, HDN_ITEMCHANGINGW, 80}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
