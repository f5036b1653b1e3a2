// The list view's requests: what each yields, and how bad requests are refused without effect.
#include <algorithm>
#include <climits>
#include <functional>

#include "platform/user/WindowManager.h"
#include "tests/comctl/ListViewFixture.h"

namespace listview_test {
namespace {

// Sends list view messages to a live control and checks the returned value together with what the
// control then reports about its rows, columns, scroll position and state. SetUp gives the test
// body a fresh list of three 100-pixel columns and 30 rows, and literals such as 30, 3 and 300
// below rest on that size. Table-driven tests hold requests as callables; where a request may
// alter the list, build() replaces it before the next case. The refusal tests compare a Snapshot
// from before the request with one from after it, and read m_notices, which must be cleared first.
class ListViewRequests : public ListViewTest {
public:
    // The fixture's own set-up runs first, since build() creates the list through the fixture. A
    // fatal assertion that fails in here keeps googletest from running the test body.
    void SetUp() override {
        ListViewTest::SetUp();
        build();
    }
    // A fresh list: three columns of 100 pixels and 30 rows.
    void build() {
        // Tests call this again in mid-run, so the previous list has to go before createList()
        // makes its successor. On the call from SetUp there may be none yet.
        if (m_list) DestroyWindow(m_list);
        ASSERT_NE(createList(), nullptr);
        addColumns({100, 100, 100});
        addRows(30);
        // Runs the message loop, so that work queued while the list was filled is done before a
        // test starts to measure.
        pump();
    }
};

// One row of the request table. Both members are callables taking the fixture, so an expected
// value can use metrics known only at run time, such as the header height. They are called as two
// arguments of one EXPECT_EQ, whose order C++ leaves open, so expected must not depend on what
// request changed.
struct RequestCase {
    const char* name;
    std::function<LRESULT(ListViewRequests&)> request;
    std::function<LRESULT(ListViewRequests&)> expected;
};

TEST_F(ListViewRequests, EachRequestYieldsWhatTheColumnFillControlRelisOn) {
    const std::vector<RequestCase> cases = {
        {"LVM_GETHEADER is the child with id 0",
         [](auto& t) {
             // Folds two conditions into one number: 1 only if the header has control id 0 and is
             // also a child of the list.
             return static_cast<LRESULT>(GetDlgCtrlID(t.header()) == 0 && GetParent(t.header()) == t.m_list);
         },
         [](auto&) { return LRESULT{1}; }},
        {"HDM_GETITEMCOUNT", [](auto& t) { return SendMessageW(t.header(), HDM_GETITEMCOUNT, 0, 0); },
         [](auto&) { return LRESULT{3}; }},
        {"HDM_GETITEMRECT of column 1 spans 100..200",
         [](auto& t) {
             RECT r{};
             SendMessageW(t.header(), HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
             // Packs both edges into one number so that a single comparison checks them: left 100
             // and right 200 give 100200. The edges stay apart as long as right is below 1000.
             return static_cast<LRESULT>(r.left * 1000 + r.right);
         },
         [](auto&) { return LRESULT{100 * 1000 + 200}; }},
        {"LVM_GETCOLUMNWIDTH", [](auto& t) { return t.send(LVM_GETCOLUMNWIDTH, 2); },
         [](auto&) { return LRESULT{100}; }},
        {"LVM_GETITEMCOUNT", [](auto& t) { return t.send(LVM_GETITEMCOUNT); }, [](auto&) { return LRESULT{30}; }},
        {"LVM_GETITEMRECT bounds of row 0 start below the header",
         [](auto& t) { return static_cast<LRESULT>(t.rowRect(0).top); },
         [](auto& t) { return LRESULT{t.headerHeight()}; }},
        {"LVM_GETITEMRECT bounds span every column",
         [](auto& t) { return static_cast<LRESULT>(t.rowRect(0).right - t.rowRect(0).left); },
         [](auto&) { return LRESULT{300}; }},
        {"LVM_GETITEMRECT of a row below the view", [](auto& t) { return static_cast<LRESULT>(t.rowRect(29).top); },
         [](auto& t) { return LRESULT{t.headerHeight() + 29 * t.rowHeight()}; }},
        {"LVM_ISITEMVISIBLE of the top row", [](auto& t) { return t.send(LVM_ISITEMVISIBLE, 0) != 0; },
         [](auto&) { return LRESULT{1}; }},
        {"LVM_ISITEMVISIBLE of a row below the view", [](auto& t) { return t.send(LVM_ISITEMVISIBLE, 29); },
         [](auto&) { return LRESULT{0}; }},
        {"LVM_SETEXTENDEDLISTVIEWSTYLE returns the old styles",
         [](auto& t) {
             t.send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
             // The value returned is the set in force before this call, so it must be the two
             // styles of the call above and not the one being set here.
             return t.send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_DOUBLEBUFFER);
         },
         [](auto&) { return LRESULT{LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT}; }},
        {"LVM_SETEXTENDEDLISTVIEWSTYLE with mask 0 replaces all",
         [](auto& t) {
             t.send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
             // A mask of 0 puts all styles under the call: the two set before are dropped although
             // this call doesn't name them.
             t.send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_DOUBLEBUFFER);
             return t.send(LVM_GETEXTENDEDLISTVIEWSTYLE);
         },
         [](auto&) { return LRESULT{LVS_EX_DOUBLEBUFFER}; }},
        {"LVM_SETEXTENDEDLISTVIEWSTYLE with a mask changes only the masked styles",
         [](auto& t) {
             t.send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
             // The mask covers check boxes and double buffering, the value holds only the latter.
             // So check boxes go off, double buffering goes on, and full-row selection, outside
             // the mask, survives from the call above.
             t.send(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_DOUBLEBUFFER, LVS_EX_DOUBLEBUFFER);
             return t.send(LVM_GETEXTENDEDLISTVIEWSTYLE);
         },
         [](auto&) { return LRESULT{LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER}; }},
        {"LVM_INSERTITEMW returns the row, clamped to the count",
         [](auto& t) {
             // pszText is a pointer to non-const text, hence a mutable string rather than a
             // literal. It has to live until the send returns.
             std::u16string caption = u"appended";
             LVITEMW item{};
             item.mask = LVIF_TEXT;
             // Far past the 30 rows, so the new row lands at the end. With rows 0 to 29 present,
             // its index is 30.
             item.iItem = 1000;
             item.pszText = caption.data();
             return t.send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
         },
         [](auto&) { return LRESULT{30}; }},
        {"LVM_INSERTCOLUMNW returns the column",
         [](auto& t) {
             std::u16string caption = u"Column 3";
             LVCOLUMNW column{};
             column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
             column.cx = 50;
             column.pszText = caption.data();
             return t.send(LVM_INSERTCOLUMNW, 3, reinterpret_cast<LPARAM>(&column)) * 1000 + t.width(3);
         },
         [](auto&) { return LRESULT{3 * 1000 + 50}; }},
        {"LVM_SETITEMTEXTW sets a sub-item's text",
         [](auto& t) {
             std::u16string caption = u"changed";
             LVITEMW item{};
             item.iSubItem = 2;
             item.pszText = caption.data();
             // Three checks in one decimal number: the units hold the return value, the tens
             // whether the addressed cell has the new text, the hundreds whether its neighbour
             // kept the old one. All three together give 111, and a 0 digit tells which one
             // failed.
             return t.send(LVM_SETITEMTEXTW, 4, reinterpret_cast<LPARAM>(&item)) +
                    static_cast<LRESULT>(t.text(4, 2) == u"changed") * 10 +
                    static_cast<LRESULT>(t.text(4, 1) == u"sub-item(4, 1)") * 100;
         },
         [](auto&) { return LRESULT{111}; }},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases append rows, insert columns and change styles, so each starts from a new list.
        // Without this, a count of 30 would hold or fail depending on the order of the table.
        build();
        EXPECT_EQ(c.request(*this), c.expected(*this));
    }
}

TEST_F(ListViewRequests, EnsureVisibleScrollsByWholeRowsUntilTheRowIsWhollyShown) {
    ASSERT_TRUE(send(LVM_ENSUREVISIBLE, 20, FALSE));
    const RECT row = rowRect(20);
    EXPECT_LE(row.bottom, clientSize().cy);
    // Scrolling down stops as soon as the row is the last one wholly shown. If 8 rows fit, the top
    // row is 20 - 8 + 1 = 13, and rows 13 to 20 fill the page.
    EXPECT_EQ(topIndex(), 20 - perPage() + 1);
    // Rows above the view keep their rectangles, above the header.
    EXPECT_EQ(rowRect(0).top, headerHeight() - topIndex() * rowHeight());
    EXPECT_EQ(send(LVM_ISITEMVISIBLE, 0), 0);

    // Going up, the wanted row becomes the top one, and its rectangle starts right under the
    // header again.
    ASSERT_TRUE(send(LVM_ENSUREVISIBLE, 0, FALSE));
    EXPECT_EQ(topIndex(), 0);
    EXPECT_EQ(rowRect(0).top, headerHeight());
}

TEST_F(ListViewRequests, EnsureVisibleOfAPartlyShownRowScrollsOnlyWhenPartialIsRefused) {
    // Room for 5 rows and half of the sixth below the header (the horizontal bar included).
    RECT outer{};
    GetWindowRect(m_list, &outer);
    // MoveWindow takes the outer size, so the height used up by the parts outside the client area
    // is measured here and added back. With rows 20 pixels high, the client area becomes the
    // header plus 110 pixels, and row 5 covers the header plus 100 to 120.
    const int chrome = (outer.bottom - outer.top) - clientSize().cy;
    MoveWindow(m_list, 0, 0, outer.right - outer.left, chrome + headerHeight() + 5 * rowHeight() + rowHeight() / 2,
               TRUE);
    pump();
    // These three assertions prove the premise, that the bottom edge cuts through row 5. If the
    // sizes came out otherwise, the checks below would say nothing about partly shown rows.
    ASSERT_EQ(topIndex(), 0);
    ASSERT_GT(clientSize().cy, rowRect(5).top);
    ASSERT_LT(clientSize().cy, rowRect(5).bottom);
    EXPECT_NE(send(LVM_ISITEMVISIBLE, 5), 0) << "a partly shown row counts as visible";

    // The last parameter says whether a partly shown row is good enough. TRUE succeeds without
    // moving anything, FALSE demands the whole row.
    ASSERT_TRUE(send(LVM_ENSUREVISIBLE, 5, TRUE));
    EXPECT_EQ(topIndex(), 0) << "partly shown was enough";
    ASSERT_TRUE(send(LVM_ENSUREVISIBLE, 5, FALSE));
    // Five whole rows fit, so one step is enough: rows 1 to 5 are now shown in full.
    EXPECT_EQ(topIndex(), 1);
    EXPECT_LE(rowRect(5).bottom, clientSize().cy);
    EXPECT_GE(rowRect(5).top, headerHeight());
}

TEST_F(ListViewRequests, PostedScrollToBottomShowsTheLastRowAndScrollLeftReturnsToZero) {
    setWidth(2, 200);  // wider than the client: a horizontal scroll range
    // Goes to the far right first and proves that the row's left edge moved below 0. Otherwise the
    // return to zero would pass on a list that never scrolled.
    send(WM_HSCROLL, SB_RIGHT, 0);
    ASSERT_LT(rowRect(0).left, 0);
    send(WM_HSCROLL, SB_LEFT, 0);
    EXPECT_EQ(rowRect(0).left, 0);
    EXPECT_EQ(scrollInfo(SB_HORZ).nPos, 0);

    // Posted rather than sent: the request sits in the queue until pump() runs, so the top row
    // must still be 0 on the next line.
    PostMessageW(m_list, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(topIndex(), 0) << "a posted request waits for the message loop";
    pump();
    // The last page is full rather than ending in blank space. If 8 rows fit, the top row is 30 -
    // 8 = 22 and row 29 is the lowest.
    EXPECT_EQ(topIndex(), rowCount() - perPage());
    EXPECT_NE(send(LVM_ISITEMVISIBLE, static_cast<WPARAM>(rowCount() - 1)), 0);
    EXPECT_LE(rowRect(rowCount() - 1).bottom, clientSize().cy);
    // The vertical scroll position counts rows, not pixels, which is why it can be compared with
    // the top row's index.
    EXPECT_EQ(scrollInfo(SB_VERT).nPos, topIndex());
}

TEST_F(ListViewRequests, RedrawOffStopsPaintingButKeepsTheInvalidation) {
    auto& manager = platform::user::WindowManager::instance();
    send(WM_SETREDRAW, FALSE);
    // Taken after redrawing is switched off, so paints from set-up don't count. The width change
    // and the explicit invalidation that follow must both leave it unchanged, even once the queue
    // is emptied.
    const int before = manager.paintCount(m_list);
    setWidth(0, 150);
    InvalidateRect(m_list, nullptr, TRUE);
    pump();
    EXPECT_EQ(manager.paintCount(m_list), before);
    send(WM_SETREDRAW, TRUE);
    // UpdateWindow paints only if some area is invalid. The test itself invalidates nothing after
    // switching redrawing back on.
    UpdateWindow(m_list);
    EXPECT_GT(manager.paintCount(m_list), before);
}

TEST_F(ListViewRequests, ItemRecordsCarryTextStateCheckBoxAndData) {
    send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES);
    // State image 1 is the empty box and 2 the ticked one. Row 5 gets its box from the extended
    // style alone, before any state is set on it.
    EXPECT_EQ(checkImage(5), 1) << "the style gives every row an unchecked box";

    LVITEMW set{};
    set.mask = LVIF_STATE | LVIF_PARAM;
    set.iItem = 5;
    set.state = LVIS_SELECTED | LVIS_FOCUSED | INDEXTOSTATEIMAGEMASK(2);
    // Only bits under stateMask are changed. The image index is stored in bits 12 to 15, so
    // INDEXTOSTATEIMAGEMASK(2) is 0x2000 and needs LVIS_STATEIMAGEMASK here to take effect.
    set.stateMask = LVIS_SELECTED | LVIS_FOCUSED | LVIS_STATEIMAGEMASK;
    set.lParam = 0x1234;
    ASSERT_TRUE(send(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&set)));

