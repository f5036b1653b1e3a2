// Column widths: the header's notifications nested inside LVM_SETCOLUMNWIDTH, the auto-fit
// requests, and what becomes of negative and huge widths.
#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "platform/comctl/HeaderWindowClass.h"
#include "platform/comctl/ListViewLayout.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/TextEngine.h"
#include "platform/user/MessageSpy.h"
#include "tests/comctl/ListViewFixture.h"

namespace listview_test {
namespace {

using platform::user::MessageSpy;
using platform::user::SpyRecord;

class ListViewWidths : public ListViewTest {
public:
    void SetUp() override {
        ListViewTest::SetUp();
        ASSERT_NE(createList(), nullptr);
        addColumns({100, 100, 50});
        addRows(3);
        pump();
    }

    static int textNeed(std::u16string_view text) {
        return platform::gfx::measureText(platform::gfx::Font{}, text).width + 2 * platform::comctl::kHeaderTextMargin;
    }
};

// The header notifications the list received during one request, in order, as "code item cxy depth".
struct HeaderNote {
    UINT code;
    int item;
    UINT mask;
    int cxy;
    int depth;
};

std::vector<HeaderNote> headerNotes(const std::vector<SpyRecord>& records, HWND list, int& requestDepth) {
    std::vector<HeaderNote> notes;
    requestDepth = -1;
    for (const SpyRecord& r : records) {
        if (r.hwnd == list && r.message == LVM_SETCOLUMNWIDTH && requestDepth < 0) requestDepth = r.depth;
        if (r.hwnd == list && r.message == WM_NOTIFY && r.hasHeaderItem &&
            (r.notifyCode == HDN_ITEMCHANGINGW || r.notifyCode == HDN_ITEMCHANGEDW))
            notes.push_back({r.notifyCode, r.headerItem, r.headerMask, r.headerCxy, r.depth});
    }
    return notes;
}

TEST_F(ListViewWidths, SetColumnWidthMakesTheHeaderAnnounceTheChangeNestedEveryTime) {
    struct Case {
        int column;
        int lowWord;
        int width;
    };
    // The same width twice: the notifications come every time, not only on a change.
    const std::vector<Case> cases = {{0, 150, 150}, {0, 150, 150}, {2, 40, 40}, {1, -5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " low word " << c.lowWord);
        MessageSpy spy;
        EXPECT_TRUE(setWidth(c.column, c.lowWord));
        int depth = -1;
        const auto notes = headerNotes(spy.records(), m_list, depth);
        ASSERT_EQ(depth, 0);
        ASSERT_EQ(notes.size(), 2u);
        EXPECT_EQ(notes[0].code, static_cast<UINT>(HDN_ITEMCHANGINGW));
        EXPECT_EQ(notes[1].code, static_cast<UINT>(HDN_ITEMCHANGEDW));
        for (const HeaderNote& note : notes) {
            EXPECT_EQ(note.item, c.column);
            EXPECT_EQ(note.mask, static_cast<UINT>(HDI_WIDTH));
            EXPECT_EQ(note.cxy, c.width);
            EXPECT_GT(note.depth, depth) << "sent from inside the request";
        }
        EXPECT_EQ(width(c.column), c.width);
    }
}

// A subclass of the list that answers the header's HDN_ITEMCHANGING with 1 refuses every change.
WNDPROC g_refusingOriginal = nullptr;

LRESULT CALLBACK refusingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == HDN_ITEMCHANGINGW) return 1;
    return CallWindowProcW(g_refusingOriginal, hwnd, message, wParam, lParam);
}

TEST_F(ListViewWidths, ARefusedChangingKeepsTheWidthAndChangesNothingElse) {
    g_refusingOriginal =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(m_list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&refusingProc)));
    const RECT rowBefore = rowRect(0);
    for (int lowWord : {400, 0, LVSCW_AUTOSIZE_USEHEADER}) {
        SCOPED_TRACE(lowWord);
        MessageSpy spy;
        EXPECT_FALSE(setWidth(0, lowWord));
        int depth = -1;
        const auto notes = headerNotes(spy.records(), m_list, depth);
        ASSERT_EQ(notes.size(), 1u) << "CHANGING only, no CHANGED";
        EXPECT_EQ(notes[0].code, static_cast<UINT>(HDN_ITEMCHANGINGW));
        EXPECT_EQ(notes[0].mask, static_cast<UINT>(HDI_WIDTH));
        pump();
        EXPECT_EQ(width(0), 100);
        EXPECT_EQ(totalWidth(), 250);
        EXPECT_EQ(rowRect(0).right, rowBefore.right);
        EXPECT_FALSE(style() & WS_HSCROLL);
    }
    SetWindowLongPtrW(m_list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_refusingOriginal));
}

