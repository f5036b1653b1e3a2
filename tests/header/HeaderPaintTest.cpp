// What the header paints: separators at the items' right edges, the face, the bottom line, text.
#include "platform/comctl/HeaderPainter.h"
#include "platform/gfx/Image.h"
#include "platform/user/WindowManager.h"
#include "tests/header/HeaderFixture.h"

namespace header_test {
namespace {

using platform::gfx::Color;
using platform::gfx::Image;

// GetSysColor packs red, green and blue into one value without an alpha, so the alpha is set to
// 255 here; without it a comparison with an opaque pixel of the image would fail on that channel
// alone.
Color systemColor(int index) {
    const COLORREF value = GetSysColor(index);
    return {GetRValue(value), GetGValue(value), GetBValue(value), 255};
}

// Items 100, 100 and 80 wide put the right edges at 100, 200 and 280 in a 300-pixel header, which
// leaves 20 pixels of bare background. SetUp pumps after inserting, so the items are painted and
// no update is pending when a test starts.
class HeaderPaint : public HeaderTest {
protected:
    void SetUp() override {
        HeaderTest::SetUp();
        insertItems({100, 100, 80});
        pump();
    }
    // Asks for the pixels afresh at each call, so a test that changes the header pumps first and
    // then reads.
    Image pixels() const { return platform::user::WindowManager::instance().windowPixels(m_header); }
    int midY() const { return height() / 2; }
    // Columns in [from, to) whose middle pixel has the separator colour.
    std::vector<int> separatorColumns(int from, int to) const {
        const Image image = pixels();
        std::vector<int> xs;
        for (int x = from; x < to; ++x) {
            // The middle row is used because the bottom line has the same colour as the separators
            // and would match in every column.
            if (image.pixel(x, midY()) == systemColor(COLOR_BTNSHADOW)) xs.push_back(x);
        }
        return xs;
    }
};

TEST_F(HeaderPaint, SeparatorsSitAtEachItemsRightEdgeOverTheFace) {
    // A right edge is exclusive, so the separator is the last column inside its item: the edge at
    // 100 gives column 99.
    EXPECT_EQ(separatorColumns(0, 300), (std::vector<int>{99, 199, 279}));
    const Image image = pixels();
    EXPECT_EQ(image.pixel(290, midY()), systemColor(COLOR_BTNFACE)) << "background after the last item";
    EXPECT_EQ(image.pixel(50, height() - 1), systemColor(COLOR_BTNSHADOW)) << "bottom line";
    EXPECT_EQ(image.pixel(290, height() - 1), systemColor(COLOR_BTNSHADOW)) << "bottom line past the items";
    // The separator starts below the top by the inset, so the row just above its start still shows
    // the face.
    EXPECT_EQ(image.pixel(99, platform::comctl::kHeaderSeparatorInset - 1), systemColor(COLOR_BTNFACE));
}

TEST_F(HeaderPaint, TheSeparatorMovesWithAWidthChange) {
    setWidth(0, 150);
    pump();
    // The edges are now 150, 250 and 330; the third separator would be at column 329, outside the
    // 300-pixel header, so two remain.
    EXPECT_EQ(separatorColumns(0, 300), (std::vector<int>{149, 249}));
}

TEST_F(HeaderPaint, ALiveDragRepaintsTheHeaderAtEveryStep) {
    moveTo(m_header, 100, midY());
    host().mouseDown();
    pump();
    // Counted after the press has been pumped, so that a repaint caused by the press is not taken
    // for one caused by the move.
    const int before = platform::user::WindowManager::instance().paintCount(m_header);
    moveTo(m_header, 120, midY());
    EXPECT_GT(platform::user::WindowManager::instance().paintCount(m_header), before);
    // Read before the button is released: item 0 is already 120 wide, which moves the edges to
    // 120, 220 and 300.
    EXPECT_EQ(separatorColumns(0, 300), (std::vector<int>{119, 219, 299}));
    host().mouseUp();
    pump();
}

TEST_F(HeaderPaint, ItemTextIsDrawnInsideItsItem) {
    const Image image = pixels();
    const Color face = systemColor(COLOR_BTNFACE);
    // Counts the pixels that are neither face nor shadow colour, so separators do not count as
    // text; the bottom row is left out.
    auto inkIn = [&](int left, int right) {
        int ink = 0;
        for (int x = left; x < right; ++x)
            for (int yy = 0; yy < height() - 1; ++yy)
                if (image.pixel(x, yy) != face && image.pixel(x, yy) != systemColor(COLOR_BTNSHADOW)) ++ink;
        return ink;
    };
    EXPECT_GT(inkIn(platform::comctl::kHeaderTextMargin, 98), 0) << "\"Item 0\"";
    EXPECT_EQ(inkIn(0, platform::comctl::kHeaderTextMargin), 0) << "the margin before the text is clear";
    EXPECT_EQ(inkIn(281, 300), 0) << "nothing after the last item";
}

TEST_F(HeaderPaint, APressedItemLooksPushedUntilRelease) {
    const Color face = systemColor(COLOR_BTNFACE);
    EXPECT_EQ(pixels().pixel(150, 2), face);
    // x 150 is 50 pixels from either edge of item 1, well outside the divider zones, so the press
    // lands on the item and starts no drag.
    moveTo(m_header, 150, midY());
    host().mouseDown();
    pump();
    EXPECT_NE(pixels().pixel(150, 2), face);
    EXPECT_EQ(pixels().pixel(50, 2), face) << "other items stay up";
    host().mouseUp();
    pump();
    EXPECT_EQ(pixels().pixel(150, 2), face);
}

}  // namespace
}  // namespace header_test

