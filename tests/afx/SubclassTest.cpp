// Subclassing: the object's handlers run before the original procedure, Default() passes the
// current message on unchanged (also under nesting), attachment rules and detachment at the end.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/afx/Afx.h"
#include "platform/user/MessageSpy.h"
#include "tests/afx/OriginalWindow.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using afxtest::callOrder;
using afxtest::createOriginalWindow;
using afxtest::originalArrivals;

// Checks how CWnd attaches to windows, using a window class whose own procedure logs what reaches
// it. SetUp creates one such window, and most tests attach a CRecorderWnd to it, send messages and
// compare two shared logs: callOrder(), where handlers and procedures add a name as they run, and
// originalArrivals(), which lists what the original procedure received. Both logs outlive a single
// test, so they are emptied before each one and again wherever a test wants only its later
// messages. Other tests cover temporary wrappers, child controls found by id, and windows that
// CreateEx makes itself.
constexpr UINT WM_TEST_PLAIN = WM_USER + 10;
constexpr UINT WM_TEST_NESTING = WM_USER + 11;
constexpr UINT WM_TEST_THROW = WM_USER + 12;

// Keeps what its handlers and the attachment hook saw in public members, so a test can compare
// them after the call. Messages other than the three in its map have no handler here.
class CRecorderWnd : public CWnd {
public:
    LRESULT m_defaultResult = 0;
    WNDPROC m_procSeenByPreSubclass = nullptr;
    CWnd* m_objectSeenByPreSubclass = nullptr;

protected:
    // Takes its readings during the hook because they cannot be taken later: once SubclassWindow
    // returns, the window's procedure is already the framework's.
    void PreSubclassWindow() override
    {
        m_procSeenByPreSubclass = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC));
        m_objectSeenByPreSubclass = CWnd::FromHandlePermanent(m_hWnd);
        CWnd::PreSubclassWindow();
    }

    afx_msg LRESULT OnPlain(WPARAM, LPARAM)
    {
        // Logged before Default(), so the order "object", "original" in callOrder() shows which
        // side ran first.
        callOrder().push_back("object");
        // The two results part here: the original procedure's answer is stored in the member,
        // while the sender receives the 1 returned below.
        m_defaultResult = Default();
        return 1;
    }

    // Sends a message of its own to the same window, then passes its own one on.
    afx_msg LRESULT OnNesting(WPARAM, LPARAM)
    {
        // The values 1 and 2 differ from the outer message's 7 and 8, so the log shows which
        // message the following Default() passed on.
        SendMessage(WM_TEST_PLAIN, 1, 2);
        return Default();
    }

    // Never returns a value, so whatever the sender gets must come from the framework's handling
    // of the exception.
    afx_msg LRESULT OnThrow(WPARAM, LPARAM) { throw std::runtime_error("handler failure"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecorderWnd, CWnd)
    ON_MESSAGE(WM_TEST_PLAIN, &CRecorderWnd::OnPlain)
    ON_MESSAGE(WM_TEST_NESTING, &CRecorderWnd::OnNesting)
    ON_MESSAGE(WM_TEST_THROW, &CRecorderWnd::OnThrow)
END_MESSAGE_MAP()

class Subclassing : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        // The logs are shared by all tests, so entries from an earlier one would upset the counts
        // below.
        originalArrivals().clear();
        callOrder().clear();
        m_hwnd = createOriginalWindow();
        ASSERT_NE(m_hwnd, nullptr);
    }

    // Picks one message out of the log, in order of arrival. The result is a copy and is empty
    // when the message never arrived, so callers assert the size before they index it.
    std::vector<afxtest::Arrival> arrivalsOf(UINT message) const
    {
        std::vector<afxtest::Arrival> found;
        for (const auto& a : originalArrivals())
            if (a.message == message)
                found.push_back(a);
        return found;
    }

    HWND m_hwnd = nullptr;
};

TEST_F(Subclassing, TheObjectsHandlerRunsBeforeTheOriginalAndDefaultPassesTheSameMessage)
{
    CRecorderWnd wnd;
    // A failed attachment ends the test here, since the checks that follow would only be testing
    // the bare window.
    ASSERT_TRUE(wnd.SubclassWindow(m_hwnd));
    EXPECT_EQ(SendMessageW(m_hwnd, WM_TEST_PLAIN, 5, 6), 1) << "the handler's result is the window's answer";
    EXPECT_EQ(callOrder(), (std::vector<std::string>{"object", "original"}));
    // Exactly one arrival also proves that Default() did not pass the message on twice.
    ASSERT_EQ(arrivalsOf(WM_TEST_PLAIN).size(), 1u);
    EXPECT_EQ(arrivalsOf(WM_TEST_PLAIN)[0].hwnd, m_hwnd);
    EXPECT_EQ(arrivalsOf(WM_TEST_PLAIN)[0].wParam, 5u);
    EXPECT_EQ(arrivalsOf(WM_TEST_PLAIN)[0].lParam, 6);
    EXPECT_EQ(wnd.m_defaultResult, afxtest::kOriginalResult);
}

