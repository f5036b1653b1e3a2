// Message maps: entries searched in declaration order, the most-derived map first, chained to the
// base map; handlers receive the unpacked parameters and their results reach the sender.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/Afx.h"
#include "tests/support/HeadlessFixture.h"

namespace {

// Each number is used for one dispatch rule, so a test that sends it sees only the entries meant
// for that rule.
constexpr UINT WM_TEST_TWICE = WM_USER + 1;
constexpr UINT WM_TEST_OVERRIDDEN = WM_USER + 2;
constexpr UINT WM_TEST_BASE_ONLY = WM_USER + 3;
constexpr UINT ID_TEST_COMMAND = 4000;
constexpr UINT ID_TEST_BASE_COMMAND = 4011;
constexpr UINT ID_TEST_OVERLOADED = 4012;
constexpr UINT IDC_TEST_BUTTON = 4013;

class CBaseTestWnd : public CWnd {
public:
    // Handlers append here in the order they run. The tests compare the whole vector, so an extra
    // call fails as well as a missing one.
    std::vector<std::string> m_log;

    // Named by the derived class's map; public, as a base class's handler must be to be named there.
    afx_msg void OnBaseCommand() { m_log.push_back("base command"); }
    afx_msg void OnBaseClicked() { m_log.push_back("base clicked"); }
    afx_msg LRESULT OnBaseMessage(WPARAM wParam, LPARAM)
    {
        m_log.push_back("base message " + std::to_string(wParam));
        return 41;
    }

protected:
    // The results 11 and 12 differ so that the sender can tell which of the two entries for
    // WM_TEST_TWICE answered.
    afx_msg LRESULT OnTwiceFirst(WPARAM, LPARAM)
    {
        m_log.push_back("first");
        return 11;
    }
    // Its entry stands second for the same message, so the search stops at OnTwiceFirst and this
    // handler should not run.
    afx_msg LRESULT OnTwiceSecond(WPARAM, LPARAM)
    {
        m_log.push_back("second");
        return 12;
    }
    afx_msg LRESULT OnOverriddenBase(WPARAM, LPARAM)
    {
        m_log.push_back("base overridden");
        return 21;
    }
    afx_msg LRESULT OnBaseOnly(WPARAM wParam, LPARAM lParam)
    {
        m_log.push_back("base only " + std::to_string(wParam) + "," + std::to_string(lParam));
        return 31;
    }
    // Logs the type and client size, then passes the message on so that the base class still does
    // its own work.
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        m_log.push_back("size " + std::to_string(nType) + " " + std::to_string(cx) + "x" + std::to_string(cy));
        CWnd::OnSize(nType, cx, cy);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTestWnd, CWnd)
    ON_MESSAGE(WM_TEST_TWICE, &CBaseTestWnd::OnTwiceFirst)
    ON_MESSAGE(WM_TEST_TWICE, &CBaseTestWnd::OnTwiceSecond)
    ON_MESSAGE(WM_TEST_OVERRIDDEN, &CBaseTestWnd::OnOverriddenBase)
    ON_MESSAGE(WM_TEST_BASE_ONLY, &CBaseTestWnd::OnBaseOnly)
    ON_WM_SIZE()
END_MESSAGE_MAP()

class CDerivedTestWnd : public CBaseTestWnd {
public:
    CPoint m_hitPoint;
    CWnd* m_cursorWindow = nullptr;
    UINT m_cursorHit = 0;
    UINT m_cursorMessage = 0;
    // Holds the arguments of the last OnKeyDown in their order: key code, repeat count, flags.
    UINT m_key[3] = {};
    UINT m_sysCommand = 0;
    int m_commands = 0;
    // Not a loaded cursor: the value is only handed back by OnQueryDragIcon and compared, so it
    // must not be drawn or destroyed.
    HCURSOR m_dragIcon = reinterpret_cast<HCURSOR>(static_cast<UINT_PTR>(0x5150));

protected:
    afx_msg LRESULT OnOverriddenDerived(WPARAM, LPARAM)
    {
        m_log.push_back("derived overridden");
        return 22;
    }
    // Answers every hit test with the caption, whatever the point, so the sender can recognise the
    // handler's result.
    afx_msg LRESULT OnNcHitTest(CPoint point)
    {
        m_hitPoint = point;
        return HTCAPTION;
    }
    // pWnd is made from the window handle in wParam, while the hit code and the mouse message are
    // the low and high words of lParam.
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
    {
        m_cursorWindow = pWnd;
        m_cursorHit = nHitTest;
        m_cursorMessage = message;
        return TRUE;
    }
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        m_key[0] = nChar;
        m_key[1] = nRepCnt;
        m_key[2] = nFlags;
    }
    // Does not call the base class, so system commands sent to this window are recorded and have
    // no further effect.
    afx_msg void OnSysCommand(UINT nID, LPARAM) { m_sysCommand = nID; }
    afx_msg HCURSOR OnQueryDragIcon() { return m_dragIcon; }
    afx_msg void OnTestCommand() { ++m_commands; }
    // Two overloads: the entry's cast picks the one of its signature.
    afx_msg void OnOverloaded() { m_log.push_back("overload ()"); }
    // Exists only to make the name ambiguous. ON_COMMAND expects a handler without parameters, so
    // this one must not be picked.
    void OnOverloaded(int) { m_log.push_back("overload (int)"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedTestWnd, CBaseTestWnd)
    ON_MESSAGE(WM_TEST_OVERRIDDEN, &CDerivedTestWnd::OnOverriddenDerived)
    ON_WM_NCHITTEST()
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
    ON_WM_SYSCOMMAND()
    ON_WM_QUERYDRAGICON()
    ON_COMMAND(ID_TEST_COMMAND, &CDerivedTestWnd::OnTestCommand)
    ON_COMMAND(ID_TEST_BASE_COMMAND, &CBaseTestWnd::OnBaseCommand)
    ON_BN_CLICKED(IDC_TEST_BUTTON, &CBaseTestWnd::OnBaseClicked)
    ON_MESSAGE(WM_TEST_BASE_ONLY + 10, &CBaseTestWnd::OnBaseMessage)
    ON_COMMAND(ID_TEST_OVERLOADED, &CDerivedTestWnd::OnOverloaded)
END_MESSAGE_MAP()

class MessageMaps : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        // An ASSERT, because the tests would otherwise go on to send messages to a window that
        // does not exist.
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), u"Maps", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200,
                                   nullptr, nullptr));
        // Creating a visible window already sends WM_SIZE, which OnSize logs. Without this the
        // exact comparisons of the log would fail.
        m_wnd.m_log.clear();
    }

    CDerivedTestWnd m_wnd;
};