    WCHAR buffer[32] = {};
    LVITEMW get{};
    get.mask = LVIF_TEXT | LVIF_STATE | LVIF_PARAM;
    get.iItem = 5;
    // Asks for column 1's text, while the state and lParam expected below are still those set on
    // the row as a whole.
    get.iSubItem = 1;
    // Requests all state bits, so the exact comparison below also fails on a bit that nobody set.
    get.stateMask = 0xFFFFFFFF;
    get.pszText = buffer;
    get.cchTextMax = 32;
    ASSERT_TRUE(send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&get)));
    EXPECT_EQ(std::u16string(buffer), u"sub-item(5, 1)");
    EXPECT_EQ(get.state, static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED | INDEXTOSTATEIMAGEMASK(2)));
    EXPECT_EQ(get.lParam, 0x1234);

    // One row holds the focus; selection may span rows.
    setState(7, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Focusing row 7 takes the focus from row 5 but leaves its selection, so two rows are selected
    // from here on.
    EXPECT_EQ(state(5, LVIS_FOCUSED), 0u);
    // The search begins after the given row, so -1 starts it at row 0. Starting at 5 therefore
    // skips the selected row 5 and finds 7, and starting at 7 finds nothing and yields -1.
    EXPECT_EQ(send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 7);
    EXPECT_EQ(send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 5);
    EXPECT_EQ(send(LVM_GETNEXTITEM, 5, LVNI_SELECTED), 7);
    EXPECT_EQ(send(LVM_GETNEXTITEM, 7, LVNI_SELECTED), -1);
    EXPECT_EQ(send(LVM_GETSELECTEDCOUNT), 2);
    // Row -1 addresses all rows at once: a state of 0 under the selection mask clears the
    // selection everywhere.
    setState(-1, 0, LVIS_SELECTED);
    EXPECT_EQ(send(LVM_GETSELECTEDCOUNT), 0);
}