TEST_F(Subclassing, DefaultAfterANestedMessagePassesTheOuterMessage)
{
    CRecorderWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(m_hwnd));
    // The outer message (7, 8) enters OnNesting, which sends WM_TEST_PLAIN (1, 2). OnPlain passes
    // that to the original first; only then does OnNesting's own Default() run, and it must again
    // pass 7 and 8.
    EXPECT_EQ(SendMessageW(m_hwnd, WM_TEST_NESTING, 7, 8), afxtest::kOriginalResult);
    const auto& arrivals = originalArrivals();
    // This counts the whole log, not one message, so creating and attaching the window must leave
    // no entries in it.
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[0].message, WM_TEST_PLAIN);
    EXPECT_EQ(arrivals[0].wParam, 1u);
    EXPECT_EQ(arrivals[1].message, WM_TEST_NESTING) << "the nested message must not replace the outer one";
    EXPECT_EQ(arrivals[1].wParam, 7u);
    EXPECT_EQ(arrivals[1].lParam, 8);
}

TEST_F(Subclassing, MessagesWithoutAnEntryGoStraightToTheOriginal)
{
    CRecorderWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(m_hwnd));
    // This number has no entry in CRecorderWnd's map, so the original's result comes back to the
    // sender and no "object" is logged.
    EXPECT_EQ(SendMessageW(m_hwnd, WM_USER + 50, 3, 4), afxtest::kOriginalResult);
    EXPECT_EQ(callOrder(), std::vector<std::string>{"original"});
}

TEST_F(Subclassing, PreSubclassWindowRunsBoundButBeforeTheProcedureIsReplaced)
{
    CRecorderWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(m_hwnd));
    EXPECT_EQ(wnd.m_objectSeenByPreSubclass, &wnd);
    // The hook saw the original procedure, while the same query after the call gives the
    // framework's. The replacement therefore happens between the hook and the return of
    // SubclassWindow.
    EXPECT_EQ(wnd.m_procSeenByPreSubclass, afxtest::originalProc());
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_hwnd, GWLP_WNDPROC)), AfxGetAfxWndProc());
}

TEST_F(Subclassing, AttachmentIsRefusedForBadHandlesAndTakenWindows)
{
    // Destroyed at once but its handle value is kept, to give a handle that was valid and no
    // longer is.
    HWND stale = createOriginalWindow();
    ASSERT_TRUE(DestroyWindow(stale));
    CRecorderWnd owner;
    ASSERT_TRUE(owner.SubclassWindow(m_hwnd));
    HWND other = createOriginalWindow();

    // Each row breaks one rule only: the first four pair a free object with an unusable target,
    // the last pairs a free window with an object that already has one.
    struct Case {
        const char* name;
        CWnd* object;
        HWND target;
    };
    CRecorderWnd fresh;
    const Case cases[] = {
        {"null handle", &fresh, nullptr},
        {"destroyed window", &fresh, stale},
        {"forged handle", &fresh, reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x7fff1234))},
        {"window already attached", &fresh, m_hwnd},
        {"object already attached", &owner, other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This is null for fresh and m_hwnd for owner. A refused call must leave either value as
        // it was.
        const HWND before = c.object->m_hWnd;
        EXPECT_FALSE(c.object->SubclassWindow(c.target));
        EXPECT_EQ(c.object->m_hWnd, before);
    }
    // After all refusals the first owner still holds its window, and the free window was not bound
    // by the failed attempt.
    EXPECT_EQ(CWnd::FromHandlePermanent(m_hwnd), &owner);
    EXPECT_EQ(CWnd::FromHandlePermanent(other), nullptr);
    EXPECT_EQ(fresh.m_procSeenByPreSubclass, nullptr) << "a refused attachment runs no PreSubclassWindow";
}

TEST_F(Subclassing, ADestroyedWindowLeavesNoAssociation)
{
    CRecorderWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(m_hwnd));
    // m_hwnd keeps the old handle value after this, which lets the next checks ask for a window
    // that is gone.
    ASSERT_TRUE(DestroyWindow(m_hwnd));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(m_hwnd), nullptr);
    EXPECT_EQ(arrivalsOf(WM_NCDESTROY).size(), 1u) << "the original still sees the window's end";
    // Destruction must clear m_hWnd in the object, because an object that still holds a handle is
    // refused.
    HWND next = createOriginalWindow();
    EXPECT_TRUE(wnd.SubclassWindow(next)) << "the object can take another window";
}