TEST_F(ListViewWidths, FillOnTheLastColumnTakesExactlyWhatTheOthersLeave) {
    ASSERT_TRUE(setWidth(2, LVSCW_AUTOSIZE_USEHEADER));
    EXPECT_EQ(width(2), kClientWidth - 200);
    EXPECT_EQ(totalWidth(), clientSize().cx);
    EXPECT_FALSE(style() & WS_HSCROLL);

    // With a vertical bar the client is narrower and the fill follows it.
    addRows(30);
    pump();
    ASSERT_TRUE(style() & WS_VSCROLL);
    ASSERT_TRUE(setWidth(2, LVSCW_AUTOSIZE_USEHEADER));
    EXPECT_EQ(clientSize().cx, kClientWidth - 17);
    EXPECT_EQ(totalWidth(), clientSize().cx);
    EXPECT_FALSE(style() & WS_HSCROLL);
}

// The fill has no floor at its caption's width: it takes what is left, down to 0, and never
// pushes the columns past the client, which would bring a horizontal bar.
TEST_F(ListViewWidths, FillTakesWhatIsLeftDownToZeroBelowItsCaption) {
    struct Case {
        int first;
        int fill;
    };
    const int caption = textNeed(u"Column 2");
    const std::vector<Case> cases = {
        {200 - caption, caption}, {201 - caption, caption - 1}, {190, 10}, {199, 1}, {200, 0}, {201, 0}, {290, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        setWidth(0, c.first);
        ASSERT_TRUE(setWidth(2, LVSCW_AUTOSIZE_USEHEADER));
        EXPECT_EQ(width(2), c.fill);
        pump();
        EXPECT_EQ(totalWidth() > kClientWidth, (style() & WS_HSCROLL) != 0);
    }
    setWidth(0, 190);
    ASSERT_TRUE(setWidth(2, LVSCW_AUTOSIZE_USEHEADER));
    pump();
    EXPECT_EQ(totalWidth(), kClientWidth);
    EXPECT_FALSE(style() & WS_HSCROLL) << "a last column narrower than its caption brings no bar";
}

// The fill took the others' widths as the total less the last column's width; a last column
// wider than the header's largest edge made that negative and the fill over a billion wide.
TEST_F(ListViewWidths, FillAfterAHugeLastWidthCountedTheOthersNegative) {
    for (int huge : {INT_MAX, INT_MAX / 2, 1 << 29}) {
        SCOPED_TRACE(huge);
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH;
        column.cx = huge;
        ASSERT_TRUE(send(LVM_SETCOLUMNW, 2, reinterpret_cast<LPARAM>(&column)));
        ASSERT_TRUE(setWidth(2, LVSCW_AUTOSIZE_USEHEADER));
        EXPECT_EQ(width(2), clientSize().cx - 200);
        EXPECT_EQ(totalWidth(), clientSize().cx);
    }
}

// The fit read the caption into a fixed buffer of 260 characters, so a longer caption was
// measured cut short and the column fitted narrower than its header text.
TEST_F(ListViewWidths, FitMeasuredOnlyTheFirst259CharactersOfALongCaption) {
    for (std::size_t length : {258u, 259u, 260u, 261u, 700u}) {
        SCOPED_TRACE(length);
        setWidth(0, 100);
        std::u16string caption(length, u'W');
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        column.pszText = caption.data();
        ASSERT_TRUE(send(LVM_SETCOLUMNW, 2, reinterpret_cast<LPARAM>(&column)));
        ASSERT_TRUE(setWidth(2, LVSCW_AUTOSIZE_USEHEADER));
        EXPECT_EQ(width(2), kClientWidth - 200) << "the last column's fill ignores its caption";
        ASSERT_TRUE(send(LVM_SETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column)));
        ASSERT_TRUE(setWidth(0, LVSCW_AUTOSIZE_USEHEADER));
        EXPECT_EQ(width(0), textNeed(caption)) << "another column's fit";
    }
}

