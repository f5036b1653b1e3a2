// The column-fill list over the list features a programmer adds: texts supplied on demand
// through LVN_GETDISPINFOW. The last column keeps filling whatever the cells hold.
#include <gtest/gtest.h>

#include <string>

#include "tests/control/SpanfillFixture.h"

namespace {

// A column-fill list whose texts all come from the control itself, answered through reflection.
class CCallbackSpanfill : public SpanfillProbe {
public:
    static std::u16string textOf(int row, int column)
    {
        const std::string s = "row " + std::to_string(row) + ", a longer text in column " + std::to_string(column);
        return {s.begin(), s.end()};
    }
    int m_nAsked = 0;

protected:
    afx_msg void OnLvnGetdispinfo(NMHDR* pNMHDR, LRESULT* pResult)
    {
        LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(pNMHDR)->item;
        ++m_nAsked;
        m_text = textOf(item.iItem, item.iSubItem);
        item.pszText = m_text.data();
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()

private:
    std::u16string m_text;
};

BEGIN_MESSAGE_MAP(CCallbackSpanfill, SpanfillProbe)
    ON_NOTIFY_REFLECT(LVN_GETDISPINFOW, &CCallbackSpanfill::OnLvnGetdispinfo)
END_MESSAGE_MAP()

void setTexts(HWND list, bool callback)
{
    for (int row = 0; row < kRowCount; ++row)
        for (int column = 0; column < 3; ++column) {
            std::u16string own = CCallbackSpanfill::textOf(row, column);
            LVITEMW item{};
            item.iSubItem = column;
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
    const HWND twin = createList();
    setTexts(twin, false);
    SendMessageW(twin, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
    SendMessageW(twin, LVM_SETCOLUMNWIDTH, 2, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
    const std::vector<int> expected = columnWidths(twin);
    ASSERT_GT(expected[0], kColumnWidth) << "the fit must be visible";

    doubleClick(headerOf(m_list), kColumnWidth, headerHeight(m_list) / 2);
    EXPECT_EQ(columnWidths(m_list), expected);
    EXPECT_EQ(totalWidth(m_list), std::max(clientWidth(m_list), expected[0] + expected[1]));
    expectDrawingEnabled(m_list);
}

}  // namespace
