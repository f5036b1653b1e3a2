// The header's cursor at the last divider: no resize cursor there, the usual one elsewhere.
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

// The zone reaches from half a cursor width left of the last column's right edge. Inside it the
// header's cursor selection is skipped, so the resize cursor set over divider 0 just before stays;
// outside it the header sets its arrow as usual.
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
    EXPECT_EQ(host().cursor(), c.inZone ? CursorShape::ColumnResize : CursorShape::Arrow);

    // The hit-test code stays the header's own; only the cursor selection is skipped.
    const platform::gfx::Point screen = toScreen(headerOf(plain), kClientWidth - c.leftOfEdge, yIn(plain));
    EXPECT_EQ(SendMessageW(headerOf(plain), WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)), HTCLIENT);

    // The WM_SETCURSOR that comes with a button press is swallowed in the zone as well.
    host().mouseDown();
    pump();
    EXPECT_EQ(host().cursor(), c.inZone ? CursorShape::ColumnResize : CursorShape::Arrow) << "after the press";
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

// Right of the last column, where the header holds no item, the zone holds too: whichever cursor
// was set last stays. A plain header sets its arrow there.
TEST_F(ColumnListTest, EmptyHeaderAreaRightOfTheLastColumnKeepsTheLastCursor)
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
        EXPECT_EQ(host().cursor(), attached ? CursorShape::ColumnResize : CursorShape::Arrow);
        if (attached) {
            EXPECT_TRUE(header.m_bOverLastDivider);
        }
        header.UnsubclassWindow();
    }
}