TEST_F(ListViewRequests, ColumnsInsertedOrDeletedInTheMiddleTakeTheirTextsAlong) {
    std::u16string caption = u"New";
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    column.cx = 60;
    column.pszText = caption.data();
    // The new column takes index 1 and pushes the old columns 1 and 2 to 2 and 3. Its cells start
    // empty, and the row grows from 300 to 360 pixels.
    ASSERT_EQ(send(LVM_INSERTCOLUMNW, 1, reinterpret_cast<LPARAM>(&column)), 1);
    EXPECT_EQ(text(2, 0), u"item(2)");
    EXPECT_EQ(text(2, 1), u"");
    EXPECT_EQ(text(2, 2), u"sub-item(2, 1)");
    EXPECT_EQ(rowRect(0).right, 360);

    // Index 2 is now the original column 1. Deleting it moves the original column 2 and its texts
    // from 3 down to 2 and narrows the row by 100 pixels, to 260.
    ASSERT_TRUE(send(LVM_DELETECOLUMN, 2));
    EXPECT_EQ(columnCount(), 3);
    EXPECT_EQ(text(2, 2), u"sub-item(2, 2)");
    EXPECT_EQ(rowRect(0).right, 260);

    WCHAR buffer[16] = {};
    LVCOLUMNW got{};
    got.mask = LVCF_WIDTH | LVCF_TEXT;
    got.pszText = buffer;
    got.cchTextMax = 16;
    // The inserted column lies left of the deleted one, so its index, width and caption must be
    // untouched.
    ASSERT_TRUE(send(LVM_GETCOLUMNW, 1, reinterpret_cast<LPARAM>(&got)));
    EXPECT_EQ(got.cx, 60);
    EXPECT_EQ(std::u16string(buffer), u"New");
}

