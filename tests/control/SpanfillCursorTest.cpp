// The header's cursor at the last divider: the arrow there, however the pointer came in; the usual
// one elsewhere.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/host/HeadlessHost.h"
#include "platform/user/WindowManager.h"
#include "tests/control/SpanfillFixture.h"

using platform::host::CursorShape;

namespace {
int yIn(HWND list) { return ColumnListTest::headerHeight(list) / 2; }
}  // namespace

TEST_F(SpanfillTest, PointerMovedOntoTheLastColumnsRightEdgeKeepsTheArrow)
{
    const HWND header = headerOf(m_list);
    moveTo(header, 250, yIn(m_list));
    ASSERT_EQ(host().cursor(), CursorShape::Arrow);
    moveTo(header, kClientWidth - 1, yIn(m_list));
    EXPECT_EQ(host().cursor(), CursorShape::Arrow);
}

TEST_F(ColumnListTest, PlainListShowsTheResizeCursorOnTheLastColumnsRightEdge)
{
    const HWND plain = createList();
    const HWND header = headerOf(plain);
    moveTo(header, 250, yIn(plain));
    moveTo(header, kClientWidth - 1, yIn(plain));
    EXPECT_EQ(host().cursor(), CursorShape::ColumnResize);
}

TEST_F(SpanfillTest, DividersBetweenOtherColumnsShowTheResizeCursor)
{
    const HWND header = headerOf(m_list);
    for (int x : {kColumnWidth, 2 * kColumnWidth}) {
        moveTo(header, 50, yIn(m_list));
        ASSERT_EQ(host().cursor(), CursorShape::Arrow);
        moveTo(header, x, yIn(m_list));
        EXPECT_EQ(host().cursor(), CursorShape::ColumnResize) << "divider at " << x;
    }
}

// Straight into the last divider's zone from wherever the pointer was, with whichever cursor that
// showed: the zone shows the arrow, also on the divider itself, where the header would show its own.
struct ArrivalCase {
    const char* name;
    enum From { Divider0, Divider1, LastItem, Rows, OtherCursor } from;
    int leftOfEdge;
};

void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.name; }

class LastDividerArrival : public SpanfillTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(LastDividerArrival, ShowsTheArrowWhicheverWayThePointerComes)
{
    const ArrivalCase& c = GetParam();
    const HWND header = headerOf(m_list);
    switch (c.from) {
    case ArrivalCase::Divider0: moveTo(header, kColumnWidth, yIn(m_list)); break;
    case ArrivalCase::Divider1: moveTo(header, 2 * kColumnWidth, yIn(m_list)); break;
    case ArrivalCase::LastItem: moveTo(header, 250, yIn(m_list)); break;
    case ArrivalCase::Rows: moveTo(m_list, 150, headerHeight(m_list) + 20); break;
    case ArrivalCase::OtherCursor:
        moveTo(m_list, 150, headerHeight(m_list) + 20);
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));  // as another window may have left it
        break;
    }
    const bool fromDivider = c.from == ArrivalCase::Divider0 || c.from == ArrivalCase::Divider1;
    const CursorShape before = fromDivider
                                   ? CursorShape::ColumnResize
                                   : (c.from == ArrivalCase::OtherCursor ? CursorShape::Wait : CursorShape::Arrow);
    ASSERT_EQ(host().cursor(), before);

    moveTo(header, kClientWidth - c.leftOfEdge, yIn(m_list));
    EXPECT_EQ(host().cursor(), CursorShape::Arrow);
    // The press in the zone keeps it too: the last divider does not move.
    host().mouseDown();
    pump();
    EXPECT_EQ(host().cursor(), CursorShape::Arrow) << "after the press";
    host().mouseUp();
    pump();
    EXPECT_EQ(columnWidths(m_list), (std::vector<int>{kColumnWidth, kColumnWidth, kClientWidth - 2 * kColumnWidth}));
}

INSTANTIATE_TEST_SUITE_P(Cursor, LastDividerArrival,
                         ::testing::Values(ArrivalCase{"FromDivider0IntoTheZone", ArrivalCase::Divider0, 10},
                                           ArrivalCase{"FromDivider0OntoTheLastDivider", ArrivalCase::Divider0, 1},
                                           ArrivalCase{"FromDivider1IntoTheZone", ArrivalCase::Divider1, 10},
                                           ArrivalCase{"FromDivider1OntoTheLastDivider", ArrivalCase::Divider1, 1},
                                           ArrivalCase{"FromTheLastItemOntoTheLastDivider", ArrivalCase::LastItem, 3},
                                           ArrivalCase{"FromTheRowsOntoTheLastDivider", ArrivalCase::Rows, 3},
                                           ArrivalCase{"WithAnotherCursorShownIntoTheZone", ArrivalCase::OtherCursor,
                                                       10}),
                         [](const auto& info) { return std::string(info.param.name); });

