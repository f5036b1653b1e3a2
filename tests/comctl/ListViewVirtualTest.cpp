// Owner data: a list of a million rows that the parent holds, with LVM_SETITEMCOUNT and its flags,
// texts through LVN_GETDISPINFOW, LVN_ODCACHEHINT, LVN_ODFINDITEMW, and states kept by index.
#include <string>
#include <vector>

#include "platform/comctl/ListView.h"
#include "tests/comctl/ListViewFixture.h"

namespace listview_test {
namespace {

// Also the first index past the end: the rows run from 0 to 999999.
constexpr int kMillion = 1000000;

// Plays the parent that owns the rows. No row is stored anywhere: each text is made from its
// indices when the list asks. Questions, cache hints and searches are recorded in the order they
// come, and m_findAnswer is the reply to every search.
class ListViewVirtual : public ListViewTest {
public:
    void SetUp() override {
        ListViewTest::SetUp();
        ASSERT_NE(createList(kListStyle | LVS_OWNERDATA), nullptr);
        addColumns({100, 100, 100});
        m_answer = [this](const NMHDR& header) -> LRESULT {
            switch (header.code) {
            case LVN_GETDISPINFOW: {
                auto& item = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header)).item;
                // One entry per cell, not per row: a row painted with three columns appears three
                // times.
                m_askedRows.push_back(item.iItem);
                const std::string text = "v(" + std::to_string(item.iItem) + ", " + std::to_string(item.iSubItem) + ")";
                // One unit is held back for the terminator, so the capacity must be at least 1.
                const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
                std::copy_n(text.begin(), copied, item.pszText);
                item.pszText[copied] = u'\0';
                return 0;
            }
            case LVN_ODCACHEHINT: {
                const auto& hint = reinterpret_cast<const NMLVCACHEHINT&>(header);
                m_hints.push_back({hint.iFrom, hint.iTo});
                return 0;
            }
            case LVN_ODFINDITEMW: {
                const auto& find = reinterpret_cast<const NMLVFINDITEMW&>(header);
                // The text is copied, since the record belongs to the sender and is read only
                // during the call. A null psz is kept as an empty text.
                m_finds.push_back({find.iStart, find.lvfi.flags, find.lvfi.psz ? find.lvfi.psz : u""});
                return m_findAnswer;
            }
            default: return 0;
            }
        };
        // Comes after m_answer is set, so that whatever the list asks about its new rows finds a
        // parent that answers.
        setCount(kMillion);
        pump();
        clearSeen();
    }
    LRESULT setCount(int count, DWORD flags = 0) const {
        return send(LVM_SETITEMCOUNT, static_cast<WPARAM>(count), static_cast<LPARAM>(flags));
    }
    // Empties the records only; m_findAnswer keeps its value.
    void clearSeen() {
        m_askedRows.clear();
        m_hints.clear();
        m_finds.clear();
    }
    void repaint() {
        // Marks the whole client without erasing; UpdateWindow then paints before it returns, so
        // hints and questions can be checked at once.
        InvalidateRect(m_list, nullptr, FALSE);
        UpdateWindow(m_list);
    }
    // The search starts after the given row, so -1 covers the list from row 0, and selected(3)
    // does not report row 3 itself. Gives -1 when no row is left.
    int selected(int after = -1) const {
        return static_cast<int>(send(LVM_GETNEXTITEM, static_cast<WPARAM>(after), LVNI_SELECTED));
    }
    int focused() const { return static_cast<int>(send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)); }

    struct Find {
        int start;
        UINT flags;
        std::u16string text;
    };
    std::vector<int> m_askedRows;
    std::vector<std::pair<int, int>> m_hints;
    std::vector<Find> m_finds;
    LRESULT m_findAnswer = -1;
};

TEST_F(ListViewVirtual, AMillionRowsCostTheListNoMemory) {
    EXPECT_EQ(rowCount(), kMillion);
    // nMax is the last position and not the count, so a million rows give 999999.
    EXPECT_EQ(scrollInfo(SB_VERT).nMax, kMillion - 1);
    EXPECT_EQ(platform::comctl::ListView::rowBytes(m_list), 0u);
    EXPECT_EQ(text(765432, 2), u"v(765432, 2)");
    setState(765432, LVIS_SELECTED, LVIS_SELECTED);
    // The selected row is far down on purpose: storage that grew with the index would need over
    // 765000 entries and break the bound of 100 bytes.
    const std::size_t oneSelected = platform::comctl::ListView::rowBytes(m_list);
    EXPECT_GT(oneSelected, 0u);
    EXPECT_LT(oneSelected, 100u) << "a state costs its row, not the rows before it";
}

