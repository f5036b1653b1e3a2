// The list view destroyed by its parent from inside a notification the list is still sending.
#include <gtest/gtest.h>

#include "tests/comctl/ListViewFixture.h"

using namespace listview_test;

namespace {

class ListViewDestroyed : public ListViewTest {
protected:
    void SetUp() override {
        ListViewTest::SetUp();
        ASSERT_NE(createList(), nullptr);
        addColumns({100, 100, 100});
        addRows(10);
        pump();
    }

    // The parent destroys the list at the first notification with this code.
    void destroyListAt(UINT code) {
        m_answer = [this, code](const NMHDR& header) -> LRESULT {
            if (header.code == code && IsWindow(m_list)) DestroyWindow(m_list);
            return 0;
        };
    }
};

// The list's state was freed at WM_NCDESTROY while LVM_DELETEITEM, which had sent the
// notification, went on to erase the row from it.
TEST_F(ListViewDestroyed, StateFreedWhileDeleteItemStillRan) {
    destroyListAt(LVN_DELETEITEM);
    EXPECT_EQ(send(LVM_DELETEITEM, 3), FALSE) << "the row was not deleted: the list went first";
    EXPECT_FALSE(IsWindow(m_list));
    EXPECT_EQ(send(LVM_GETITEMCOUNT), 0);
}

// LVM_DELETEALLITEMS went on notifying the rows of a list that was gone.
TEST_F(ListViewDestroyed, DeleteAllStopsNotifyingOnceTheListIsGone) {
    int seen = 0;
    m_answer = [&](const NMHDR& header) -> LRESULT {
        if (header.code == LVN_DELETEITEM && ++seen == 2) DestroyWindow(m_list);
        return 0;
    };
    send(LVM_DELETEALLITEMS);
    EXPECT_EQ(seen, 2);
    EXPECT_FALSE(IsWindow(m_list));
}

}  // namespace
