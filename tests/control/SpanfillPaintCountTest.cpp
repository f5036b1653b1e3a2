// How often the lists and their headers paint for one presented frame, driven the way a user causes
// it: a window paints no more often than the control's own repaints ask, plus the frame's one.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "tests/control/SpanfillFixture.h"
#include "tests/support/ReportListContent.h"

// Paints of a list and of its header, and presents of every surface.
struct PaintCounts {
    int list = 0;
    int header = 0;
    int presents = 0;
    bool operator==(const PaintCounts&) const = default;
    PaintCounts operator-(const PaintCounts& before) const
    {
        return {list - before.list, header - before.header, presents - before.presents};
    }
};

std::ostream& operator<<(std::ostream& os, const PaintCounts& c)
{
    return os << "list " << c.list << ", header " << c.header << ", presents " << c.presents;
}

class PaintCountTest : public ColumnListTest {
protected:
    PaintCounts countsOf(HWND list)
    {
        PaintCounts counts{paintCount(list), paintCount(headerOf(list)), 0};
        for (const auto surface : host().surfaces())
            counts.presents += host().presentCount(surface);
        return counts;
    }
};

// ---- A divider drag step ----

struct DragStepCase {
    const char* name;
    bool columnFill;
    int direction;  // +1 rightward, -1 leftward
    // The column-fill list repaints itself inside the step (its refresh), then once more with the frame
    // for the widths set after that refresh; a plain list and its header paint with the frame only.
    PaintCounts perStep;
};

void PrintTo(const DragStepCase& c, std::ostream* os) { *os << c.name; }

class DragStepPaints : public PaintCountTest, public ::testing::WithParamInterface<DragStepCase> {};

TEST_P(DragStepPaints, EachWindowPaintsAsOftenAsTheStepAsks)
{
    const DragStepCase& c = GetParam();
    const HWND list = createList();
    std::optional<SpanfillProbe> ctrl;
    if (c.columnFill) {
        ctrl.emplace();
        ASSERT_TRUE(ctrl->SubclassWindow(list));
        pump();
    }
    const HWND header = headerOf(list);
    const int y = headerHeight(list) / 2;
    moveTo(header, kColumnWidth, y);
    host().mouseDown();
    pump();
    // The first steps bring the plain list's horizontal bar, the list's frame and size changing
    // with it; counted too.
    for (int step = 1; step <= 4; ++step) {
        const PaintCounts before = countsOf(list);
        moveTo(header, kColumnWidth + 20 + c.direction * step, y);
        EXPECT_EQ(countsOf(list) - before, c.perStep) << "step " << step;
    }
    host().mouseUp();
    pump();
    ctrl.reset();
}

INSTANTIATE_TEST_SUITE_P(Steps, DragStepPaints,
                         ::testing::Values(DragStepCase{"PlainRightward", false, +1, {1, 1, 1}},
                                           DragStepCase{"PlainLeftward", false, -1, {1, 1, 1}},
                                           DragStepCase{"ColumnFillRightward", true, +1, {2, 2, 1}},
                                           DragStepCase{"ColumnFillLeftward", true, -1, {2, 2, 1}}),
                         [](const ::testing::TestParamInfo<DragStepCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- A one-pixel resize of the column-fill list by its parent ----

struct ResizeStepCase {
    const char* name;
    int rows;  // 30 rows need a vertical scroll bar, which moves with the edge
    int direction;
};

void PrintTo(const ResizeStepCase& c, std::ostream* os) { *os << c.name; }

class ResizeStepPaints : public PaintCountTest, public ::testing::WithParamInterface<ResizeStepCase> {};

// The refresh of OnSize paints the list and its header at once; nothing is left for the frame to
// paint again, also when the last column was narrowed ahead of a shrink.
TEST_P(ResizeStepPaints, ListAndHeaderPaintOnceInTheRefresh)
{
    const ResizeStepCase& c = GetParam();
    const HWND list = createList();
    SpanfillProbe ctrl;
    ASSERT_TRUE(ctrl.SubclassWindow(list));
    addTestRows(list, c.rows - kRowCount);  // with the control attached, so the last column fits the bar
    pump();
    RECT outer{};
    GetWindowRect(list, &outer);
    const int width = outer.right - outer.left;
    for (int step = 1; step <= 3; ++step) {
        const PaintCounts before = countsOf(list);
        SetWindowPos(list, nullptr, 0, 0, width + c.direction * step, outer.bottom - outer.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        pump();
        EXPECT_EQ(countsOf(list) - before, (PaintCounts{1, 1, 1})) << "step " << step;
    }
    EXPECT_EQ(totalWidth(list), clientWidth(list));
    DestroyWindow(list);
}

INSTANTIATE_TEST_SUITE_P(Steps, ResizeStepPaints,
                         ::testing::Values(ResizeStepCase{"Wider", kRowCount, +1},
                                           ResizeStepCase{"Narrower", kRowCount, -1},
                                           ResizeStepCase{"WiderWithVerticalBar", 30, +1},
                                           ResizeStepCase{"NarrowerWithVerticalBar", 30, -1}),
                         [](const ::testing::TestParamInfo<ResizeStepCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- Ctrl+NumPad+ ----

// The fit of each non-last column comes back as HDN_ITEMCHANGED, which refills the last column with a
// refresh of its own; the key's handler refreshes once more at its end. Each refresh paints the list
// and its header, and the frame shows only the last of them.
TEST_F(PaintCountTest, CtrlNumPadPlusOnFiftyColumnsPaintsOncePerRefreshAndPresentsOnce)
{
    constexpr int kColumns = 50;
    const HWND list = createList(kColumns);
    SpanfillProbe ctrl;
    ASSERT_TRUE(ctrl.SubclassWindow(list));
    SetFocus(list);
    pump();
    for (const char* press : {"first", "repeated"}) {
        const PaintCounts before = countsOf(list);
        key(VK_ADD, platform::host::ModControl);
        EXPECT_EQ(countsOf(list) - before, (PaintCounts{kColumns, kColumns, 1})) << press << " press";
        EXPECT_EQ(columnWidths(list).back(), 0) << "the fitted columns leave the last one no room";
    }
    DestroyWindow(list);
}