TEST_F(ListViewVirtual, PaintingHintsTheRowsThenAsksForThoseOnly) {
    // Scrolls to the middle, so that indices counted from the top of the view could not pass for
    // row indices.
    ASSERT_TRUE(send(LVM_ENSUREVISIBLE, 500000, FALSE));
    // Drops what the scrolling caused, so that exactly one paint is measured.
    clearSeen();
    repaint();
    ASSERT_EQ(m_hints.size(), 1u);
    const auto [from, to] = m_hints[0];
    EXPECT_EQ(from, topIndex());
    EXPECT_EQ(to, topIndex() + perPage()) << "the last, partly shown row included";
    EXPECT_GE(500000, from);
    EXPECT_LE(500000, to);
    // Both ends of the hint count, hence the + 1. With 10 whole rows per page, the range holds 11
    // rows and the three columns make 33 questions.
    ASSERT_EQ(static_cast<int>(m_askedRows.size()), 3 * (to - from + 1)) << "each cell of each row";
    for (int row : m_askedRows) {
        EXPECT_GE(row, from);
        EXPECT_LE(row, to);
    }
}

TEST_F(ListViewVirtual, SelectionAndFocusAreKeptByIndex) {
    // Row 999985 must be in view before it can be clicked; bringing 999990 in from above leaves it
    // a few rows higher.
    send(LVM_ENSUREVISIBLE, 999990, FALSE);
    pump();
    click(m_list, 30, rowMiddle(999985));
    EXPECT_EQ(selected(), 999985);
    EXPECT_EQ(focused(), 999985);
    key(VK_END);
    EXPECT_EQ(selected(), kMillion - 1);
    // Still one: the key moved the selection from the clicked row instead of adding to it.
    EXPECT_EQ(send(LVM_GETSELECTEDCOUNT), 1);

    // Setting a state by message adds to the selection, so rows 3 and 999999 are now both selected
    // and are found in that order.
    setState(3, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(selected(), 3);
    EXPECT_EQ(selected(3), kMillion - 1);
    // Index -1 means every row. The mask names only LVIS_SELECTED, so the focus bit is not
    // touched.
    setState(-1, 0, LVIS_SELECTED);
    EXPECT_EQ(send(LVM_GETSELECTEDCOUNT), 0);
    EXPECT_EQ(focused(), kMillion - 1) << "taking the selection leaves the focus";

    // Rows that go take their states with them.
    ASSERT_TRUE(setCount(10));
    // The focus was on row 999999, which no longer exists; it does not pass to another row.
    EXPECT_EQ(focused(), -1);
    // Ten rows end at index 9, so the row after 8 is 9 and nothing follows 9.
    EXPECT_EQ(send(LVM_GETNEXTITEM, 8, LVNI_ALL), 9);
    EXPECT_EQ(send(LVM_GETNEXTITEM, 9, LVNI_ALL), -1);
}

struct CountCase {
    const char* name;
    int count;
    DWORD flags;
    int topAfter;  // -1: the top row before
    bool wholeRepaint;
};

TEST_F(ListViewVirtual, SetItemCountFlagsKeepTheViewAndTheRepaintSmall) {
    const std::vector<CountCase> cases = {
        {"a new count scrolls to the top and repaints all", kMillion + 5, 0, 0, true},
        {"LVSICF_NOSCROLL keeps the top row", kMillion + 5, LVSICF_NOSCROLL, -1, true},
        {"LVSICF_NOINVALIDATEALL repaints only rows that came", kMillion + 5, LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL,
         -1, false},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the count of the case before, so that each case adds five rows to the same
        // million.
        ASSERT_TRUE(setCount(kMillion));
        // At the bottom, a scroll to the top is plain to see and the five new rows fall below the
        // last one shown.
        send(LVM_ENSUREVISIBLE, kMillion - 1, FALSE);
        // Paints everything pending; otherwise an older update region would be taken for the work
        // of setCount.
        pump();
        const int top = topIndex();
        ASSERT_GT(top, 0);
        ASSERT_TRUE(setCount(c.count, c.flags));
        EXPECT_EQ(topIndex(), c.topAfter < 0 ? top : c.topAfter);
        EXPECT_EQ(rowCount(), c.count);
        RECT update{};
        // Asked before the next pump, which would empty the region. In the last case a region may
        // exist, but it must start below the old last row.
        const bool any = GetUpdateRect(m_list, &update, FALSE) != FALSE;
        if (c.wholeRepaint) {
            EXPECT_TRUE(any);
            // The repaint covers the rows from just under the header, which is a window of its
            // own.
            EXPECT_EQ(update.top, headerHeight());
        } else {
            // The new rows lie below the view: nothing of what is shown needs painting.
            EXPECT_FALSE(any && update.top < rowRect(kMillion - 1).bottom);
        }
        pump();
    }
    EXPECT_FALSE(setCount(-1)) << "a negative count";
}

TEST_F(ListViewVirtual, RowRequestsOfAListOfItsOwnAreRefused) {
    std::u16string caption = u"own";
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.pszText = caption.data();
    EXPECT_EQ(send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), -1);
    EXPECT_EQ(send(LVM_SETITEMTEXTW, 4, reinterpret_cast<LPARAM>(&item)), FALSE);
    EXPECT_EQ(send(LVM_DELETEITEM, 4), FALSE);
    // The unary plus turns the lambda into a plain function pointer, which can then be cast to
    // LPARAM.
    EXPECT_EQ(send(LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(+[](LPARAM, LPARAM, LPARAM) { return 0; })), FALSE);
    EXPECT_EQ(rowCount(), kMillion);
    // Clearing the whole list is the one request here that is accepted: it needs no stored row,
    // only a count of 0.
    EXPECT_TRUE(send(LVM_DELETEALLITEMS));
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(ListViewVirtual, FindingIsTheParentsAndTypeAheadUsesIt) {
    LVFINDINFOW info{};
    info.flags = LVFI_STRING | LVFI_PARTIAL;
    info.psz = u"v(7";
    // The list takes the parent's word for the row: 70000 is returned without a look at its text.
    m_findAnswer = 70000;
    EXPECT_EQ(send(LVM_FINDITEMW, 12, reinterpret_cast<LPARAM>(&info)), 70000);
    ASSERT_EQ(m_finds.size(), 1u);
    EXPECT_EQ(m_finds[0].start, 12);
    EXPECT_EQ(m_finds[0].flags, static_cast<UINT>(LVFI_STRING | LVFI_PARTIAL));
    EXPECT_EQ(m_finds[0].text, u"v(7");
    // One past the last index, 999999, so the list must turn it into "not found".
    m_findAnswer = kMillion;
    EXPECT_EQ(send(LVM_FINDITEMW, 12, reinterpret_cast<LPARAM>(&info)), -1) << "an answer past the rows";

    m_finds.clear();
    m_findAnswer = 424242;
    SetFocus(m_list);
    pump();
    // The list builds this search itself from the typed character: a prefix search that also wraps
    // round.
    host().typeKey('V', u"v");
    pump();
    ASSERT_EQ(m_finds.size(), 1u);
    EXPECT_EQ(m_finds[0].text, u"v");
    EXPECT_EQ(m_finds[0].flags, static_cast<UINT>(LVFI_STRING | LVFI_PARTIAL | LVFI_WRAP));
    // The parent's answer becomes the selected row, and the list scrolls from the top to show it.
    EXPECT_EQ(selected(), 424242);
    EXPECT_TRUE(send(LVM_ISITEMVISIBLE, 424242));
}

TEST_F(ListViewVirtual, AnAutoFitMeasuresTheRowsTheListCanShow) {
    EXPECT_TRUE(setWidth(1, LVSCW_AUTOSIZE));
    EXPECT_GT(width(1), 0);
    // Only column 1 is measured, so each row adds one question at most. A fit over all rows would
    // ask a million times.
    EXPECT_LE(static_cast<int>(m_askedRows.size()), perPage() + 1);
    for (int row : m_askedRows) EXPECT_LE(row, topIndex() + perPage());
}

}  // namespace
}  // namespace listview_test
