// A divider drag in the column-fill list: the last column gives and takes what the dragged one does.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>

#include "tests/control/SpanfillFixture.h"
#include "tests/control/WindowTaps.h"

using Widths = std::vector<int>;

TEST_F(SpanfillTest, DragRightTakesTheGrowthFromTheLastColumnWithinTheSameChange)
{
    platform::user::MessageSpy spy;
    dragDivider(m_list, kColumnWidth, {kColumnWidth + 20}, [](int) {});

    EXPECT_EQ(columnWidths(m_list), (Widths{120, 100, 80}));

    // The last column's CHANGING and CHANGED arrive nested inside the dragged column's CHANGING.
    const SpyRecords& records = spy.records();
    std::size_t outer = records.size();
    for (std::size_t i = 0; i < records.size() && outer == records.size(); ++i)
        if (isHeaderNotify(records[i], m_list, HDN_ITEMCHANGINGW) && records[i].hasHeaderItem &&
            records[i].headerItem == 0 && records[i].headerCxy == 120)
            outer = i;
    ASSERT_LT(outer, records.size()) << "no HDN_ITEMCHANGING for column 0 at 120";
    const SpyRecords nested = nestedIn(records, outer);
    auto changing = std::find_if(nested.begin(), nested.end(), [&](const auto& r) {
        return isHeaderNotify(r, m_list, HDN_ITEMCHANGINGW) && r.headerItem == 2;
    });
    // The request that did it: the last column's new width in the low word, nothing in the high word.
    auto request = std::find_if(nested.begin(), nested.end(),
                                [&](const auto& r) { return r.hwnd == m_list && r.message == LVM_SETCOLUMNWIDTH; });
    ASSERT_NE(request, nested.end());
    EXPECT_EQ(request->wParam, 2u);
    EXPECT_EQ(request->lParam, 80);
    ASSERT_NE(changing, nested.end()) << "the last column did not change inside column 0's change";
    EXPECT_EQ(changing->headerCxy, 80);
    EXPECT_TRUE(std::any_of(changing, nested.end(), [&](const auto& r) {
        return isHeaderNotify(r, m_list, HDN_ITEMCHANGEDW) && r.headerItem == 2 && r.headerCxy == 80;
    }));

    // Frozen in the dragged column's CHANGING, thawed and repainted in the last column's nested one.
    std::vector<std::string> drawing;
    for (const auto& r : nested) {
        if (r.hwnd == m_list && r.message == WM_SETREDRAW)
            drawing.push_back(r.wParam ? "redraw on" : "redraw off");
        else if (r.hwnd == m_list && r.message == WM_PAINT)
            drawing.push_back("paint");
    }
    EXPECT_EQ(drawing, (std::vector<std::string>{"redraw off", "redraw on", "paint"}));
    expectDrawingEnabled(m_list);
}

TEST_F(SpanfillTest, WidthsAddUpToTheClientWidthAtEveryStepOfADragRight)
{
    NotifyTap tap(m_list);
    std::vector<int> steps;
    for (int x = 105; x <= 170; x += 5)
        steps.push_back(x);
    dragDivider(m_list, kColumnWidth, steps, [&](int x) {
        EXPECT_EQ(columnWidths(m_list)[0], x);
        EXPECT_EQ(totalWidth(m_list), kClientWidth) << "pointer at " << x;
    });

    // Seen from above the control on every CHANGED of the dragged column during the drag as well.
    std::vector<NotifyRecord> changed;
    for (const NotifyRecord& r : tap.records()) {
        if (r.code == HDN_ENDTRACKW)
            break;
        if (r.code == HDN_ITEMCHANGEDW && r.item == 0)
            changed.push_back(r);
    }
    ASSERT_EQ(changed.size(), steps.size());
    for (const NotifyRecord& r : changed) {
        int sum = 0;
        for (int w : r.widthsAfter)
            sum += w;
        EXPECT_EQ(sum, kClientWidth) << "column 0 at " << r.cxy;
    }
    EXPECT_FALSE(m_ctrl.m_bTracking);

    // The release's final change refills the last column as an ordinary fill. The 30 pixels left
    // are fewer than its caption needs; the fill takes them all the same, so the columns do not
    // jump past the edge at the release and no horizontal bar appears.
    EXPECT_EQ(columnWidths(m_list), (Widths{170, 100, 30}));
    EXPECT_FALSE(GetWindowLongW(m_list, GWL_STYLE) & WS_HSCROLL);
    expectDrawingEnabled(m_list);
}

