// The fill rules of SpanfillCtrl.h, one case per row of its table, driven by real input on a list of
// columns 100, 100 and a filled last column in a 300-pixel client.
#include <functional>
#include <string>

#include "tests/control/SpanfillFixture.h"

namespace {

using Widths = std::vector<int>;

struct FillRule {
    const char* name;
    std::function<void(ColumnListTest&, HWND list)> act;
    Widths widths;              // expected, unless the columns below are fitted on a twin
    std::vector<int> twinFits;  // the columns fitted, in order, on a plain twin list: its widths
};

class SpanfillRulesTest : public SpanfillTest, public ::testing::WithParamInterface<FillRule> {
public:
    using ColumnListTest::doubleClick;
    using ColumnListTest::key;
    using ColumnListTest::pump;
    using SpanfillTest::dragDivider;
    using ColumnListTest::headerOf;
    using ColumnListTest::headerHeight;
};

void drag(ColumnListTest& t, HWND list, int fromX, std::vector<int> toXs)
{
    static_cast<SpanfillRulesTest&>(t).dragDivider(list, fromX, toXs, [](int) {});
}

const FillRule kRules[] = {
    {"ResizeFillsTheLastColumn",
     [](ColumnListTest& t, HWND list) {
         MoveWindow(list, 10, 10, kClientWidth + 42, kClientHeight + 2, TRUE);
         static_cast<SpanfillRulesTest&>(t).pump();
     },
     {100, 100, 140}, {}},
    {"DragRightTakesTheGrowthFromTheLastColumn",
     [](ColumnListTest& t, HWND list) { drag(t, list, 100, {110, 120}); }, {120, 100, 80}, {}},
    {"DragLeftRefillsTheLastColumn",
     [](ColumnListTest& t, HWND list) { drag(t, list, 200, {190, 170}); }, {100, 70, 130}, {}},
    {"ReleaseEndsTheDragSoALaterChangeRefills",
     [](ColumnListTest& t, HWND list) {
         drag(t, list, 100, {130});
         SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(90, 0));
         static_cast<SpanfillRulesTest&>(t).pump();
     },
     {90, 100, 110}, {}},
    {"DoubleClickFitsTheColumnThenFillsTheLast",
     [](ColumnListTest& t, HWND list) {
         auto& test = static_cast<SpanfillRulesTest&>(t);
         test.doubleClick(test.headerOf(list), 100, test.headerHeight(list) / 2);
     },
     {}, {0, 2}},
    {"CtrlNumPadPlusFitsEveryColumnAndTheLastFills",
     [](ColumnListTest& t, HWND list) {
         SetFocus(list);
         static_cast<SpanfillRulesTest&>(t).key(VK_ADD, platform::host::ModControl);
     },
     {}, {0, 1, 2}},
    {"TheLastDividerRefusesADrag",
     [](ColumnListTest& t, HWND list) { drag(t, list, kClientWidth - 1, {kClientWidth - 30, kClientWidth - 60}); },
     {100, 100, 100}, {}},
    {"TheLastDividerIgnoresADoubleClick",
     [](ColumnListTest& t, HWND list) {
         auto& test = static_cast<SpanfillRulesTest&>(t);
         test.doubleClick(test.headerOf(list), kClientWidth - 1, test.headerHeight(list) / 2);
     },
     {100, 100, 100}, {}},
};

TEST_P(SpanfillRulesTest, TheColumnsEndAtTheRightEdge)
{
    const FillRule& rule = GetParam();
    Widths expected = rule.widths;
    if (!rule.twinFits.empty()) {
        const HWND twin = createList();
        for (int column : rule.twinFits)
            SendMessageW(twin, LVM_SETCOLUMNWIDTH, column, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
        expected = columnWidths(twin);
        ASSERT_NE(expected, (Widths{100, 100, 100})) << "the fit must be visible";
    }
    rule.act(*this, m_list);
    EXPECT_EQ(columnWidths(m_list), expected);
    EXPECT_EQ(totalWidth(m_list), clientWidth(m_list));
    expectDrawingEnabled(m_list);
}

INSTANTIATE_TEST_SUITE_P(FillRules, SpanfillRulesTest, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