// The zone reaches from half a cursor width left of the last column's right edge. Inside it the
// header's cursor selection is skipped and the arrow shows, even straight from divider 0; outside it
// the header sets its arrow as usual.
struct ZoneCase {
    const char* name;
    int cursorWidth;
    int leftOfEdge;
    bool inZone;
};

// Named by its case in test listings and failure messages.
void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

class LastDividerZone : public ColumnListTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(LastDividerZone, HoldsFromHalfACursorLeftOfTheEdge)
{
    const ZoneCase& c = GetParam();
    platform::user::WindowManager::instance().setSystemMetric(SM_CXCURSOR, c.cursorWidth);
    const HWND plain = createList();
    HeaderProbe header;
    ASSERT_TRUE(header.SubclassWindow(headerOf(plain)));

    moveTo(headerOf(plain), kColumnWidth, yIn(plain));
    ASSERT_EQ(host().cursor(), CursorShape::ColumnResize);
    EXPECT_FALSE(header.m_bOverLastDivider);
    moveTo(headerOf(plain), kClientWidth - c.leftOfEdge, yIn(plain));

    EXPECT_EQ(header.m_bOverLastDivider, c.inZone ? TRUE : FALSE);
    EXPECT_EQ(host().cursor(), CursorShape::Arrow);

    // The hit-test code stays the header's own; only the cursor selection is skipped.
    const platform::gfx::Point screen = toScreen(headerOf(plain), kClientWidth - c.leftOfEdge, yIn(plain));
    EXPECT_EQ(SendMessageW(headerOf(plain), WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)), HTCLIENT);

    // The WM_SETCURSOR that comes with a button press is swallowed in the zone as well.
    host().mouseDown();
    pump();
    EXPECT_EQ(host().cursor(), CursorShape::Arrow) << "after the press";
    host().mouseUp();
    pump();
}

INSTANTIATE_TEST_SUITE_P(Cursor, LastDividerZone,
                         ::testing::Values(ZoneCase{"Cursor32TenLeft", 32, 10, true},
                                           ZoneCase{"Cursor32SixteenLeft", 32, 16, false},
                                           ZoneCase{"Cursor32TwentyLeft", 32, 20, false},
                                           ZoneCase{"Cursor32OnTheEdge", 32, 1, true},
                                           ZoneCase{"Cursor16TenLeft", 16, 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColumnListTest, UninitialisedRectangleReadWithNoColumns_FlagIsFalse)
{
    const HWND plain = createList();
    HeaderProbe header;
    ASSERT_TRUE(header.SubclassWindow(headerOf(plain)));
    moveTo(headerOf(plain), kClientWidth - 5, yIn(plain));
    ASSERT_TRUE(header.m_bOverLastDivider);

    for (int i = 2; i >= 0; --i)
        SendMessageW(plain, LVM_DELETECOLUMN, i, 0);
    ASSERT_EQ(SendMessageW(headerOf(plain), HDM_GETITEMCOUNT, 0, 0), 0);
    moveTo(headerOf(plain), 40, yIn(plain));

    EXPECT_FALSE(header.m_bOverLastDivider);
    EXPECT_EQ(host().cursor(), CursorShape::Arrow);
}

TEST_F(ColumnListTest, ColumnFillListWithoutColumnsTakesInputWithoutHarm)
{
    const HWND list = createList(0, 0);
    SpanfillProbe ctrl;
    ASSERT_TRUE(ctrl.SubclassWindow(list));
    const HWND header = headerOf(list);
    moveTo(header, 40, yIn(list));
    click(header, 40, yIn(list));
    doubleClick(header, 2, yIn(list));
    key(VK_ADD, platform::host::ModControl);
    MoveWindow(list, 10, 10, 402, 202, TRUE);
    pump();
    EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_FALSE(ctrl.m_bTracking);
    expectDrawingEnabled(list);
}

// Right of the last column, where the header holds no item, the zone holds too and shows the arrow,
// as a plain header does there.
TEST_F(ColumnListTest, EmptyHeaderAreaRightOfTheLastColumnShowsTheArrow)
{
    for (bool attached : {true, false}) {
        SCOPED_TRACE(attached ? "attached" : "plain");
        const HWND plain = createList();
        SendMessageW(plain, LVM_SETCOLUMNWIDTH, 2, MAKELPARAM(50, 0));  // items end at 250
        HeaderProbe header;
        if (attached) {
            ASSERT_TRUE(header.SubclassWindow(headerOf(plain)));
        }
        moveTo(headerOf(plain), kColumnWidth, yIn(plain));
        ASSERT_EQ(host().cursor(), CursorShape::ColumnResize);

        moveTo(headerOf(plain), 280, yIn(plain));
        EXPECT_EQ(host().cursor(), CursorShape::Arrow);
        if (attached) {
            EXPECT_TRUE(header.m_bOverLastDivider);
        }
        header.UnsubclassWindow();
    }
}