TEST_F(SpanfillTest, DragLeftFillsTheLastColumnAnewAtEveryStep)
{
    platform::user::MessageSpy spy;
    const std::vector<int> steps{120, 130, 120, 110, 100, 90, 80, 70};
    dragDivider(m_list, kColumnWidth, steps, [&](int x) {
        EXPECT_EQ(columnWidths(m_list)[0], x);
        EXPECT_EQ(totalWidth(m_list), kClientWidth) << "pointer held at " << x;
    });

    int fills = 0;
    for (auto [column, width] : widthRequests(spy.records(), m_list))
        if (column == 2 && width == 0xFFFE)
            ++fills;
    EXPECT_EQ(fills, 7) << "one fill for every step to the left, one for the final change after the release";
    EXPECT_EQ(columnWidths(m_list), (Widths{70, 100, 130}));
    expectDrawingEnabled(m_list);
}

// The header applies the final width once more after HDN_ENDTRACK; outside the drag the
// control's HDN_ITEMCHANGED refills the last column as an ordinary change.
TEST_F(SpanfillTest, DragRightAndBackLeftEndsAtTheRightEdgeAtEveryStepAndOnceReleased)
{
    NotifyTap tap(m_list);
    const std::vector<int> steps{110, 120, 130, 125, 120, 115, 110};
    dragDivider(m_list, kColumnWidth, steps, [&](int x) {
        EXPECT_EQ(columnWidths(m_list)[0], x);
        EXPECT_EQ(columnWidths(m_list)[1], kColumnWidth);
        EXPECT_EQ(totalWidth(m_list), kClientWidth) << "pointer held at " << x;
    });

    EXPECT_EQ(columnWidths(m_list), (Widths{110, 100, 90}));
    EXPECT_FALSE(m_ctrl.m_bTracking);

    // Seen from above the control: every CHANGED of the dragged column leaves the columns filled,
    // the leftward ones included.
    const std::vector<NotifyRecord>& records = tap.records();
    const auto end =
        std::find_if(records.begin(), records.end(), [](const NotifyRecord& r) { return r.code == HDN_ENDTRACKW; });
    ASSERT_NE(end, records.end());
    for (auto r = records.begin(); r != end; ++r) {
        if (r->code == HDN_ITEMCHANGEDW && r->depth == 0 && r->item == 0) {
            EXPECT_EQ(r->widthsAfter[2], kClientWidth - r->cxy - kColumnWidth) << "column 0 at " << r->cxy;
        }
    }

    // After the end of the drag, column 0's final width as an ordinary change.
    std::vector<NotifyRecord> after;
    std::copy_if(end + 1, records.end(), std::back_inserter(after),
                 [](const NotifyRecord& r) { return r.depth == 0 && r.item == 0; });
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].code, static_cast<UINT>(HDN_ITEMCHANGINGW));
    EXPECT_EQ(after[0].cxy, 110);
    EXPECT_EQ(after[1].code, static_cast<UINT>(HDN_ITEMCHANGEDW));
    EXPECT_EQ(after[1].widthsAfter, (Widths{110, 100, 90}));
    expectDrawingEnabled(m_list);
}

// Growth beyond what the last column has makes its computed width negative; -1 and -2 would be
// read as auto-size requests, so the width sent is clamped at 0. (The columns then overflow the
// client and a horizontal scroll bar appears; its WM_SIZE refills the last column, which stays at
// 0 since the others already take more than the client.)
class GrowthBeyondLastColumn : public SpanfillTest, public ::testing::WithParamInterface<int> {};

