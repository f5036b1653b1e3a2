// Notifications: ON_NOTIFY by code and child id, the stored result as the sender's answer,
// reflection to the sending child first, chaining to the base map, and default processing for what
// nobody handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/Afx.h"
#include "tests/afx/OriginalWindow.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using afxtest::originalArrivals;

// Sends WM_NOTIFY records straight to a subclassed parent window and checks who answers them. Each
// handler adds a line to a log, and those that take the notification store a distinct number as
// the result, so the value SendMessageW returns names the handler that ran, or is kOriginalResult
// when the message went on to the original procedure. The fixtures build a parent and one child
// from the recording window class, then empty the shared arrival list so that it holds only what
// the test itself sends. The parent's log also takes the child's lines, which shows the order in
// which the two were asked.
constexpr int kChildId = 5;

class CNotifyParent : public CWnd {
public:
    std::vector<std::string> m_log;

protected:
    // Serves both the ANSI and the Unicode code. NMHDR::code is unsigned, so the cast to int is
    // what makes HDN_ITEMCHANGINGA log as -300 and not as 4294966996.
    afx_msg void OnItemChanging(NMHDR* pNMHDR, LRESULT* pResult)
    {
        m_log.push_back("changing " + std::to_string(static_cast<int>(pNMHDR->code)));
        *pResult = 7;
    }
    afx_msg void OnDeleteItem(NMHDR*, LRESULT* pResult)
    {
        m_log.push_back("parent delete");
        *pResult = 8;
    }
    afx_msg void OnClick(NMHDR*, LRESULT* pResult)
    {
        m_log.push_back("parent click");
        *pResult = 9;
    }
    afx_msg void OnKillFocusNotify(NMHDR*, LRESULT* pResult)
    {
        m_log.push_back("parent kill focus");
        *pResult = 10;
    }
    // An EX handler's return value decides the routing: FALSE means not handled, so the search
    // goes on and the message ends in default processing. The log line is then the only trace that
    // this handler ran, and the result stays unwritten.
    afx_msg BOOL OnSetFocusEx(UINT id, NMHDR*, LRESULT*)
    {
        m_log.push_back("parent set focus ex " + std::to_string(id));
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

// An entry matches only when both code and child id agree, so the A and W forms of one
// notification need an entry each, even with a shared handler.
BEGIN_MESSAGE_MAP(CNotifyParent, CWnd)
    ON_NOTIFY(HDN_ITEMCHANGINGA, kChildId, &CNotifyParent::OnItemChanging)
    ON_NOTIFY(HDN_ITEMCHANGINGW, kChildId, &CNotifyParent::OnItemChanging)
    ON_NOTIFY(LVN_DELETEITEM, kChildId, &CNotifyParent::OnDeleteItem)
    ON_NOTIFY(NM_CLICK, kChildId, &CNotifyParent::OnClick)
    ON_NOTIFY(NM_KILLFOCUS, kChildId, &CNotifyParent::OnKillFocusNotify)
    ON_NOTIFY_EX(NM_SETFOCUS, kChildId, &CNotifyParent::OnSetFocusEx)
END_MESSAGE_MAP()

class CNotifyChild : public CWnd {
public:
    // Borrowed pointer to the parent's log. The handlers use it without a check, so it must be set
    // before any notification can be reflected here.
    std::vector<std::string>* m_pLog = nullptr;

protected:
    // Stores 3 where the parent's handler for the same code stores 8, so the answer tells which of
    // the two took it.
    afx_msg void OnReflectedDelete(NMHDR* pNMHDR, LRESULT* pResult)
    {
        m_pLog->push_back("child delete " + std::to_string(pNMHDR->idFrom));
        *pResult = 3;
    }
    afx_msg BOOL OnReflectedKillFocus(NMHDR*, LRESULT*)
    {
        m_pLog->push_back("child kill focus");
        return FALSE;  // the parent may have it too
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotifyChild, CWnd)
    ON_NOTIFY_REFLECT(LVN_DELETEITEM, &CNotifyChild::OnReflectedDelete)
    ON_NOTIFY_REFLECT_EX(NM_KILLFOCUS, &CNotifyChild::OnReflectedKillFocus)
END_MESSAGE_MAP()

// The parent window's original procedure records what reaches it, so a consumed notification
// can be told from one passed on to default processing.
class Notifications : public HeadlessTest {
protected:
    // The parent must be subclassed first, because the child is created under m_parent.m_hWnd. The
    // last clear drops whatever reached the original procedure while the windows were being made.
    void SetUp() override
    {
        HeadlessTest::SetUp();
        originalArrivals().clear();
        ASSERT_TRUE(m_parent.SubclassWindow(afxtest::createOriginalWindow()));
        m_childHwnd = afxtest::createOriginalWindow(m_parent.m_hWnd, kChildId);
        ASSERT_NE(m_childHwnd, nullptr);
        originalArrivals().clear();
    }

    // Sends one notification and returns its answer. A null `from` stands for the fixture's child.
    // The record can live on the stack because SendMessageW returns only after the message has
    // been handled.
    LRESULT notify(UINT code, UINT_PTR idFrom = kChildId, HWND from = nullptr)
    {
        NMHDR record{from ? from : m_childHwnd, idFrom, code};
        return SendMessageW(m_parent.m_hWnd, WM_NOTIFY, idFrom, reinterpret_cast<LPARAM>(&record));
    }

    // Parent and child share one recording procedure and one arrival list, so the window handle
    // has to be compared as well as the message.
    bool defaultProcessingSawNotify() const
    {
        for (const auto& a : originalArrivals())
            if (a.hwnd == m_parent.m_hWnd && a.message == WM_NOTIFY)
                return true;
        return false;
    }

    CNotifyParent m_parent;
    // Only a raw handle: no CWnd is attached to the child in this fixture, so no reflected handler
    // can take part until a derived fixture subclasses it.
    HWND m_childHwnd = nullptr;
};

TEST_F(Notifications, AnsiAndUnicodeCodesReachTheOneHandlerAndItsResultIsTheAnswer)
{
    EXPECT_EQ(notify(HDN_ITEMCHANGINGA), 7);
    EXPECT_EQ(notify(HDN_ITEMCHANGINGW), 7);
    EXPECT_EQ(m_parent.m_log, (std::vector<std::string>{"changing -300", "changing -320"}));
    EXPECT_FALSE(defaultProcessingSawNotify()) << "a matching entry consumes the notification";
}

TEST_F(Notifications, AnotherChildIdOrCodeGetsDefaultProcessing)
{
    // Right code, wrong id (6); the next line has the right id with a code that the map doesn't
    // name. Both must miss, which gives two arrivals at the original procedure.
    EXPECT_EQ(notify(HDN_ITEMCHANGINGW, kChildId + 1), afxtest::kOriginalResult);
    EXPECT_EQ(notify(HDN_ITEMCHANGEDW), afxtest::kOriginalResult);
    EXPECT_TRUE(m_parent.m_log.empty());
    EXPECT_EQ(originalArrivals().size(), 2u);
}

TEST_F(Notifications, ANullRecordIsPassedOnUnread)
{
    // With lParam 0 there is no NMHDR to take a code from, so no entry can match and the original
    // procedure must give the answer.
    EXPECT_EQ(SendMessageW(m_parent.m_hWnd, WM_NOTIFY, kChildId, 0), afxtest::kOriginalResult);
    EXPECT_TRUE(m_parent.m_log.empty());
}

TEST_F(Notifications, ARecordFromAStaleWindowIsStillDispatchedById)
{
    // The destroyed window's handle is still a non-null value, so notify() puts it in the record
    // instead of the child's. The id sent is kChildId, not this window's 6, and that id alone
    // leads to OnClick and its 9.
    HWND gone = afxtest::createOriginalWindow(m_parent.m_hWnd, 6);
    DestroyWindow(gone);
    EXPECT_EQ(notify(NM_CLICK, kChildId, gone), 9);
}

class Reflection : public Notifications {
protected:
    void SetUp() override
    {
        // The base fixture creates m_childHwnd, so it runs first. The log pointer is set before
        // subclassing, because from then on the child's handlers can be called.
        Notifications::SetUp();
        m_child.m_pLog = &m_parent.m_log;
        ASSERT_TRUE(m_child.SubclassWindow(m_childHwnd));
        originalArrivals().clear();
    }

    // As a member of the derived fixture it is destroyed before m_parent, so its log pointer
    // doesn't outlive the log.
    CNotifyChild m_child;
};

TEST_F(Reflection, TheChildHandlesItsOwnNotificationAndTheParentDoesNotSeeIt)
{
    // Both maps have an entry for this code. An answer of 3 and a single log line show that the
    // child's entry ended the search; the parent's would have answered 8.
    EXPECT_EQ(notify(LVN_DELETEITEM), 3) << "the child's stored result is the answer";
    EXPECT_EQ(m_parent.m_log, std::vector<std::string>{"child delete 5"});
    EXPECT_FALSE(defaultProcessingSawNotify());
}

TEST_F(Reflection, TheParentSeesWhatTheChildDoesNotHandle)
{
    // The child has no entry for NM_CLICK, so the parent answers. For NM_KILLFOCUS the child's
    // handler runs first and returns FALSE, then the parent's runs and its 10 becomes the answer,
    // hence two log lines for one message.
    EXPECT_EQ(notify(NM_CLICK), 9);
    EXPECT_EQ(notify(NM_KILLFOCUS), 10) << "a reflected handler that declines leaves it to the parent";
    EXPECT_EQ(m_parent.m_log, (std::vector<std::string>{"parent click", "child kill focus", "parent kill focus"}));
}

TEST_F(Reflection, NeitherHandlingMeansDefaultProcessing)
{
    // The child has no entry for this code and the parent's handler returns FALSE, so the answer
    // is the original procedure's although a handler did run and log.
    EXPECT_EQ(notify(NM_SETFOCUS), afxtest::kOriginalResult) << "an EX handler that declines passes it on";
    EXPECT_EQ(m_parent.m_log, std::vector<std::string>{"parent set focus ex 5"});
    EXPECT_TRUE(defaultProcessingSawNotify());
}

}  // namespace

namespace {

// A derived window whose map names only NM_CLICK: its own entry wins for that code, and every other
// notification is looked up in the base class's map.
class CNotifyDerived : public CNotifyParent {
protected:
    // Stores 19 where the base class's handler for the same code and id stores 9, so the answer
    // shows which map was used.
    afx_msg void OnDerivedClick(NMHDR*, LRESULT* pResult)
    {
        m_log.push_back("derived click");
        *pResult = 19;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotifyDerived, CNotifyParent)
    ON_NOTIFY(NM_CLICK, kChildId, &CNotifyDerived::OnDerivedClick)
END_MESSAGE_MAP()

class DerivedNotifications : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        ASSERT_TRUE(m_parent.SubclassWindow(afxtest::createOriginalWindow()));
        m_childHwnd = afxtest::createOriginalWindow(m_parent.m_hWnd, kChildId);
        ASSERT_NE(m_childHwnd, nullptr);
        originalArrivals().clear();
    }

    // Same as the notify() of the other fixture, except that the sender is fixed to the child.
    LRESULT notify(UINT code, UINT_PTR idFrom = kChildId)
    {
        NMHDR record{m_childHwnd, idFrom, code};
        return SendMessageW(m_parent.m_hWnd, WM_NOTIFY, idFrom, reinterpret_cast<LPARAM>(&record));
    }

    // The derived class is subclassed onto the parent window, so the search starts in its map and
    // moves to CNotifyParent's when nothing matches.
    CNotifyDerived m_parent;
    HWND m_childHwnd = nullptr;
};

TEST_F(DerivedNotifications, TheDerivedEntryWinsAndTheRestChainToTheBaseMap)
{
    EXPECT_EQ(notify(NM_CLICK), 19);
    EXPECT_EQ(notify(HDN_ITEMCHANGINGA), 7);
    EXPECT_EQ(notify(HDN_ITEMCHANGINGW), 7);
    EXPECT_EQ(notify(LVN_DELETEITEM), 8);
    EXPECT_EQ(m_parent.m_log,
              (std::vector<std::string>{"derived click", "changing -300", "changing -320", "parent delete"}));
    EXPECT_TRUE(originalArrivals().empty()) << "every one of them was consumed";

    // Id 6 matches neither the derived NM_CLICK entry nor the base one, so chaining ends in
    // default processing. The list was empty before these two sends, which is why exactly two
    // arrivals are expected.
    EXPECT_EQ(notify(NM_CLICK, kChildId + 1), afxtest::kOriginalResult) << "the id still counts in the base map";
    EXPECT_EQ(notify(HDN_ITEMCHANGEDW), afxtest::kOriginalResult);
    EXPECT_EQ(originalArrivals().size(), 2u);
}

}  // namespace
