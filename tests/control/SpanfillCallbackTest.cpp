// The column-fill list over the list features a programmer adds: texts supplied on demand
// through LVN_GETDISPINFOW, and sorting on a column click with the header's arrow. The last column
// keeps filling whatever the cells hold, however the rows are ordered, and on owner data.
#include <gtest/gtest.h>

#include <string>

#include "tests/control/SpanfillFixture.h"
#include "tests/support/ReportListContent.h"

namespace {

// A column-fill list whose texts all come from the control itself, answered through reflection.
class CCallbackSpanfill : public SpanfillProbe {
public:
    // Static, so that setTexts() can store the same texts in a list that has no such control. The
    // characters are plain ASCII, so widening them one by one is enough.
    static std::u16string textOf(int row, int column)
    {
        const std::string s = "row " + std::to_string(row) + ", a longer text in column " + std::to_string(column);
        return {s.begin(), s.end()};
    }
    int m_nAsked = 0;
    int m_nSortedColumn = -1;

protected:
    // Rows in descending order of their row number, read back from the answered texts.
    static int CALLBACK CompareDescending(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
    {
        // SortItemsEx passes row indexes, not item data, so the texts can be read back through the
        // list.
        auto* pList = reinterpret_cast<CListCtrl*>(lParamSort);
        // The second row's text is compared with the first's, which puts the higher number on top.
        // Comparing as text works because rows 0 to 4 have one digit; "row 10" would rank below
        // "row 2".
        return pList->GetItemText(static_cast<int>(lParam2), 0)
            .Compare(pList->GetItemText(static_cast<int>(lParam1), 0).GetString());
    }
    afx_msg void OnLvnColumnclick(NMHDR* pNMHDR, LRESULT* pResult)
    {
        m_nSortedColumn = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem;
        SortItemsEx(&CCallbackSpanfill::CompareDescending, reinterpret_cast<DWORD_PTR>(this));
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        // Setting the format replaces it whole, so HDF_STRING goes along with the arrow to keep
        // the caption shown.
        item.fmt = HDF_STRING | HDF_SORTDOWN;
        GetHeaderCtrl()->SetItem(m_nSortedColumn, &item);
        *pResult = 0;
    }
    afx_msg void OnLvnGetdispinfo(NMHDR* pNMHDR, LRESULT* pResult)
    {
        LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(pNMHDR)->item;
        ++m_nAsked;
        // The list reads the text through the pointer after this handler returns, so it lives in a
        // member; the next request overwrites it.
        m_text = textOf(item.iItem, item.iSubItem);
        item.pszText = m_text.data();
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()

private:
    std::u16string m_text;
};

// The list sends both notifications to its parent; they arrive here because the frame's object
// hands them back.
BEGIN_MESSAGE_MAP(CCallbackSpanfill, SpanfillProbe)
    ON_NOTIFY_REFLECT(LVN_GETDISPINFOW, &CCallbackSpanfill::OnLvnGetdispinfo)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CCallbackSpanfill::OnLvnColumnclick)
END_MESSAGE_MAP()

void setTexts(HWND list, bool callback)
{
    for (int row = 0; row < kRowCount; ++row)
        for (int column = 0; column < 3; ++column) {
            std::u16string own = CCallbackSpanfill::textOf(row, column);
            LVITEMW item{};
            item.iSubItem = column;
            // With LPSTR_TEXTCALLBACKW the list stores no text for the cell and asks for it each
            // time it needs it.
            item.pszText = callback ? LPSTR_TEXTCALLBACKW : own.data();
            SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        }
}

class SpanfillCallback : public ColumnListTest {
protected:
    void SetUp() override
    {
        ColumnListTest::SetUp();
        m_list = createList();
        // The control is attached before the callback texts are set, so that it is there to answer
        // the first request.
        ASSERT_TRUE(m_ctrl.SubclassWindow(m_list));
        setTexts(m_list, true);
        pump();
    }