TEST_F(MessageMaps, TheFirstEntryInDeclarationOrderWins)
{
    EXPECT_EQ(m_wnd.SendMessage(WM_TEST_TWICE), 11);
    // One entry proves that the search ended at the first match; a second call would have added
    // "second".
    EXPECT_EQ(m_wnd.m_log, std::vector<std::string>{"first"});
}

TEST_F(MessageMaps, ADerivedEntryOverridesTheBaseEntryForTheSameMessage)
{
    // Both maps have an entry for this message. The result 22 comes from the derived handler, and
    // the log shows that the base handler was not called as well.
    EXPECT_EQ(m_wnd.SendMessage(WM_TEST_OVERRIDDEN), 22);
    EXPECT_EQ(m_wnd.m_log, std::vector<std::string>{"derived overridden"});
}

TEST_F(MessageMaps, MessagesTheDerivedMapLacksReachTheBaseMap)
{
    // The derived map has no entry for this number, so the search goes on to the base map. Both
    // parameters must arrive unchanged, including the negative lParam.
    EXPECT_EQ(m_wnd.SendMessage(WM_TEST_BASE_ONLY, 3, -4), 31);
    EXPECT_EQ(m_wnd.m_log, std::vector<std::string>{"base only 3,-4"});
}

TEST_F(MessageMaps, UnhandledMessagesGetTheDefaultProcedure)
{
    // Setting and reading the title works through WM_SETTEXT and WM_GETTEXT, which neither test
    // class handles, so the default procedure has to store the text.
    m_wnd.SetWindowText(u"Title");
    CString text;
    m_wnd.GetWindowText(text);
    EXPECT_EQ(text, u"Title");
    // No map knows this number, and the default procedure answers 0 to messages it does not know.
    EXPECT_EQ(m_wnd.SendMessage(WM_USER + 77), 0);
}

TEST_F(MessageMaps, SizeHandlerReceivesTheNewClientSizeOfARealMove)
{
    m_wnd.MoveWindow(0, 0, 260, 140);
    CRect client;
    m_wnd.GetClientRect(&client);
    ASSERT_FALSE(m_wnd.m_log.empty());
    // The handler gets the client size, which can be smaller than the 260 x 140 given for the
    // whole window, so the expected text is built from GetClientRect. Only the last entry counts,
    // and type 0 is SIZE_RESTORED.
    EXPECT_EQ(m_wnd.m_log.back(), "size 0 " + std::to_string(client.Width()) + "x" + std::to_string(client.Height()));
}