// ---- Bad requests ----------------------------------------------------------------------------

struct Snapshot {
    int rows;
    int columns;
    std::vector<int> widths;
    // Stored row by row: with three columns, the text of row 2, column 1 is at 2 * 3 + 1 = 7.
    // Selection, focus and scroll position aren't recorded, so a test that cares about them has to
    // check them itself.
    std::vector<std::u16string> texts;
    // The defaulted comparison covers all members, so a field added to the struct is compared
    // without further work, provided snapshot() fills it.
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// Declared ahead because the tests below use it and its body stands at the end of the namespace.
Snapshot snapshot(const ListViewTest& t);

struct BadCase {
    const char* name;
    std::function<LRESULT(ListViewRequests&)> request;
    // Requests that answer with an index, such as an insertion or a hit test, refuse with -1,
    // because 0 would be a real row or column. The others refuse with FALSE or 0.
    LRESULT refusal;
};

TEST_F(ListViewRequests, BadRequestsAreRefusedAndChangeNothing) {
    // The row goes into both the parameter and iItem: LVM_SETITEMTEXTW and LVM_GETITEMTEXTW take
    // it from the parameter, LVM_SETITEMW from the record.
    const auto withItem = [](auto& t, UINT message, WPARAM row, int subItem) {
        std::u16string caption = u"bad";
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(row);
        item.iSubItem = subItem;
        item.pszText = caption.data();
        return t.send(message, row, reinterpret_cast<LPARAM>(&item));
    };
    const auto rect = [](auto& t, WPARAM row) {
        // The request reads the wanted part of the row from left before it fills the rectangle, so
        // LVIR_BOUNDS has to be put there first.
        RECT r{LVIR_BOUNDS, 0, 0, 0};
        return t.send(LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
    };
    // WPARAM is unsigned, so -1 travels as the value with all bits set, and the list has to
    // recognise it as a negative index.
    const WPARAM minusOne = static_cast<WPARAM>(-1);
    const std::vector<BadCase> cases = {
        {"width of column -1", [=](auto& t) { return t.send(LVM_SETCOLUMNWIDTH, minusOne, 50); }, FALSE},
        {"width of column count", [](auto& t) { return t.send(LVM_SETCOLUMNWIDTH, 3, 50); }, FALSE},
        {"width of a huge column", [](auto& t) { return t.send(LVM_SETCOLUMNWIDTH, 0x7FFFFFFF, 50); }, FALSE},
        {"auto-fit of column -1", [=](auto& t) { return t.send(LVM_SETCOLUMNWIDTH, minusOne, MAKELPARAM(-2, 0)); },
         FALSE},
        {"get width of column count", [](auto& t) { return t.send(LVM_GETCOLUMNWIDTH, 3); }, 0},
        {"delete column count", [](auto& t) { return t.send(LVM_DELETECOLUMN, 3); }, FALSE},
        {"insert a null column", [](auto& t) { return t.send(LVM_INSERTCOLUMNW, 0, 0); }, -1},
        {"get a null column", [](auto& t) { return t.send(LVM_GETCOLUMNW, 0, 0); }, FALSE},
        {"insert a null row", [](auto& t) { return t.send(LVM_INSERTITEMW, 0, 0); }, -1},
        {"text of row -1", [=](auto& t) { return withItem(t, LVM_SETITEMTEXTW, minusOne, 0); }, FALSE},
        {"text of row count", [=](auto& t) { return withItem(t, LVM_SETITEMTEXTW, 30, 0); }, FALSE},
        {"text of a huge row", [=](auto& t) { return withItem(t, LVM_SETITEMTEXTW, 0x7FFFFFFF, 0); }, FALSE},
        {"text of sub-item count", [=](auto& t) { return withItem(t, LVM_SETITEMTEXTW, 0, 3); }, FALSE},
        {"text of sub-item -1", [=](auto& t) { return withItem(t, LVM_SETITEMTEXTW, 0, -1); }, FALSE},
        {"null text record", [](auto& t) { return t.send(LVM_SETITEMTEXTW, 0, 0); }, FALSE},
        {"set item of row count", [=](auto& t) { return withItem(t, LVM_SETITEMW, 30, 0); }, FALSE},
        {"get text of row count", [=](auto& t) { return withItem(t, LVM_GETITEMTEXTW, 30, 0); }, 0},
        {"delete row -1", [=](auto& t) { return t.send(LVM_DELETEITEM, minusOne); }, FALSE},
        {"delete row count", [](auto& t) { return t.send(LVM_DELETEITEM, 30); }, FALSE},
        {"delete a huge row", [](auto& t) { return t.send(LVM_DELETEITEM, 0x7FFFFFFF); }, FALSE},
        {"rectangle of row -1", [=](auto& t) { return rect(t, minusOne); }, FALSE},
        {"rectangle of row count", [=](auto& t) { return rect(t, 30); }, FALSE},
        {"rectangle into null", [](auto& t) { return t.send(LVM_GETITEMRECT, 0, 0); }, FALSE},
        {"ensure visible row count", [](auto& t) { return t.send(LVM_ENSUREVISIBLE, 30, FALSE); }, FALSE},
        {"ensure visible row -1", [=](auto& t) { return t.send(LVM_ENSUREVISIBLE, minusOne, FALSE); }, FALSE},
        {"visibility of row count", [](auto& t) { return t.send(LVM_ISITEMVISIBLE, 30); }, 0},
        {"state of row count",
         [](auto& t) {
             LVITEMW item{};
             item.state = LVIS_SELECTED;
             item.stateMask = LVIS_SELECTED;
             return t.send(LVM_SETITEMSTATE, 30, reinterpret_cast<LPARAM>(&item));
         },
         FALSE},
        {"null state record", [](auto& t) { return t.send(LVM_SETITEMSTATE, 0, 0); }, FALSE},
        {"hit test into null", [](auto& t) { return t.send(LVM_HITTEST, 0, 0); }, -1},
    };
    // Taken once for the whole table. The list isn't rebuilt between cases, so a change let
    // through by one of them also shows up as a failure in those after it.
    const Snapshot before = snapshot(*this);
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops notices left from filling the list or from an earlier case, so that the check
        // below sees this request's alone.
        m_notices.clear();
        EXPECT_EQ(c.request(*this), c.refusal);
        EXPECT_EQ(snapshot(*this), before);
        EXPECT_TRUE(m_notices.empty()) << "a refused request notifies nobody";
    }
}

// Every request that names a row or a column, for every index that names none: -1, the count, the
// int extremes, a 32-bit -1 that is not negative in a 64-bit parameter, and values past an int
// (whose low 32 bits would name a row).
TEST_F(ListViewRequests, EveryIndexedRequestRefusesEveryMissingIndex) {
    struct Indexed {
        const char* name;
        bool rows;  // rows (30) or columns (3)
        bool allowsMinusOne;  // -1 means "every row" for this request
        std::function<LRESULT(ListViewRequests&, WPARAM)> request;
        LRESULT refusal;
        // Last and defaulted, so entries whose index travels in the message parameter can leave it
        // out.
        bool inRecord = false;  // the index travels in the record's iItem
    };
    const auto withItem = [](auto& t, UINT message, WPARAM index, bool indexInRecord) {
        WCHAR buffer[16] = u"bad";
        LVITEMW item{};
        // Carries a text and a selection at once, so a setter that hits some row by mistake is
        // caught either by the snapshot's texts or by the selected count.
        item.mask = LVIF_TEXT | LVIF_STATE;
        // The index goes to one place and 0 to the other. A list that read the wrong place would
        // find the valid row 0 and accept the request.
        item.iItem = indexInRecord ? static_cast<int>(index) : 0;
        item.pszText = buffer;
        item.cchTextMax = 16;
        item.state = LVIS_SELECTED;
        item.stateMask = LVIS_SELECTED;
        return t.send(message, indexInRecord ? 0 : index, reinterpret_cast<LPARAM>(&item));
    };
    const auto column = [](auto& t, UINT message, WPARAM index) {
        WCHAR buffer[16] = u"bad";
        LVCOLUMNW record{};
        record.mask = LVCF_WIDTH | LVCF_TEXT;
        // Unlike the 100 pixels of the existing columns, so a width stored by mistake shows in the
        // snapshot.
        record.cx = 77;
        record.pszText = buffer;
        record.cchTextMax = 16;
        return t.send(message, index, reinterpret_cast<LPARAM>(&record));
    };
    const std::vector<Indexed> requests = {
        {"LVM_SETCOLUMNWIDTH", false, false, [](auto& t, WPARAM i) { return t.send(LVM_SETCOLUMNWIDTH, i, 50); },
         FALSE},
        {"LVM_SETCOLUMNWIDTH auto-fit", false, false,
         [](auto& t, WPARAM i) { return t.send(LVM_SETCOLUMNWIDTH, i, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0)); },
         FALSE},
        {"LVM_GETCOLUMNWIDTH", false, false, [](auto& t, WPARAM i) { return t.send(LVM_GETCOLUMNWIDTH, i); }, 0},
        {"LVM_DELETECOLUMN", false, false, [](auto& t, WPARAM i) { return t.send(LVM_DELETECOLUMN, i); }, FALSE},
        {"LVM_GETCOLUMNW", false, false, [=](auto& t, WPARAM i) { return column(t, LVM_GETCOLUMNW, i); }, FALSE},
        {"LVM_SETCOLUMNW", false, false, [=](auto& t, WPARAM i) { return column(t, LVM_SETCOLUMNW, i); }, FALSE},
        {"LVM_DELETEITEM", true, false, [](auto& t, WPARAM i) { return t.send(LVM_DELETEITEM, i); }, FALSE},
        {"LVM_GETITEMRECT", true, false,
         [](auto& t, WPARAM i) {
             // The -7 values are markers. If the request writes a rectangle despite refusing,
             // right changes and the case returns -100, which matches no refusal in the table.
             RECT r{LVIR_BOUNDS, -7, -7, -7};
             const LRESULT result = t.send(LVM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
             return r.right == -7 ? result : LRESULT{-100};  // nothing written
         },
         FALSE},
        {"LVM_GETSUBITEMRECT", true, false,
         [](auto& t, WPARAM i) {
             // For this message top carries the sub-item on the way in. Column 1 exists, so the
             // row is the only thing wrong with the request.
             RECT r{LVIR_BOUNDS, 1, -7, -7};
             const LRESULT result = t.send(LVM_GETSUBITEMRECT, i, reinterpret_cast<LPARAM>(&r));
             return r.right == -7 ? result : LRESULT{-100};
         },
         FALSE},
        {"LVM_ISITEMVISIBLE", true, false, [](auto& t, WPARAM i) { return t.send(LVM_ISITEMVISIBLE, i); }, 0},
        {"LVM_ENSUREVISIBLE", true, false, [](auto& t, WPARAM i) { return t.send(LVM_ENSUREVISIBLE, i, FALSE); },
         FALSE},
        {"LVM_SETITEMTEXTW", true, false, [=](auto& t, WPARAM i) { return withItem(t, LVM_SETITEMTEXTW, i, false); },
         FALSE},
        {"LVM_GETITEMTEXTW", true, false,
         [](auto& t, WPARAM i) {
             // Even an empty text would put a terminator in the first place, so a surviving #
             // there shows that nothing was copied.
             WCHAR buffer[8] = u"#######";
             LVITEMW item{};
             item.pszText = buffer;
             item.cchTextMax = 8;
             const LRESULT result = t.send(LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
             return buffer[0] == u'#' ? result : LRESULT{-100};
         },
         0},
        {"LVM_SETITEMSTATE", true, true, [=](auto& t, WPARAM i) { return withItem(t, LVM_SETITEMSTATE, i, false); },
         FALSE},
        {"LVM_GETITEMSTATE", true, false, [](auto& t, WPARAM i) { return t.send(LVM_GETITEMSTATE, i, 0xFFFF); }, 0},
        {"LVM_SETITEMW", true, false, [=](auto& t, WPARAM i) { return withItem(t, LVM_SETITEMW, i, true); }, FALSE,
         true},
        {"LVM_GETITEMW", true, false, [=](auto& t, WPARAM i) { return withItem(t, LVM_GETITEMW, i, true); }, FALSE,
         true},
    };
    for (const Indexed& r : requests) {
        const WPARAM count = r.rows ? 30 : 3;
        std::vector<WPARAM> indices = {count, 0x7FFFFFFF, static_cast<WPARAM>(INT_MIN)};
        // Cut to 32 bits, (1 << 40) + 1 becomes 1, an existing row and column, and 0xFFFFFFFF
        // becomes -1. The list must therefore check the full parameter before narrowing it. The
        // shift by 40 needs a 64-bit WPARAM.
        if (!r.inRecord)  // past an int: only a parameter, not a record's int field, can carry them
            indices.insert(indices.end(), {0xFFFFFFFFu, static_cast<WPARAM>(1) << 40,
                                           (static_cast<WPARAM>(1) << 40) + 1, static_cast<WPARAM>(INT64_MIN) + 1});
        // LVM_SETITEMSTATE takes -1 as all rows, so it isn't a missing index there. The 32-bit
        // 0xFFFFFFFF stays in its list and must still be refused.
        if (!r.allowsMinusOne) indices.push_back(static_cast<WPARAM>(-1));
        for (WPARAM index : indices) {
            SCOPED_TRACE(testing::Message() << r.name << " index " << index);
            // A new list for each index, so a request wrongly accepted, such as a deletion, can't
            // distort the next one. The snapshot and the clearing of notices have to come after
            // it.
            build();
            const Snapshot before = snapshot(*this);
            m_notices.clear();
            EXPECT_EQ(r.request(*this, index), r.refusal);
            EXPECT_EQ(snapshot(*this), before);
            // The snapshot holds no item state, so a selection set by mistake would be seen only
            // here.
            EXPECT_EQ(send(LVM_GETSELECTEDCOUNT), 0);
            EXPECT_TRUE(m_notices.empty()) << "a refused request notifies nobody";
        }
    }
}

// LVM_GETNEXTITEM started its search at start + 1, which overflowed for INT_MAX (and for every
// index past an int's range, which names INT_MAX) and read a row before the first: a crash.
TEST_F(ListViewRequests, GetNextItemFromTheHighestIndexOverflowedItsStart) {
    // The last row satisfies all the flag combinations below. A search that wrapped round or began
    // too early would return 29 instead of -1.
    setState(29, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    for (WPARAM start : {WPARAM{29}, WPARAM{30}, WPARAM{0x7FFFFFFF}, static_cast<WPARAM>(1) << 40}) {
        for (LPARAM flags : {LVNI_ALL, LVNI_SELECTED, LVNI_FOCUSED, LVNI_SELECTED | LVNI_FOCUSED}) {
            SCOPED_TRACE(testing::Message() << "start " << start << " flags " << flags);
            EXPECT_EQ(send(LVM_GETNEXTITEM, start, flags), -1);
        }
    }
    EXPECT_EQ(send(LVM_GETNEXTITEM, 28, LVNI_SELECTED), 29) << "the row after the start is still found";
    EXPECT_EQ(send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 29);
}

TEST_F(ListViewRequests, TextLongerThanTheBufferIsCutWithATerminatorAndNothingBeyond) {
    struct Case {
        // Counts the terminator: 4 leaves room for "ite". "item(7)" has 7 characters, so 7 still
        // cuts the last one and 8 is the first capacity that fits it.
        int capacity;
        std::u16string expected;
        // The returned length leaves the terminator out.
        LRESULT copied;
    };
    const std::vector<Case> cases = {
        {1, u"", 0}, {4, u"ite", 3}, {7, u"item(7", 6}, {8, u"item(7)", 7}, {64, u"item(7)", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        // Four extra places lie beyond the capacity the list is told about. They must still hold #
        // afterwards, which shows a write past the end without damaging other memory.
        std::vector<WCHAR> buffer(static_cast<std::size_t>(c.capacity) + 4, u'#');
        LVITEMW item{};
        item.pszText = buffer.data();
        item.cchTextMax = c.capacity;
        EXPECT_EQ(send(LVM_GETITEMTEXTW, 7, reinterpret_cast<LPARAM>(&item)), c.copied);
        EXPECT_EQ(std::u16string(buffer.data()), c.expected);
        for (std::size_t i = static_cast<std::size_t>(c.capacity); i < buffer.size(); ++i) EXPECT_EQ(buffer[i], u'#');
    }
    // No room at all: nothing is written.
    WCHAR untouched[2] = {u'#', u'#'};
    LVITEMW item{};
    item.pszText = untouched;
    // With a capacity of 0 there is no room even for the terminator, so the first place must keep
    // its marker.
    item.cchTextMax = 0;
    EXPECT_EQ(send(LVM_GETITEMTEXTW, 7, reinterpret_cast<LPARAM>(&item)), 0);
    EXPECT_EQ(untouched[0], u'#');
}

// Every request that copies a text into the caller's buffer cuts it to the buffer with a terminator
// and writes nothing past it: a row's label, a sub-item through LVM_GETITEMW, a column's caption
// through the list and through its header.
TEST_F(ListViewRequests, EveryTextRequestKeepsToTheCallersBuffer) {
    struct Copier {
        const char* name;
        std::u16string full;
        // Returns nothing because these messages don't report a length as LVM_GETITEMTEXTW does.
        // The buffer's content is the whole evidence.
        std::function<void(ListViewRequests&, WCHAR*, int)> request;
    };
    const std::vector<Copier> copiers = {
        {"LVM_GETITEMW label", u"item(7)",
         [](auto& t, WCHAR* buffer, int capacity) {
             LVITEMW item{};
             item.mask = LVIF_TEXT;
             item.iItem = 7;
             item.pszText = buffer;
             item.cchTextMax = capacity;
             t.send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
         }},
        {"LVM_GETITEMW sub-item", u"sub-item(7, 2)",
         [](auto& t, WCHAR* buffer, int capacity) {
             LVITEMW item{};
             item.mask = LVIF_TEXT;
             item.iItem = 7;
             item.iSubItem = 2;
             item.pszText = buffer;
             item.cchTextMax = capacity;
             t.send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
         }},
        {"LVM_GETCOLUMNW", u"Column 1",
         [](auto& t, WCHAR* buffer, int capacity) {
             LVCOLUMNW column{};
             column.mask = LVCF_TEXT;
             column.pszText = buffer;
             column.cchTextMax = capacity;
             t.send(LVM_GETCOLUMNW, 1, reinterpret_cast<LPARAM>(&column));
         }},
        {"HDM_GETITEMW", u"Column 1",
         [](auto& t, WCHAR* buffer, int capacity) {
             HDITEMW item{};
             item.mask = HDI_TEXT;
             item.pszText = buffer;
             item.cchTextMax = capacity;
             // Goes to the header window directly, where the item index is the message parameter.
             // It must yield the same caption as the list's own LVM_GETCOLUMNW.
             SendMessageW(t.header(), HDM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item));
         }},
    };
    for (const Copier& c : copiers) {
        const int length = static_cast<int>(c.full.size());
        // The length itself is one short because of the terminator, and length + 1 fits exactly,
        // so the cases lie on both sides of the limit.
        for (int capacity : {1, 4, length, length + 1, 64}) {
            SCOPED_TRACE(testing::Message() << c.name << " capacity " << capacity);
            std::vector<WCHAR> buffer(static_cast<std::size_t>(capacity) + 4, u'#');
            c.request(*this, buffer.data(), capacity);
            // One place is reserved for the terminator. For "Column 1", 8 characters long, a
            // capacity of 4 keeps "Col", 8 keeps 7 characters, and 9 or 64 keep all 8.
            const std::size_t kept = static_cast<std::size_t>(std::min(capacity - 1, length));
            EXPECT_EQ(std::u16string(buffer.data()), c.full.substr(0, kept));
            for (std::size_t i = static_cast<std::size_t>(capacity); i < buffer.size(); ++i) EXPECT_EQ(buffer[i], u'#');
        }
    }
}

TEST_F(ListViewRequests, HitTestsFindRowsCellsAndNothingOutside) {
    LVHITTESTINFO info{};
    // x = 150 lies in column 1, which spans 100 to 200, so the hit must name both row 3 and
    // sub-item 1.
    info.pt = {150, rowMiddle(3)};
    EXPECT_EQ(send(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&info)), 3);
    EXPECT_EQ(info.iSubItem, 1);
    // Clears the results of the previous hit, so the flags checked next can only come from the new
    // request.
    info = {};
    info.pt = {20, rowMiddle(3)};
    EXPECT_EQ(send(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), 3);
    EXPECT_TRUE(info.flags & LVHT_ONITEMLABEL);
    info = {};
    // A point halfway down the header is inside the list window but above row 0. It must not count
    // as a row, and the flags must be exactly LVHT_NOWHERE.
    info.pt = {20, headerHeight() / 2};
    EXPECT_EQ(send(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), -1);
    EXPECT_EQ(info.flags, static_cast<UINT>(LVHT_NOWHERE));
}

// Reads everything back through messages, as a program using the control would, so it compares
// what the list reports and not its internals. The number of columns comes from the header, which
// the list is asked for first.
Snapshot snapshot(const ListViewTest& t) {
    Snapshot s{};
    s.rows = static_cast<int>(SendMessageW(t.m_list, LVM_GETITEMCOUNT, 0, 0));
    const HWND header = reinterpret_cast<HWND>(SendMessageW(t.m_list, LVM_GETHEADER, 0, 0));
    s.columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int c = 0; c < s.columns; ++c)
        s.widths.push_back(static_cast<int>(SendMessageW(t.m_list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0)));
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.columns; ++c) {
            // Zeroed for each cell, so a request that writes nothing reads as an empty text. The
            // longest text from build(), such as "sub-item(29, 2)", has 15 characters; anything
            // beyond 63 would be compared only in its first part.
            WCHAR buffer[64] = {};
            LVITEMW item{};
            item.iSubItem = c;
            item.pszText = buffer;
            item.cchTextMax = 64;
            SendMessageW(t.m_list, LVM_GETITEMTEXTW, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&item));
            // Copies up to the terminator into a string of its own, as the buffer is gone after
            // this turn of the loop.
            s.texts.emplace_back(buffer);
        }
    return s;
}

}  // namespace
}  // namespace listview_test
