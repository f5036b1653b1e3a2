// The list and header wrappers over the real list view, and header notifications reaching a
// list object's ON_NOTIFY entries from real mouse input, with their results going back; row deletions
// reflected back to the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/Afx.h"
#include "tests/support/HeadlessFixture.h"

namespace {

// Subclasses a real report-mode list view and logs the notifications that its message map
// receives. Header notifications arrive because the list is the header's parent; row deletions go
// to the list's own parent and are reflected back. Tests cause them through wrapper calls or
// simulated mouse drags, then compare the log with the state of the control. m_beginTrackResult
// lets a test choose the answer to a begin-track, and the fixture clears the log after setup so
// that only the test's own events remain.
class CWatchedList : public CListCtrl {
public:
    std::vector<std::string> m_log;
    // Nonzero refuses the drag of a header divider, zero allows it.
    LRESULT m_beginTrackResult = 0;

protected:
    afx_msg void OnBeginTrack(NMHDR* pNMHDR, LRESULT* pResult)
    {
        m_log.push_back("begin " + std::to_string(reinterpret_cast<NMHEADER*>(pNMHDR)->iItem));
        *pResult = m_beginTrackResult;
    }
    afx_msg void OnItemChanging(NMHDR* pNMHDR, LRESULT* pResult)
    {
        const auto* header = reinterpret_cast<NMHEADER*>(pNMHDR);
        // Item changes without a width are left out of the log. pitem is tested first because it
        // can be null, and cxy means something only when the mask has HDI_WIDTH.
        if (header->pitem != nullptr && (header->pitem->mask & HDI_WIDTH))
            m_log.push_back("changing " + std::to_string(header->iItem) + " to " + std::to_string(header->pitem->cxy));
        *pResult = 0;
    }
    // Reflected from the parent: the row is still there while the list tells of its deletion.
    afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
    {
        // Both the text and the count are read during the notification, so the log line proves
        // that the row could still be queried at that moment.
        const int row = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iItem;
        const CString text = GetItemText(row, 0);
        // Narrows each UTF-16 unit to one char, which keeps the text only for ASCII such as the
        // row names used here.
        m_log.push_back("delete " + std::to_string(row) + " of " + std::to_string(GetItemCount()) + " " +
                        std::string(text.GetString(), text.GetString() + text.GetLength()));
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};

// The header is the list's child with id 0, which is the id in the HDN entries. The deletion entry
// has no id, since a reflected notification is about the list itself.
BEGIN_MESSAGE_MAP(CWatchedList, CListCtrl)
    ON_NOTIFY_REFLECT(LVN_DELETEITEM, &CWatchedList::OnDeleteItem)
    ON_NOTIFY(HDN_BEGINTRACKA, 0, &CWatchedList::OnBeginTrack)
    ON_NOTIFY(HDN_BEGINTRACKW, 0, &CWatchedList::OnBeginTrack)
    ON_NOTIFY(HDN_ITEMCHANGINGA, 0, &CWatchedList::OnItemChanging)
    ON_NOTIFY(HDN_ITEMCHANGINGW, 0, &CWatchedList::OnItemChanging)
END_MESSAGE_MAP()

class RealList : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        // The list view class must be registered before CreateWindowExW can find it by name.
        INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
        InitCommonControlsEx(&icc);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300,
                                      nullptr, nullptr));
        HWND list =
            CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, 10, 10, 302, 200,
                            m_parent.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(1001)), nullptr, nullptr);
        ASSERT_TRUE(m_list.SubclassWindow(list));
        m_list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        for (int i = 0; i < 3; ++i) {
            CString heading;
            heading.Format(u"Column %d", i);
            ASSERT_EQ(m_list.InsertColumn(i, heading, LVCFMT_LEFT, 100), i);
        }
        pump();
        // Drops anything logged while the columns were being inserted and the window was first
        // painted.
        m_list.m_log.clear();
    }

    // The windows end before the fixture forgets them, so the controls free what they hold.
    void TearDown() override
    {
        m_parent.DestroyWindow();
        HeadlessTest::TearDown();
    }

    CWnd m_parent;
    CWatchedList m_list;
};