TEST_P(GrowthBeyondLastColumn, NegativeWidthSentAsAutoSizeRequest_LastColumnEndsAtZero)
{
    const int excess = GetParam();
    const int lastWidth = columnWidths(m_list)[2];
    const int dragged = kColumnWidth + lastWidth + excess;
    NotifyTap tap(m_list);
    platform::user::MessageSpy spy;
    dragDivider(m_list, kColumnWidth, {dragged}, [](int) {});

    // The drag step: the dragged column's CHANGING, answered with the last column at 0.
    const std::vector<NotifyRecord> changing = tap.withCode(HDN_ITEMCHANGINGW);
    const auto step = std::find_if(changing.begin(), changing.end(),
                                   [](const NotifyRecord& r) { return r.depth == 0 && r.item == 0; });
    ASSERT_NE(step, changing.end());
    EXPECT_EQ(step->cxy, dragged);
    EXPECT_EQ(step->widthsAfter, (Widths{kColumnWidth, kColumnWidth, 0}));

    // Inside it, the only request for the last column asked for 0.
    const SpyRecords& records = spy.records();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!isHeaderNotify(records[i], m_list, HDN_ITEMCHANGINGW) || records[i].headerItem != 0)
            continue;
        EXPECT_EQ(widthRequests(nestedIn(records, i), m_list), (std::vector<std::pair<int, int>>{{2, 0}}));
        break;
    }
    EXPECT_EQ(columnWidths(m_list)[0], dragged);
    EXPECT_EQ(columnWidths(m_list)[1], kColumnWidth);
    expectDrawingEnabled(m_list);
}

INSTANTIATE_TEST_SUITE_P(Excess, GrowthBeyondLastColumn, ::testing::Values(1, 2, 5));

TEST_F(SpanfillTest, PressOnTheLastDividerIsRefusedAndNothingMoves)
{
    NotifyTap tap(m_list);
    dragDivider(m_list, kClientWidth - 1, {kClientWidth - 31, kClientWidth - 61}, [](int) {});

    const std::vector<NotifyRecord> begins = tap.withCode(HDN_BEGINTRACKW);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0].item, 2);
    EXPECT_EQ(begins[0].result, 1);
    EXPECT_TRUE(tap.withCode(HDN_ITEMCHANGINGW).empty());
    EXPECT_FALSE(m_ctrl.m_bTracking);
    EXPECT_EQ(columnWidths(m_list), (Widths{100, 100, 100}));
    expectDrawingEnabled(m_list);
}

TEST_F(SpanfillTest, AcceptedBeginTrackRecordsTheWidthUntilTheRelease)
{
    const HWND header = headerOf(m_list);
    const int y = headerHeight(m_list) / 2;
    moveTo(header, kColumnWidth * 2, y);  // the divider between columns 1 and 2
    host().mouseDown();
    pump();
    EXPECT_TRUE(m_ctrl.m_bTracking);
    EXPECT_EQ(m_ctrl.m_nTrackWidth, kColumnWidth);
    moveTo(header, kColumnWidth * 2 + 15, y);
    EXPECT_EQ(m_ctrl.m_nTrackWidth, kColumnWidth + 15);
    host().mouseUp();
    pump();
    EXPECT_FALSE(m_ctrl.m_bTracking);
    EXPECT_EQ(m_ctrl.m_nTrackWidth, kColumnWidth + 15);
    EXPECT_EQ(columnWidths(m_list), (Widths{100, 115, 85}));
}

// The contrast: the same drags on a plain list leave its columns beyond or short of its edge.
struct PlainDragCase {
    const char* name;
    int toX;
    int expectedTotal;
};

// Named by its case in test listings and failure messages.
void PrintTo(const PlainDragCase& c, std::ostream* os) { *os << c.name; }

class PlainListDrag : public ColumnListTest, public ::testing::WithParamInterface<PlainDragCase> {};

TEST_P(PlainListDrag, ColumnsNoLongerEndAtTheRightEdge)
{
    const HWND plain = createList();
    dragDivider(plain, kColumnWidth, {GetParam().toX}, [](int) {});
    EXPECT_EQ(totalWidth(plain), GetParam().expectedTotal);
    EXPECT_EQ(columnWidths(plain)[2], kColumnWidth);
}

INSTANTIATE_TEST_SUITE_P(Drags, PlainListDrag,
                         ::testing::Values(PlainDragCase{"Right", 120, 320}, PlainDragCase{"Left", 80, 280}),
                         [](const auto& info) { return std::string(info.param.name); });