TEST_F(Subclassing, AnObjectDestroyedWhileAttachedDestroysItsWindow)
{
    // Held by pointer so that the test can end the object's life while the window is still
    // attached.
    auto wnd = std::make_unique<CRecorderWnd>();
    ASSERT_TRUE(wnd->SubclassWindow(m_hwnd));
    // The destructor destroys the attached window, and the original procedure must still receive
    // its WM_DESTROY.
    wnd.reset();
    EXPECT_FALSE(IsWindow(m_hwnd));
    EXPECT_EQ(arrivalsOf(WM_DESTROY).size(), 1u);
    EXPECT_EQ(CWnd::FromHandlePermanent(m_hwnd), nullptr);
}

TEST_F(Subclassing, UnsubclassAndDetachGiveTheWindowBackItsProcedure)
{
    CRecorderWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(m_hwnd));
    EXPECT_EQ(wnd.UnsubclassWindow(), m_hwnd);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_hwnd, GWLP_WNDPROC)), afxtest::originalProc());
    // Attaching a second time works only if UnsubclassWindow released both the object and the
    // window.
    ASSERT_TRUE(wnd.SubclassWindow(m_hwnd));
    EXPECT_EQ(wnd.Detach(), m_hwnd);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_hwnd, GWLP_WNDPROC)), afxtest::originalProc());
    // Drops earlier entries so that the next check sees only the message sent after Detach().
    callOrder().clear();
    SendMessageW(m_hwnd, WM_TEST_PLAIN, 0, 0);
    EXPECT_EQ(callOrder(), std::vector<std::string>{"original"});
    EXPECT_TRUE(IsWindow(m_hwnd)) << "a detached window outlives its former object";
}

TEST_F(Subclassing, TheFrameworkAddsNoMessagesOfItsOwn)
{
    CRecorderWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(m_hwnd));
    // Created after the attachment, so that only the send below is recorded. Had Default() sent
    // the message again, there would be a second record.
    platform::user::MessageSpy spy;
    SendMessageW(m_hwnd, WM_TEST_PLAIN, 1, 2);
    ASSERT_EQ(spy.records().size(), 1u) << "Default() calls the original procedure directly";
    EXPECT_EQ(spy.records()[0].message, WM_TEST_PLAIN);
    EXPECT_EQ(spy.records()[0].depth, 0);
}

// A procedure installed over the framework's, which forwards to whatever it replaced.
WNDPROC g_replacedByOuter = nullptr;
// Logs only WM_TEST_PLAIN but forwards everything. The replaced procedure sits in a global because
// a window procedure has no parameter for state of its own.
LRESULT outerSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TEST_PLAIN)
        callOrder().push_back("outer");
    return CallWindowProcW(g_replacedByOuter, hwnd, message, wParam, lParam);
}

TEST_F(Subclassing, ALaterSubclassStillReachesTheOriginalAfterTheObjectLetsGo)
{
    CRecorderWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(m_hwnd));
    // SetWindowLongPtrW returns the procedure it replaces, here the framework's, and
    // outerSubclassProc needs that value before the next message arrives.
    g_replacedByOuter = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&outerSubclassProc)));
    ASSERT_EQ(g_replacedByOuter, AfxGetAfxWndProc());
    // Putting the original back here would cut the outer procedure out of the chain. The
    // framework's procedure therefore stays underneath and must reach the original with no object
    // attached.
    EXPECT_EQ(wnd.Detach(), m_hwnd);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_hwnd, GWLP_WNDPROC)), &outerSubclassProc)
        << "a procedure on top of the framework's stays in place";
    callOrder().clear();
    EXPECT_EQ(SendMessageW(m_hwnd, WM_TEST_PLAIN, 0, 0), afxtest::kOriginalResult);
    EXPECT_EQ(callOrder(), (std::vector<std::string>{"outer", "original"}));
    DestroyWindow(m_hwnd);
}

TEST_F(Subclassing, AThrowingHandlerDoesNotEscapeTheWindowProcedure)
{
    CRecorderWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(m_hwnd));
    // The sender gets 0 in place of the handler's result. The second send runs OnPlain as usual,
    // so the exception left dispatching intact.
    EXPECT_EQ(SendMessageW(m_hwnd, WM_TEST_THROW, 0, 0), 0);
    EXPECT_EQ(SendMessageW(m_hwnd, WM_TEST_PLAIN, 0, 0), 1) << "the window keeps working";
}