TEST_F(ListViewWidths, FitOfAnotherColumnMeasuresHeaderTextAndCells) {
    const int cells = textNeed(u"sub-item(0, 1)");  // the widest cell of column 1, with the same margins
    ASSERT_TRUE(setWidth(1, LVSCW_AUTOSIZE_USEHEADER));
    EXPECT_EQ(width(1), std::max(cells, textNeed(u"Column 1")));
    ASSERT_TRUE(setWidth(1, LVSCW_AUTOSIZE));
    EXPECT_EQ(width(1), cells);

    // A header text wider than every cell wins with the header variant only.
    std::u16string caption = u"A much longer column caption";
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT;
    column.pszText = caption.data();
    send(LVM_SETCOLUMNW, 1, reinterpret_cast<LPARAM>(&column));
    ASSERT_TRUE(setWidth(1, LVSCW_AUTOSIZE_USEHEADER));
    EXPECT_EQ(width(1), textNeed(caption));
    ASSERT_TRUE(setWidth(1, LVSCW_AUTOSIZE));
    EXPECT_EQ(width(1), cells);
}

TEST_F(ListViewWidths, RequestedWidthIsTheSignedLowWord) {
    struct Case {
        LPARAM lParam;
        int width;
    };
    // Negative values other than the two auto-fits become 0; the high word is ignored, so a width
    // past 32767 is whatever its low word says.
    const std::vector<Case> cases = {
        {MAKELPARAM(0xFFFB, 0), 0},     {MAKELPARAM(0x8000, 0), 0},
        {MAKELPARAM(0x7FFF, 0), 32767}, {MAKELPARAM(120, 0), 120},
        {MAKELPARAM(120, 0x1234), 120}, {70000, 70000 & 0xFFFF},
        {MAKELPARAM(0xFFFD, 0), 0},     {0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lParam);
        EXPECT_TRUE(send(LVM_SETCOLUMNWIDTH, 0, c.lParam));
        EXPECT_EQ(width(0), c.width);
        EXPECT_EQ(width(1), 100) << "the other columns keep their widths";
    }
}

TEST_F(ListViewWidths, DividerDoubleClickReachingTheListFitsThatColumn) {
    // The header's own notification, as a double-click on divider 1 would send it.
    NMHEADERW record{};
    record.hdr.hwndFrom = header();
    record.hdr.idFrom = 0;
    record.hdr.code = HDN_DIVIDERDBLCLICKW;
    record.iItem = 1;
    EXPECT_EQ(send(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&record)), 0);
    EXPECT_EQ(width(1), textNeed(u"sub-item(0, 1)"));
}

TEST_F(ListViewWidths, DividerDoubleClickByMouseFitsThatColumn) {
    const int y = headerHeight() / 2;
    doubleClick(header(), 100, y);
    EXPECT_EQ(width(0), textNeed(u"item(0)"));
}

// What pango measures of a text in the list's font: a one-line layout's logical width in pixels.
int layoutWidth(std::u16string_view text) {
    PangoLayout* layout = platform::gfx::TextEngine::shared().layout(platform::gfx::Font{}, text, -1);
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    return (logical.x + logical.width + PANGO_SCALE - 1) / PANGO_SCALE;
}

TEST_F(ListViewWidths, DividerDoubleClickFitsTheWidestTextAsPangoLaysItOut) {
    struct Case {
        const char* name;
        std::vector<std::u16string> cells;  // column 1, row by row
    };
    std::vector<std::u16string> numbered;
    for (int n = 0; n < 300; ++n)
        numbered.push_back(u"row " + std::u16string(1, static_cast<char16_t>(u'0' + n % 10)) +
                           std::u16string(static_cast<std::size_t>(n % 7), u'8'));
    const std::vector<Case> cases = {
        {"kerned against plain", {u"AVAWAY To", u"AXAXAX Tx", u"WAVE", u""}},
        {"ligatures among plain texts", {u"office waffle", u"ofice wafle", u"fi", u"x"}},
        {"other scripts and marks",
         {u"\u041F\u0440\u0438\u0432\u0435\u0442", u"Cafe\u0301 i\u0308", u"\u6F22\u5B57",
          u"\u05E9\u05DC\u05D5\u05DD abc", u"\u039A\u03B1\u03BB\u03B7"}},
        {"many distinct rows", numbered},
    };
    const int y = headerHeight() / 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        send(LVM_DELETEALLITEMS);
        addRows(static_cast<int>(c.cells.size()));
        int widest = 0;
        for (std::size_t row = 0; row < c.cells.size(); ++row) {
            std::u16string text = c.cells[row];
            LVITEMW item{};
            item.iSubItem = 1;
            item.pszText = text.data();
            send(LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
            widest = std::max(widest, layoutWidth(text));
        }
        ASSERT_TRUE(setWidth(1, 100));
        pump();
        doubleClick(header(), 200, y);
        EXPECT_EQ(width(1), widest + 2 * platform::comctl::ListViewLayout::kCellMargin);
    }
}

}  // namespace
}  // namespace listview_test