namespace header_test {
namespace {

RECT pendingUpdate(HWND hwnd) {
    RECT update{};
    // FALSE asks for no background erase, and the query leaves the update region pending, so the
    // later pump still paints it.
    GetUpdateRect(hwnd, &update, FALSE);
    return update;
}

TEST_F(HeaderPaint, AWidthChangeInvalidatesFromTheItemsLeftEdgeToTheRightEnd) {
    const RECT before = pendingUpdate(m_header);
    ASSERT_TRUE(IsRectEmpty(&before));
    setWidth(1, 150);
    // Item 0 keeps its place, so the update starts at 100, item 1's left edge; everything to the
    // right of it shifts. It has to be read before the pump, which paints and so empties it.
    const RECT expected{100, 0, kHeaderWidth, height()};
    const RECT update = pendingUpdate(m_header);
    EXPECT_TRUE(EqualRect(&update, &expected))
        << update.left << "," << update.top << "," << update.right << "," << update.bottom;
    pump();
    setWidth(1, 150);  // unchanged: announced, but nothing to repaint
    const RECT none = pendingUpdate(m_header);
    EXPECT_TRUE(IsRectEmpty(&none));
    // The text insertItems already gave item 1, so setting it again must leave nothing to repaint.
    std::u16string same = u"Item 1";
    HDITEMW text{};
    text.mask = HDI_TEXT;
    text.pszText = same.data();
    SendMessageW(m_header, HDM_SETITEMW, 1, reinterpret_cast<LPARAM>(&text));
    const RECT stillNone = pendingUpdate(m_header);
    EXPECT_TRUE(IsRectEmpty(&stillNone));
}

}  // namespace
}  // namespace header_test

namespace header_test {
namespace {

struct ArrowCase {
    const char* name;
    int format;
    std::vector<int> rowWidths;  // the arrow's pixels in each row, from the top
};

TEST_F(HeaderPaint, SortFormatsDrawTheirArrowAtTheItemsRight) {
    const std::vector<ArrowCase> cases = {
        {"no sort format", HDF_STRING, {}},
        {"ascending points up", HDF_STRING | HDF_SORTUP, {1, 3, 5, 7, 9}},
        {"descending points down", HDF_STRING | HDF_SORTDOWN, {9, 7, 5, 3, 1}},
    };
    // The cases share item 1, and each format replaces the one before it.
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        item.fmt = c.format;
        ASSERT_TRUE(SendMessageW(m_header, HDM_SETITEMW, 1, reinterpret_cast<LPARAM>(&item)));
        pump();
        // Item 1 spans 100..200; its separator is column 199, left out.
        const Image image = pixels();
        std::vector<int> widths;
        for (int y = 0; y < height() - 1; ++y) {
            int shaded = 0;
            // The arrow has the separators' colour, so the scan stops short of column 199 and of
            // the bottom line. Rows without shaded pixels are skipped, so the list gives the
            // arrow's shape and not its height in the header.
            for (int x = 150; x < 199; ++x) shaded += image.pixel(x, y) == systemColor(COLOR_BTNSHADOW) ? 1 : 0;
            if (shaded > 0) widths.push_back(shaded);
        }
        EXPECT_EQ(widths, c.rowWidths);
    }
}

}  // namespace
}  // namespace header_test