TEST_F(RealList, RowsTextAndCheckBoxesRoundTrip)
{
    for (int j = 0; j < 3; ++j) {
        CString text;
        text.Format(u"item(%d)", j);
        // Returns the index of the new row. Rows are added at the end, so it has to equal j.
        EXPECT_EQ(m_list.InsertItem(LVIF_TEXT, j, text, 0, 0, 0, 0), j);
        text.Format(u"sub-item(%d, %d)", j, 1);
        EXPECT_TRUE(m_list.SetItemText(j, 1, text));
    }
    EXPECT_EQ(m_list.GetItemCount(), 3);
    EXPECT_EQ(m_list.GetItemText(2, 0), u"item(2)");
    EXPECT_EQ(m_list.GetItemText(1, 1), u"sub-item(1, 1)");
    EXPECT_EQ(m_list.GetExtendedStyle() & LVS_EX_CHECKBOXES, static_cast<DWORD>(LVS_EX_CHECKBOXES));
    EXPECT_FALSE(m_list.GetCheck(1));
    m_list.SetCheck(1, TRUE);
    EXPECT_TRUE(m_list.GetCheck(1));
    EXPECT_TRUE(m_list.DeleteItem(0));
    // Deleting row 0 moves the others up, so the former row 1 is now row 0.
    EXPECT_EQ(m_list.GetItemText(0, 0), u"item(1)");
}

TEST_F(RealList, TheHeaderCountsTheColumnsAndAttachesAsChildZero)
{
    CHeaderCtrl* header = m_list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetItemCount(), 3);
    CRect item;
    ASSERT_TRUE(header->GetItemRect(1, &item));
    // Column 1 starts where column 0 ends, and every column was inserted 100 wide.
    EXPECT_EQ(item.left, 100);
    EXPECT_EQ(item.Width(), 100);

    CHeaderCtrl attached;
    // Looks up the header by its child id 0 and attaches this object to it. From then on
    // GetHeaderCtrl must return this same object, not another wrapper for the same window.
    ASSERT_TRUE(attached.SubclassDlgItem(0, &m_list));
    EXPECT_EQ(m_list.GetHeaderCtrl(), &attached);
}

TEST_F(RealList, AWidthRequestReachesTheListsNotifyEntriesBeforeItReturns)
{
    // The log is checked with no pump in between, so the notification must have been handled
    // inside the call.
    EXPECT_TRUE(m_list.SetColumnWidth(0, 120));
    EXPECT_EQ(m_list.m_log, std::vector<std::string>{"changing 0 to 120"});
    EXPECT_EQ(m_list.GetColumnWidth(0), 120);
}

TEST_F(RealList, ARefusedBeginTrackStopsARealDividerDrag)
{
    CHeaderCtrl* header = m_list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    CRect item;
    ASSERT_TRUE(header->GetItemRect(0, &item));
    const int y = item.Height() / 2;

    m_list.m_beginTrackResult = 1;
    // The press lands just inside the right edge of column 0, at x = 99, and the release at x =
    // 119. That is 20 pixels to the right, so an accepted drag would widen the column from 100 to
    // 120.
    drag(header->m_hWnd, item.right - 1, y, item.right + 19, y, 4);
    ASSERT_FALSE(m_list.m_log.empty());
    EXPECT_EQ(m_list.m_log.front(), "begin 0");
    EXPECT_EQ(m_list.m_log.size(), 1u) << "no width change follows a refused begin-track";
    EXPECT_EQ(m_list.GetColumnWidth(0), 100);

    // Puts a second between two presses at the same spot, more than the usual double-click time,
    // so that the next press begins a drag of its own.
    host().advanceTime(1000);
    m_list.m_log.clear();
    m_list.m_beginTrackResult = 0;
    drag(header->m_hWnd, item.right - 1, y, item.right + 19, y, 4);
    EXPECT_EQ(m_list.m_log.front(), "begin 0");
    // A drag may report several widths on the way, so only the first and last log lines are
    // compared.
    EXPECT_EQ(m_list.m_log.back(), "changing 0 to 120");
    EXPECT_EQ(m_list.GetColumnWidth(0), 120);
}

TEST_F(RealList, DeletionsReachTheListsReflectedEntryWhileTheRowsExist)
{
    for (int j = 0; j < 3; ++j) {
        CString text;
        text.Format(u"row%d", j);
        m_list.InsertItem(j, text);
    }
    EXPECT_TRUE(m_list.DeleteItem(1));
    EXPECT_EQ(m_list.m_log, std::vector<std::string>{"delete 1 of 3 row1"});
    m_list.m_log.clear();
    EXPECT_TRUE(m_list.DeleteAllItems());
    // After row1 is gone, row0 and row2 sit at 0 and 1. The count stays 2 in both lines and row2
    // is still reported at index 1, so both rows are announced before either is removed.
    EXPECT_EQ(m_list.m_log, (std::vector<std::string>{"delete 0 of 2 row0", "delete 1 of 2 row2"}));
    EXPECT_EQ(m_list.GetItemCount(), 0);
}

}  // namespace
