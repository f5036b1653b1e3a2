// Sorting with the caller's comparison: LVM_SORTITEMS on item data, LVM_SORTITEMSEX on indices,
// what the comparison is given, and what stays with each row.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/comctl/ListViewFixture.h"

namespace listview_test {
namespace {

// Each call the comparison received.
struct Comparison {
    // Item data under LVM_SORTITEMS, row indices under LVM_SORTITEMSEX; the comparison itself
    // can't tell which it was given.
    LPARAM first;
    LPARAM second;
    LPARAM sort;
};
// The comparisons are plain function pointers with no object behind them, so the record is a
// static. It outlives a test, which is why build() empties it.
std::vector<Comparison>& comparisons() {
    static std::vector<Comparison> seen;
    return seen;
}

// The sort parameter doubles as direction: for 12 and 31, a parameter of 1 gives -1 (12 first) and
// -1 gives 1 (31 first).
int CALLBACK byData(LPARAM a, LPARAM b, LPARAM sort) {
    comparisons().push_back({a, b, sort});
    return a < b ? -static_cast<int>(sort) : a > b ? static_cast<int>(sort) : 0;
}
// Tens only, so rows with the same tens are equal.
int CALLBACK byTens(LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(a / 10 - b / 10); }
// Claims both a before b and b before a, so no order can satisfy it.
int CALLBACK alwaysBefore(LPARAM, LPARAM, LPARAM) { return -1; }
// By the rows' texts, read from the list (its handle is lParamSort) through the indices it gives.
int CALLBACK byTextDescending(LPARAM a, LPARAM b, LPARAM list) {
    // Asks the list for the text while the sort is still running, so the indices must still lead
    // to the right rows then.
    const auto textOf = [list](LPARAM row) {
        WCHAR buffer[32] = {};
        LVITEMW item{};
        item.pszText = buffer;
        item.cchTextMax = 32;
        SendMessageW(reinterpret_cast<HWND>(list), LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item));
        return std::u16string(buffer);
    };
    // The operands are swapped to reverse the order: for a "r0" and b "r5" the result is positive,
    // and r5 goes first.
    return textOf(b).compare(textOf(a));
}

class ListViewSort : public ListViewTest {
public:
    void SetUp() override {
        ListViewTest::SetUp();
        build();
    }
    // A fresh list of six rows.
    void build() {
        comparisons().clear();
        if (m_list) DestroyWindow(m_list);
        ASSERT_NE(createList(), nullptr);
        addColumns({100, 100});
        // Texts "r0".."r5" with data that puts them in another order.
        for (int row = 0; row < static_cast<int>(kData.size()); ++row) {
            // One digit per row, which holds for up to ten rows.
            std::u16string caption = u"r" + std::u16string(1, static_cast<char16_t>(u'0' + row));
            LVITEMW item{};
            item.mask = LVIF_TEXT | LVIF_PARAM;
            item.iItem = row;
            item.pszText = caption.data();
            item.lParam = kData[static_cast<std::size_t>(row)];
            send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
        pump();
    }
    std::vector<std::u16string> texts() const {
        std::vector<std::u16string> all;
        for (int row = 0; row < rowCount(); ++row) all.push_back(text(row));
        return all;
    }
    // The caller's parameter travels in wParam and the function in lParam. A parameter of -1
    // survives the cast to unsigned and back.
    LRESULT sort(UINT message, PFNLVCOMPARE compare, LPARAM lParamSort) const {
        return send(message, static_cast<WPARAM>(lParamSort), reinterpret_cast<LPARAM>(compare));
    }

    // Every value is above the highest row index, 5, so a test can tell data from indices. 12, 10
    // and 17 share their tens, as do 31 and 34, which gives byTens its equal rows.
    static constexpr std::array<LPARAM, 6> kData = {31, 12, 55, 10, 34, 17};
};

struct SortCase {
    const char* name;
    UINT message;
    PFNLVCOMPARE compare;
    // Passes the list's handle in place of lParamSort. The table can't hold the handle itself,
    // since build() makes a new list for each case.
    bool listAsParameter;
    LPARAM lParamSort;
    LRESULT result;
    // The rows' texts from top to bottom after the sort.
    std::vector<std::u16string> order;
};

TEST_F(ListViewSort, EachComparisonPutsTheRowsInItsOrder) {
    const std::vector<SortCase> cases = {
        {"by data, ascending", LVM_SORTITEMS, byData, false, 1, TRUE, {u"r3", u"r1", u"r5", u"r0", u"r4", u"r2"}},
        {"by data, descending", LVM_SORTITEMS, byData, false, -1, TRUE, {u"r2", u"r4", u"r0", u"r5", u"r1", u"r3"}},
        {"equal rows keep their order",
         LVM_SORTITEMS,
         byTens,
         false,
         0,
         TRUE,
         {u"r1", u"r3", u"r5", u"r0", u"r4", u"r2"}},
        {"by text through the indices",
         LVM_SORTITEMSEX,
         byTextDescending,
         true,
         0,
         TRUE,
         {u"r5", u"r4", u"r3", u"r2", u"r1", u"r0"}},
        {"no comparison is refused",
         LVM_SORTITEMS,
         nullptr,
         false,
         0,
         FALSE,
         {u"r0", u"r1", u"r2", u"r3", u"r4", u"r5"}},
        {"no comparison is refused by the indices' sort too",
         LVM_SORTITEMSEX,
         nullptr,
         false,
         0,
         FALSE,
         {u"r0", u"r1", u"r2", u"r3", u"r4", u"r5"}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must start from r0 to r5: the stable order of equal rows and the refused sorts
        // are both judged against it.
        build();
        const LPARAM parameter = c.listAsParameter ? reinterpret_cast<LPARAM>(m_list) : c.lParamSort;
        EXPECT_EQ(sort(c.message, c.compare, parameter), c.result);
        EXPECT_EQ(texts(), c.order);
    }
}

TEST_F(ListViewSort, TheComparisonGetsItemDataOrIndicesAndTheCallersParameter) {
    ASSERT_TRUE(sort(LVM_SORTITEMS, byData, 1));
    ASSERT_FALSE(comparisons().empty());
    for (const Comparison& c : comparisons()) {
        EXPECT_NE(std::find(kData.begin(), kData.end(), c.first), kData.end());
        EXPECT_NE(std::find(kData.begin(), kData.end(), c.second), kData.end());
        EXPECT_EQ(c.sort, 1);
    }
    // Without this, the item data recorded by the first sort would fail the index checks below.
    comparisons().clear();
    ASSERT_TRUE(sort(LVM_SORTITEMSEX, byData, 7));
    ASSERT_FALSE(comparisons().empty());
    for (const Comparison& c : comparisons()) {
        EXPECT_GE(c.first, 0);
        EXPECT_LT(c.first, rowCount());
        EXPECT_GE(c.second, 0);
        EXPECT_LT(c.second, rowCount());
        EXPECT_EQ(c.sort, 7);
    }
}

TEST_F(ListViewSort, StatesAndDataMoveWithTheirRows) {
    setState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    setState(2, LVIS_SELECTED, LVIS_SELECTED);
    // Drops the notices from selecting the rows, so that those left can only come from the sort.
    m_notices.clear();
    ASSERT_TRUE(sort(LVM_SORTITEMS, byData, 1));
    // r0 is now row 3, r2 row 5.
    EXPECT_EQ(send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 3);
    EXPECT_EQ(state(3, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
    EXPECT_EQ(state(5, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
    // Still two: the selection left rows 0 and 2 instead of being copied.
    EXPECT_EQ(send(LVM_GETSELECTEDCOUNT), 2);
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = 3;
    ASSERT_TRUE(send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    // 31 is the data r0 was inserted with.
    EXPECT_EQ(item.lParam, 31);
    EXPECT_TRUE(m_notices.empty()) << "a sort changes no row's state";
}

TEST_F(ListViewSort, AContradictoryComparisonStillLeavesEveryRowOnce) {
    ASSERT_TRUE(sort(LVM_SORTITEMS, alwaysBefore, 0));
    std::vector<std::u16string> all = texts();
    // The resulting order is arbitrary, so the texts are sorted first; a lost or doubled row would
    // still show.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::u16string>{u"r0", u"r1", u"r2", u"r3", u"r4", u"r5"}));
}

}  // namespace
}  // namespace listview_test
