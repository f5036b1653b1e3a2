// Resizing the column-fill list: the last column refills within the WM_SIZE, frozen while it does.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/control/SpanfillFixture.h"

using Widths = std::vector<int>;

struct ResizeCase {
    const char* name;
    int clientWidth;
    int lastWidth;
    // What comes before the WM_SIZE: a shrink first narrows the last column, unfrozen.
    std::vector<std::string> ahead;
};

// Named by its case in test listings and failure messages.
void PrintTo(const ResizeCase& c, std::ostream* os) { *os << c.name; }

class SpanfillResize : public SpanfillTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(SpanfillResize, RefillsTheLastColumnBetweenFreezeAndRefresh)
{
    platform::user::MessageSpy spy;
    const int paintsBefore = paintCount(m_list);
    MoveWindow(m_list, 10, 10, GetParam().clientWidth + 2, kClientHeight + 2, TRUE);
    pump();

    ASSERT_EQ(clientWidth(m_list), GetParam().clientWidth);
    EXPECT_EQ(columnWidths(m_list), (Widths{100, 100, GetParam().lastWidth}));

    // Freeze, fill, thaw: in this order, sent to the list from inside its WM_SIZE.
    std::vector<std::string> trace;
    for (const auto& r : spy.records()) {
        if (r.hwnd != m_list)
            continue;
        if (r.message == WM_SETREDRAW)
            trace.push_back(r.wParam ? "redraw on" : "redraw off");
        else if (r.message == LVM_SETCOLUMNWIDTH)
            trace.push_back("width " + std::to_string(r.wParam) + " " + std::to_string(LOWORD(r.lParam)));
    }
    // A scroll bar that comes and goes on the way brings a WM_SIZE of its own, with its own triple.
    const std::vector<std::string>& ahead = GetParam().ahead;
    ASSERT_GE(trace.size(), ahead.size());
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + ahead.size()), ahead);
    trace.erase(trace.begin(), trace.begin() + ahead.size());
    const std::vector<std::string> triple{"redraw off", "width 2 65534", "redraw on"};
    ASSERT_FALSE(trace.empty());
    ASSERT_EQ(trace.size() % 3, 0u) << ::testing::PrintToString(trace);
    for (std::size_t i = 0; i < trace.size(); i += 3)
        EXPECT_EQ(std::vector<std::string>(trace.begin() + i, trace.begin() + i + 3), triple);
    EXPECT_GT(paintCount(m_list), paintsBefore);
    expectDrawingEnabled(m_list);
}

INSTANTIATE_TEST_SUITE_P(Widths, SpanfillResize,
                         ::testing::Values(ResizeCase{"Wider", 400, 200, {}},
                                           ResizeCase{"Narrower", 280, 80, {"width 2 80"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpanfillTest, ZeroClientWidthChangesNoWidthAndDoesNotFreeze)
{
    platform::user::MessageSpy spy;
    MoveWindow(m_list, 10, 10, 2, kClientHeight + 2, TRUE);
    pump();

    ASSERT_EQ(clientWidth(m_list), 0);
    const SpyRecords& records = spy.records();
    const auto size = std::find_if(records.begin(), records.end(), [&](const auto& r) {
        return r.hwnd == m_list && r.message == WM_SIZE && LOWORD(r.lParam) == 0;
    });
    ASSERT_NE(size, records.end()) << "no WM_SIZE with cx 0 arrived";
    EXPECT_TRUE(widthRequests(nestedIn(records, static_cast<std::size_t>(size - records.begin())), m_list).empty());
    EXPECT_EQ(countMessages(records, m_list, WM_SETREDRAW), 0);
    // The only width request is the shrink's, ahead of the change: the last column gives up what
    // it has, and stops at 0.
    EXPECT_EQ(widthRequests(records, m_list), (std::vector<std::pair<int, int>>{{2, 0}}));
    EXPECT_EQ(columnWidths(m_list), (Widths{100, 100, 0}));

    // An empty client paints nothing; given its width back, the list paints again.
    MoveWindow(m_list, 10, 10, kClientWidth + 2, kClientHeight + 2, TRUE);
    pump();
    expectDrawingEnabled(m_list);
}