TEST_F(MessageMaps, HandlersReceiveUnpackedParametersAndAnswerTheSender)
{
    // The low word carries -5 as 0xFFFB. Read without its sign it would become 65531, as can
    // happen on a monitor left of the primary one.
    EXPECT_EQ(m_wnd.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(-5, 700)), HTCAPTION);
    EXPECT_EQ(m_wnd.m_hitPoint, CPoint(-5, 700)) << "screen coordinates are signed";

    EXPECT_EQ(
        m_wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_wnd.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
        TRUE);
    // The handle must lead back to the attached C++ object itself and not to a temporary wrapper.
    EXPECT_EQ(m_wnd.m_cursorWindow, &m_wnd);
    EXPECT_EQ(m_wnd.m_cursorHit, static_cast<UINT>(HTCLIENT));
    EXPECT_EQ(m_wnd.m_cursorMessage, static_cast<UINT>(WM_MOUSEMOVE));

    m_wnd.SendMessage(WM_KEYDOWN, VK_ADD, MAKELPARAM(3, 0x4E));
    EXPECT_EQ(m_wnd.m_key[0], static_cast<UINT>(VK_ADD));
    EXPECT_EQ(m_wnd.m_key[1], 3u) << "the repeat count is the low word";
    EXPECT_EQ(m_wnd.m_key[2], 0x4Eu) << "the flags are the high word";

    // The low four bits are set on purpose: the handler gets 0x0013 whole, not masked down to
    // 0x0010.
    m_wnd.SendMessage(WM_SYSCOMMAND, 0x0013, 0);
    EXPECT_EQ(m_wnd.m_sysCommand, 0x0013u);

    EXPECT_EQ(m_wnd.SendMessage(WM_QUERYDRAGICON), reinterpret_cast<LRESULT>(m_wnd.m_dragIcon));
}

TEST_F(MessageMaps, CommandsAreDispatchedByIdOnly)
{
    // WM_COMMAND answers 1 when some map handled the command and 0 when none did. With lParam 0
    // the high word only tells a menu (0) from an accelerator (1), and both must reach the same
    // entry.
    EXPECT_EQ(m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_COMMAND, 0), 0), 1);
    EXPECT_EQ(m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_COMMAND, 1), 0), 1) << "an accelerator";
    EXPECT_EQ(m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_COMMAND + 1, 0), 0), 0);
    // Two of the three commands carried the known id, so the unknown one did not run the handler.
    EXPECT_EQ(m_wnd.m_commands, 2);
}

TEST_F(MessageMaps, ADerivedMapCallsTheBaseClassHandlersItNames)
{
    EXPECT_EQ(m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_BASE_COMMAND, 0), 0), 1);
    // A control's notification carries the control's window; any window the map's owner knows will do.
    const LPARAM control = reinterpret_cast<LPARAM>(m_wnd.m_hWnd);
    // A non-zero lParam marks this as a control notification, so the high word now counts as the
    // notification code and must match the entry's BN_CLICKED.
    EXPECT_EQ(m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TEST_BUTTON, BN_CLICKED), control), 1);
    EXPECT_EQ(m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TEST_BUTTON, BN_CLICKED + 1), control), 0) << "another code";
    EXPECT_EQ(m_wnd.SendMessage(WM_TEST_BASE_ONLY + 10, 7, 0), 41);
    // The order shows that each message ran its own handler once, and that the notification with
    // the other code logged nothing.
    EXPECT_EQ(m_wnd.m_log, (std::vector<std::string>{"base command", "base clicked", "base message 7"}));
}

TEST_F(MessageMaps, AnEntryNamingAnOverloadedHandlerCallsTheOverloadOfItsSignature)
{
    // The result alone would not tell the overloads apart; the log line below does.
    EXPECT_EQ(m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_OVERLOADED, 0), 0), 1);
    EXPECT_EQ(m_wnd.m_log, std::vector<std::string>{"overload ()"});
}

TEST_F(MessageMaps, RealKeyInputReachesTheKeyHandler)
{
    // Keyboard input goes to the window with the focus, so without this the key would not reach
    // m_wnd.
    m_wnd.SetFocus();
    key(VK_ADD);
    EXPECT_EQ(m_wnd.m_key[0], static_cast<UINT>(VK_ADD));
    // One press arrives with a repeat count of 1. Here the count comes from the input path and not
    // from a hand-packed lParam.
    EXPECT_EQ(m_wnd.m_key[1], 1u);
}

}  // namespace