TEST_F(Subclassing, SubclassDlgItemAndDataExchangeFindTheChildById)
{
    HWND child = createOriginalWindow(m_hwnd, 1001);
    CWnd parent;
    ASSERT_TRUE(parent.Attach(m_hwnd));
    CRecorderWnd missing;
    // Both refusals leave the object free: one for an id the parent does not have, one for a
    // missing parent.
    EXPECT_FALSE(missing.SubclassDlgItem(1002, &parent));
    EXPECT_FALSE(missing.SubclassDlgItem(1001, nullptr));

    CRecorderWnd control;
    // FALSE means the exchange runs from the object to the controls, the direction used when a
    // dialog is set up.
    CDataExchange dx(&parent, FALSE);
    DDX_Control(&dx, 1001, control);
    EXPECT_EQ(control.m_hWnd, child);
    DDX_Control(&dx, 1001, control);  // a second exchange keeps the attachment
    EXPECT_EQ(CWnd::FromHandlePermanent(child), &control);
    EXPECT_EQ(control.GetDlgCtrlID(), 1001);
    EXPECT_EQ(control.GetParent(), &parent);
    // Releases the window before the local object ends, since a CWnd that is destroyed while
    // attached destroys its window.
    parent.Detach();
}

TEST_F(Subclassing, FromHandleWrapsUnknownWindowsTemporarily)
{
    // The framework owns this wrapper, and the pointer is good only until DeleteTempMap() below.
    CWnd* temporary = CWnd::FromHandle(m_hwnd);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hWnd, m_hwnd);
    EXPECT_EQ(CWnd::FromHandle(m_hwnd), temporary) << "one wrapper per window";
    EXPECT_EQ(CWnd::FromHandlePermanent(m_hwnd), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    CWnd::DeleteTempMap();
    EXPECT_TRUE(IsWindow(m_hwnd)) << "deleting a wrapper leaves its window alone";

    CRecorderWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(m_hwnd));
    // With an object attached, FromHandle returns that object and not a temporary wrapper.
    EXPECT_EQ(CWnd::FromHandle(m_hwnd), &wnd);
    DestroyWindow(m_hwnd);
    EXPECT_EQ(CWnd::FromHandle(m_hwnd), nullptr) << "a stale handle has no object";
}

// Counts creations and keeps the last size reported, to show that a window made by CreateEx
// already sends its first messages to the object.
class CCreatedWnd : public CWnd {
public:
    int m_creates = 0;
    CSize m_sizeSeen;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        ++m_creates;
        // Finding the object here proves that the handle was bound before WM_CREATE, not after
        // CreateEx returned.
        EXPECT_EQ(CWnd::FromHandlePermanent(m_hWnd), this);
        EXPECT_EQ(lpCreateStruct->cx, 120);
        return CWnd::OnCreate(lpCreateStruct);
    }
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        // Each WM_SIZE overwrites the last, so after MoveWindow the member holds the newest client
        // size.
        m_sizeSeen = CSize(cx, cy);
        CWnd::OnSize(nType, cx, cy);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCreatedWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

TEST_F(Subclassing, CreateExOfAFrameworkClassAttachesBeforeWmCreate)
{
    CCreatedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), u"Framework", WS_OVERLAPPED | WS_VISIBLE, 10, 10, 120, 80,
                             nullptr, nullptr));
    EXPECT_EQ(wnd.m_creates, 1);
    // The first window is still attached, so this call must fail rather than replace it.
    EXPECT_FALSE(wnd.CreateEx(0, AfxRegisterWndClass(0), u"Again", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr))
        << "an object has one window";
    // 150 by 90 is the outer size while WM_SIZE carries the client size, so the check below
    // compares with GetClientRect and not with these numbers.
    wnd.MoveWindow(10, 10, 150, 90);
    CRect client;
    wnd.GetClientRect(&client);
    EXPECT_EQ(wnd.m_sizeSeen, client.Size());
}

TEST_F(Subclassing, CreateExOfAnotherClassTakesTheWindowOverAfterCreation)
{
    CRecorderWnd wnd;
    CWnd parent;
    ASSERT_TRUE(parent.Attach(m_hwnd));
    // This class has a procedure of its own, so the framework subclasses the finished window, and
    // the hook still sees the original procedure.
    ASSERT_TRUE(wnd.Create(u"AfxTestOriginal", u"", WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 77));
    EXPECT_EQ(wnd.GetDlgCtrlID(), 77);
    EXPECT_EQ(wnd.m_procSeenByPreSubclass, afxtest::originalProc());
    // Removes whatever creation logged, leaving only the order for the message sent next.
    callOrder().clear();
    SendMessageW(wnd.m_hWnd, WM_TEST_PLAIN, 0, 0);
    EXPECT_EQ(callOrder(), (std::vector<std::string>{"object", "original"}));
    parent.Detach();
}

}  // namespace
