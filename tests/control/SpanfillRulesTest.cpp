// The fill rules of SpanfillCtrl.h, one case per row of its table, driven by real input on a list of
// columns 100, 100 and a filled last column in a 300-pixel client.
#include <ostream>
#include <string>

#include "tests/control/SpanfillFixture.h"

namespace {

using Widths = std::vector<int>;

class SpanfillRulesTest;

struct FillRule {
    const char* name;
    void (*act)(SpanfillRulesTest&);
    Widths widths;  // expected, unless the columns below are fitted on a twin
    std::vector<int> twinFits;  // the columns fitted, in order, on a plain twin list: its widths
};

// Named by its row in test listings and failure messages.
void PrintTo(const FillRule& rule, std::ostream* os) { *os << rule.name; }

// The user's gestures on the list, as the table's rows name them.
class SpanfillRulesTest : public SpanfillTest, public ::testing::WithParamInterface<FillRule> {
public:
    void widen(int dx)
    {
        MoveWindow(m_list, 10, 10, kClientWidth + 2 + dx, kClientHeight + 2, TRUE);
        pump();
    }
    void dragDividerAt(int fromX, const std::vector<int>& toXs)
    {
        dragDivider(m_list, fromX, toXs, [](int) {});
    }
    void doubleClickDividerAt(int x) { doubleClick(headerOf(m_list), x, headerHeight(m_list) / 2); }
    void pressCtrlNumPadPlus()
    {
        SetFocus(m_list);
        key(VK_ADD, platform::host::ModControl);
    }
    void setWidthFromOutside(int column, int width)
    {
        SendMessageW(m_list, LVM_SETCOLUMNWIDTH, column, MAKELPARAM(width, 0));
        pump();
    }
};

constexpr int kLastDivider = kClientWidth - 1;

const FillRule kRules[] = {
    {"ResizeFillsTheLastColumn", [](SpanfillRulesTest& t) { t.widen(40); }, {100, 100, 140}, {}},
    {"DragRightTakesTheGrowthFromTheLastColumn",
     [](SpanfillRulesTest& t) {
         t.dragDividerAt(100, {110, 120});
     },
     {120, 100, 80},
     {}},
    {"DragLeftRefillsTheLastColumn",
     [](SpanfillRulesTest& t) {
         t.dragDividerAt(200, {190, 170});
     },
     {100, 70, 130},
     {}},
    {"ReleaseEndsTheDragSoALaterChangeRefills",
     [](SpanfillRulesTest& t) {
         t.dragDividerAt(100, {130});
         t.setWidthFromOutside(0, 90);
     },
     {90, 100, 110},
     {}},
    {"DoubleClickFitsTheColumnThenFillsTheLast", [](SpanfillRulesTest& t) { t.doubleClickDividerAt(100); }, {}, {0, 2}},
    {"CtrlNumPadPlusFitsEveryColumnAndTheLastFills",
     [](SpanfillRulesTest& t) { t.pressCtrlNumPadPlus(); },
     {},
     {0, 1, 2}},
    {"TheLastDividerRefusesADrag",
     [](SpanfillRulesTest& t) {
         t.dragDividerAt(kLastDivider, {kLastDivider - 30, kLastDivider - 60});
     },
     {100, 100, 100},
     {}},
    {"TheLastDividerIgnoresADoubleClick",
     [](SpanfillRulesTest& t) { t.doubleClickDividerAt(kLastDivider); },
     {100, 100, 100},
     {}},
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
    rule.act(*this);
    EXPECT_EQ(columnWidths(m_list), expected);
    EXPECT_EQ(totalWidth(m_list), clientWidth(m_list));
    expectDrawingEnabled(m_list);
}

INSTANTIATE_TEST_SUITE_P(FillRules, SpanfillRulesTest, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