    HWND m_list = nullptr;
    CCallbackSpanfill m_ctrl;
};

TEST_F(SpanfillCallback, ResizesKeepTheLastColumnFilling)
{
    for (const int width : {250, 420, 180, 300}) {
        SCOPED_TRACE(width);
        // The 2 pixels are the borders, so the client area is width wide: 250 leaves the last
        // column 50, 420 leaves 220, and 180 is less than the other two need, which gives 0.
        MoveWindow(m_list, 10, 10, width + 2, kClientHeight + 2, TRUE);
        pump();
        // The last column takes what the others leave, down to 0.
        EXPECT_EQ(columnWidths(m_list),
                  (std::vector<int>{kColumnWidth, kColumnWidth, std::max(0, clientWidth(m_list) - 2 * kColumnWidth)}));
    }
    EXPECT_GT(m_ctrl.m_nAsked, 0) << "the rows were painted from the control's answers";
}

TEST_F(SpanfillCallback, DividerDoubleClickFitsTheAnsweredTextsThenFillsTheLast)
{
    // The twin is a plain list view with the same texts stored, so its own fit gives the widths to
    // expect. Column 0 is fitted first, because the last column's fill depends on what the others
    // leave.
    const HWND twin = createList();
    setTexts(twin, false);
    SendMessageW(twin, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
    SendMessageW(twin, LVM_SETCOLUMNWIDTH, 2, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
    const std::vector<int> expected = columnWidths(twin);
    ASSERT_GT(expected[0], kColumnWidth) << "the fit must be visible";

    doubleClick(headerOf(m_list), kColumnWidth, headerHeight(m_list) / 2);
    EXPECT_EQ(columnWidths(m_list), expected);
    // When the first two columns alone are wider than the client area, the last one is 0 and the
    // total is their sum.
    EXPECT_EQ(totalWidth(m_list), std::max(clientWidth(m_list), expected[0] + expected[1]));
    expectDrawingEnabled(m_list);
}

TEST_F(SpanfillCallback, AColumnClickSortsAndTheLastColumnStillFills)
{
    // Column 0's own texts are row numbers, so the sort shows in the stored texts' order.
    setTexts(m_list, false);
    // x is 150, the middle of column 1 and well away from a divider, where a press would start a
    // drag.
    click(headerOf(m_list), kColumnWidth + kColumnWidth / 2, headerHeight(m_list) / 2);
    ASSERT_EQ(m_ctrl.m_nSortedColumn, 1);
    // The click was on column 1, but the comparison reads column 0, so the top row now holds the
    // text made for row 4.
    EXPECT_EQ(std::u16string(m_ctrl.GetItemText(0, 0).GetString()), CCallbackSpanfill::textOf(kRowCount - 1, 0));
    EXPECT_EQ(columnWidths(m_list), (std::vector<int>{kColumnWidth, kColumnWidth, kColumnWidth}));

    MoveWindow(m_list, 10, 10, 400 + 2, kClientHeight + 2, TRUE);
    pump();
    EXPECT_EQ(columnWidths(m_list), (std::vector<int>{kColumnWidth, kColumnWidth, 200}));
    expectDrawingEnabled(m_list);
}

TEST_F(ColumnListTest, AVirtualListOfAMillionRowsKeepsItsLastColumnFilling)
{
    const int border = 2 * GetSystemMetrics(SM_CXBORDER);
    // LVS_OWNERDATA has to be given at creation, so this test makes its own list instead of using
    // createList().
    const HWND list = CreateWindowExW(
        0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDATA, 10,
        240, kClientWidth + border, kClientHeight + border, frame(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    addTestColumns(list, {kColumnWidth, kColumnWidth, kColumnWidth});
    CCallbackSpanfill ctrl;
    ASSERT_TRUE(ctrl.SubclassWindow(list));
    // The row count comes before the fill, so that the vertical bar has already narrowed the
    // client area when the last column is measured.
    ctrl.SetItemCount(1000000);
    ctrl.SetColumnWidth(2, LVSCW_AUTOSIZE_USEHEADER);
    pump();
    const int client = clientWidth(list);
    ASSERT_LT(client, kClientWidth) << "the rows bring a vertical bar";
    EXPECT_EQ(columnWidths(list), (std::vector<int>{kColumnWidth, kColumnWidth, client - 2 * kColumnWidth}));

    // The total is checked after each move, not just at the end: at 110 and again at 130 the last
    // column must already have given up what column 0 gained.
    dragDivider(list, kColumnWidth, {110, 130},
                [&](int) { EXPECT_EQ(totalWidth(list), clientWidth(list)) << "at every step"; });
    EXPECT_EQ(columnWidths(list), (std::vector<int>{130, kColumnWidth, client - 130 - kColumnWidth}));

    MoveWindow(list, 10, 240, 400 + border, kClientHeight + border, TRUE);
    pump();
    EXPECT_EQ(totalWidth(list), clientWidth(list));
    EXPECT_GT(ctrl.m_nAsked, 0);
    expectDrawingEnabled(list);
    // Destroyed here while ctrl still exists; left to TearDown(), the window would outlive the
    // local object attached to it.
    DestroyWindow(list);
}

}  // namespace
