// HDM_ requests: what each yields, and refused requests that change nothing.
#include <climits>
#include <string>

#include "tests/header/HeaderFixture.h"

namespace header_test {
namespace {

// The low 32 bits are zero, so an index cut down to 32 bits would turn into 0, a valid item, and
// kHugeIndex + 1 into 1. The shift needs a 64-bit WPARAM.
constexpr WPARAM kHugeIndex = static_cast<WPARAM>(1) << 40;

// The right edges lie at 100, 220 and 270 in a 300-pixel header. The three widths differ, so a
// request that reaches the wrong item shows up in the numbers.
class HeaderRequests : public HeaderTest {
protected:
    void SetUp() override {
        HeaderTest::SetUp();
        insertItems({100, 120, 50});
    }
    // Covers the first three items only; a test that inserts or deletes reads its widths one by
    // one.
    std::vector<int> widths() const { return {width(0), width(1), width(2)}; }
};

TEST_F(HeaderRequests, ItemRectanglesFollowTheWidthsInClientCoordinates) {
    EXPECT_EQ(SendMessageW(m_header, HDM_GETITEMCOUNT, 0, 0), 3);
    struct Case {
        int item;
        RECT expected;
    };
    // Each left edge is the sum of the widths before it: 100 + 120 puts item 2 at 220, and its own
    // 50 ends it at 270.
    const Case cases[] = {{0, {0, 0, 100, height()}}, {1, {100, 0, 220, height()}}, {2, {220, 0, 270, height()}}};
    for (const Case& c : cases) {
        const RECT r = itemRect(c.item);
        EXPECT_TRUE(EqualRect(&r, &c.expected))
            << "item " << c.item << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST_F(HeaderRequests, RequestsForAMissingItemOrWithANullRecordAreRefusedAndChangeNothing) {
    HDITEMW item{};
    // A full mask and a width no item has, so a request accepted by mistake would change the
    // widths checked at the end.
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_LPARAM;
    item.cxy = 77;
    // 3 is one past the last item. 0xFFFFFFFF is -1 only in 32 bits; as a 64-bit WPARAM it is a
    // large positive index, so both forms are tried.
    const WPARAM badIndices[] = {static_cast<WPARAM>(-1), 3, 0xFFFFFFFFu, kHugeIndex, kHugeIndex + 1};
    for (WPARAM index : badIndices) {
        SCOPED_TRACE(testing::Message() << "index " << index);
        // The -7 values are markers: a refused request must leave the caller's record as it was.
        RECT rect{-7, -7, -7, -7};
        EXPECT_EQ(SendMessageW(m_header, HDM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect)), FALSE);
        EXPECT_EQ(rect.left, -7);
        EXPECT_EQ(rect.right, -7);
        HDITEMW out{};
        out.mask = HDI_WIDTH;
        out.cxy = -7;
        EXPECT_EQ(SendMessageW(m_header, HDM_GETITEMW, index, reinterpret_cast<LPARAM>(&out)), FALSE);
        EXPECT_EQ(out.cxy, -7);
        EXPECT_EQ(SendMessageW(m_header, HDM_SETITEMW, index, reinterpret_cast<LPARAM>(&item)), FALSE);
        EXPECT_EQ(SendMessageW(m_header, HDM_DELETEITEM, index, 0), FALSE);
    }
    // Index 0 is valid here, so the null record is the only ground for refusal.
    for (UINT request : {HDM_GETITEMRECT, HDM_GETITEMW, HDM_SETITEMW}) {
        EXPECT_EQ(SendMessageW(m_header, request, 0, 0), FALSE) << "request " << request;
    }
    // Insertion and hit test answer with an index, so they report failure as -1; 0 would name the
    // first item.
    EXPECT_EQ(SendMessageW(m_header, HDM_INSERTITEMW, 0, 0), -1);
    // The record is good and only the index is negative. Insertion refuses that, while an index
    // beyond the count is clamped and accepted, which is why insertion is not in the loop above.
    EXPECT_EQ(SendMessageW(m_header, HDM_INSERTITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item)), -1);
    EXPECT_EQ(SendMessageW(m_header, HDM_HITTEST, 0, 0), -1);
    EXPECT_EQ(SendMessageW(m_header, HDM_LAYOUT, 0, 0), FALSE);

    EXPECT_EQ(SendMessageW(m_header, HDM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(widths(), (std::vector<int>{100, 120, 50}));
    EXPECT_EQ(trace(), "") << "a refused request notifies nobody";
}

TEST_F(HeaderRequests, InsertClampsTheIndexToTheCountAndReturnsTheNewIndex) {
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = 33;
    EXPECT_EQ(SendMessageW(m_header, HDM_INSERTITEMW, 99, reinterpret_cast<LPARAM>(&item)), 3);
    // There are four items by now, so the clamp yields 4; an index cut to 32 bits would have
    // inserted at the front and returned 0.
    EXPECT_EQ(SendMessageW(m_header, HDM_INSERTITEMW, kHugeIndex, reinterpret_cast<LPARAM>(&item)), 4);
    item.cxy = 44;
    EXPECT_EQ(SendMessageW(m_header, HDM_INSERTITEMW, 1, reinterpret_cast<LPARAM>(&item)), 1);
    // A negative width is accepted but stored as 0, as the first entry of the expected list shows.
    item.cxy = -5;
    EXPECT_EQ(SendMessageW(m_header, HDM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), 0);
    EXPECT_EQ(SendMessageW(m_header, HDM_GETITEMCOUNT, 0, 0), 7);
    // 100, 120, 50 gains 33 twice at the end, then 44 at index 1, then the 0 at the front.
    const std::vector<int> expected{0, 100, 44, 120, 50, 33, 33};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(width(i), expected[static_cast<size_t>(i)]) << "item " << i;
    // 0 + 100 + 44 is the left edge of the item 120 wide.
    EXPECT_EQ(itemRect(3).left, 144);

    // Removes the item 44 wide, so the one 120 wide moves down to index 2 and its left edge back
    // to 0 + 100.
    EXPECT_EQ(SendMessageW(m_header, HDM_DELETEITEM, 2, 0), TRUE);
    EXPECT_EQ(SendMessageW(m_header, HDM_GETITEMCOUNT, 0, 0), 6);
    EXPECT_EQ(itemRect(2).left, 100);
    EXPECT_EQ(width(2), 120);
}

TEST_F(HeaderRequests, GetAndSetCarryTextFormatAndLParam) {
    std::u16string text = u"Name";
    HDITEMW in{};
    in.mask = HDI_TEXT | HDI_FORMAT | HDI_LPARAM;
    in.pszText = text.data();
    in.fmt = HDF_RIGHT | HDF_STRING;
    in.lParam = 0x1234;
    ASSERT_EQ(SendMessageW(m_header, HDM_SETITEMW, 1, reinterpret_cast<LPARAM>(&in)), TRUE);
    EXPECT_EQ(trace(), "") << "only width changes are announced";

    WCHAR buffer[16] = {};
    HDITEMW out{};
    // Asks for more than was set: the width must still be the 120 from SetUp, since the set
    // request's mask left it out, and the order, which no request here has set, equals the index.
    out.mask = HDI_TEXT | HDI_FORMAT | HDI_LPARAM | HDI_WIDTH | HDI_ORDER;
    out.pszText = buffer;
    out.cchTextMax = 16;
    ASSERT_EQ(SendMessageW(m_header, HDM_GETITEMW, 1, reinterpret_cast<LPARAM>(&out)), TRUE);
    EXPECT_EQ(std::u16string(buffer), u"Name");
    EXPECT_EQ(out.fmt, HDF_RIGHT | HDF_STRING);
    EXPECT_EQ(out.lParam, 0x1234);
    EXPECT_EQ(out.cxy, 120);
    EXPECT_EQ(out.iOrder, 1);
}

TEST_F(HeaderRequests, TextLongerThanTheBufferIsTruncatedWithANulAndNeverOverflows) {
    std::u16string longText = u"A rather long column title";
    HDITEMW in{};
    in.mask = HDI_TEXT;
    in.pszText = longText.data();
    ASSERT_EQ(SendMessageW(m_header, HDM_SETITEMW, 0, reinterpret_cast<LPARAM>(&in)), TRUE);

    struct Case {
        int cchTextMax;
        std::u16string expected;
    };
    // cchTextMax counts the terminating NUL. The title has 26 characters, so 27 just holds it, 5
    // leaves room for four characters and 1 for the NUL alone.
    const Case cases[] = {
        {5, u"A ra"}, {1, u""}, {27, u"A rather long column title"}, {100, u"A rather long column title"}};
    for (const Case& c : cases) {
        // Exactly cchTextMax characters of heap, so that ASan sees any write past the end.
        std::vector<WCHAR> buffer(static_cast<size_t>(c.cchTextMax), u'#');
        HDITEMW out{};
        out.mask = HDI_TEXT;
        out.pszText = buffer.data();
        out.cchTextMax = c.cchTextMax;
        ASSERT_EQ(SendMessageW(m_header, HDM_GETITEMW, 0, reinterpret_cast<LPARAM>(&out)), TRUE);
        EXPECT_EQ(std::u16string(buffer.data()), c.expected) << "cchTextMax " << c.cchTextMax;
    }
    // The array brings its own NUL, so it can be read back as a string although the request writes
    // nothing. The request still succeeds.
    WCHAR untouched[4] = {u'#', u'#', u'#', u'\0'};
    HDITEMW zero{};
    zero.mask = HDI_TEXT;
    zero.pszText = untouched;
    zero.cchTextMax = 0;
    EXPECT_EQ(SendMessageW(m_header, HDM_GETITEMW, 0, reinterpret_cast<LPARAM>(&zero)), TRUE);
    EXPECT_EQ(std::u16string(untouched), u"###") << "a zero-sized buffer is not written";
}

TEST_F(HeaderRequests, HitTestNamesTheItemTheDividerOrWhereThePointLies) {
    // Edges at 100, 220 and 270 in a 300-pixel header; divider zones are 5 pixels each side.
    struct Case {
        POINT pt;
        UINT flags;
        int item;
    };
    const int y = height() / 2;
    // A zone runs from 5 pixels before its edge to 4 after it: 95 to 104 belong to the edge at
    // 100, and 105 is already item 1. Past the last zone, 275 to 299 are still inside the header
    // but on no item; 300 is the first point outside it.
    const Case cases[] = {
        {{0, y}, HHT_ONHEADER, 0},    {{94, y}, HHT_ONHEADER, 0},      {{95, y}, HHT_ONDIVIDER, 0},
        {{104, y}, HHT_ONDIVIDER, 0}, {{105, y}, HHT_ONHEADER, 1},     {{215, y}, HHT_ONDIVIDER, 1},
        {{269, y}, HHT_ONDIVIDER, 2}, {{274, y}, HHT_ONDIVIDER, 2},    {{275, y}, HHT_NOWHERE, -1},
        {{299, y}, HHT_NOWHERE, -1},  {{300, y}, HHT_TORIGHT, -1},     {{-1, y}, HHT_TOLEFT, -1},
        {{50, -1}, HHT_ABOVE, -1},    {{50, height()}, HHT_BELOW, -1},
    };
    for (const Case& c : cases) {
        HDHITTESTINFO info{};
        info.pt = c.pt;
        // The item comes back twice, in the record and as the result, and the two must agree, -1
        // included.
        const LRESULT result = SendMessageW(m_header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.flags, c.flags) << "x " << c.pt.x << " y " << c.pt.y;
        EXPECT_EQ(info.iItem, c.item) << "x " << c.pt.x << " y " << c.pt.y;
        EXPECT_EQ(result, c.item) << "x " << c.pt.x << " y " << c.pt.y;
    }
}

TEST_F(HeaderRequests, ACollapsedItemOwnsTheDividerZoneSoItCanBeDraggedOpen) {
    // Items 0 and 1 now share the edge at 100, so their divider zones cover the same points. Item
    // 1 has to win, or a drag there would resize item 0 and the collapsed item could not be pulled
    // open.
    ASSERT_EQ(setWidth(1, 0), TRUE);  // edges 100, 100, 150
    HDHITTESTINFO info{};
    info.pt = {100, height() / 2};
    SendMessageW(m_header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.flags, static_cast<UINT>(HHT_ONDIVIDER));
    EXPECT_EQ(info.iItem, 1);
    // Left of the shared edge too, where item 0's own body lies, the collapsed item still wins.
    info.pt = {96, height() / 2};
    SendMessageW(m_header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.iItem, 1) << "the rightmost item whose zone holds the point wins";
}

TEST_F(HeaderRequests, LayoutPlacesTheHeaderAtTheTopWithItsFontHeightAndShrinksTheArea) {
    RECT area{10, 20, 310, 220};
    WINDOWPOS pos{};
    HDLAYOUT layout{&area, &pos};
    // The request only computes: it fills pos with where the header should go and moves the area's
    // top down by the header's height, leaving the other sides alone.
    ASSERT_EQ(SendMessageW(m_header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)), TRUE);
    EXPECT_EQ(pos.hwnd, m_header);
    EXPECT_EQ(pos.x, 10);
    EXPECT_EQ(pos.y, 20);
    EXPECT_EQ(pos.cx, 300);
    EXPECT_EQ(pos.cy, platform::gfx::lineHeight(platform::gfx::Font{}) + 8);
    EXPECT_EQ(area.top, 20 + pos.cy);
    EXPECT_EQ(area.bottom, 220);
    EXPECT_EQ(area.left, 10);

    // Without a WINDOWPOS the request is refused before the area is touched, so the top keeps the
    // value from the first call.
    HDLAYOUT missingPos{&area, nullptr};
    EXPECT_EQ(SendMessageW(m_header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&missingPos)), FALSE);
    EXPECT_EQ(area.top, 20 + pos.cy);
}

// An area at an int's edge: the header takes what width there is, and the area's top stops at INT_MAX.
TEST_F(HeaderRequests, LayoutOfAnAreaAtAnIntsEdgeStopsThere) {
    const int height = platform::gfx::lineHeight(platform::gfx::Font{}) + 8;
    struct Case {
        RECT area;
        int cx;
        LONG top;
    };
    // From INT_MIN to INT_MAX the true width does not fit an int, so it stops at INT_MAX. In the
    // second case the top is 3 short of INT_MAX and the header is taller than that. In the third
    // the right side lies left of the left side, which gives width 0 and not -10.
    const Case cases[] = {
        {{INT_MIN, 0, INT_MAX, 100}, INT_MAX, height},
        {{0, INT_MAX - 3, 10, INT_MAX}, 10, INT_MAX},
        {{5, INT_MIN, -5, 0}, 0, INT_MIN + height},
    };
    for (const Case& c : cases) {
        RECT area = c.area;
        WINDOWPOS pos{};
        HDLAYOUT layout{&area, &pos};
        ASSERT_EQ(SendMessageW(m_header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)), TRUE);
        EXPECT_EQ(pos.cx, c.cx) << "area from " << c.area.left << " to " << c.area.right;
        EXPECT_EQ(area.top, c.top) << "area from " << c.area.top;
    }
}

TEST_F(HeaderRequests, HugeWidthsDoNotOverflowTheEdges) {
    // The two widths add up to about twice INT_MAX. Each is stored in full, but an edge summed in
    // plain int would wrap to a negative number, so the checks ask for a positive left edge and a
    // right edge not before it.
    ASSERT_EQ(setWidth(0, INT_MAX), TRUE);
    ASSERT_EQ(setWidth(1, INT_MAX), TRUE);
    EXPECT_EQ(width(0), INT_MAX);
    const RECT second = itemRect(1);
    EXPECT_GE(second.right, second.left);
    EXPECT_GT(second.left, 0);
}

TEST_F(HeaderRequests, TheObserverHearsOfInsertionsRemovalsAndWidthChangesUntilRemoved) {
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = 10;
    // Index 3 equals the count, so this appends. Insertion and removal reach the observer alone:
    // the log shows two layout entries and no notification to the parent.
    SendMessageW(m_header, HDM_INSERTITEMW, 3, reinterpret_cast<LPARAM>(&item));
    SendMessageW(m_header, HDM_DELETEITEM, 0, 0);
    EXPECT_EQ(trace(), "layout, layout");
    clearLog();
    // A null observer ends the layout calls, while the parent keeps getting its notifications:
    // changing and changed follow each other with no layout between them.
    platform::comctl::setHeaderObserver(m_header, nullptr);
    setWidth(0, 60);
    EXPECT_EQ(trace(), "changing 0 w60, changed 0 w60");
    // A window that is not a header is left alone.
    platform::comctl::setHeaderObserver(m_parent, this);
    // A null window is tolerated as well; the test only asks that both calls return.
    platform::comctl::setHeaderObserver(nullptr, this);
}

}  // namespace
}  // namespace header_test
