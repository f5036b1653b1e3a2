// CMenu over the window manager's menus: the requests, attachment and temporary objects, and the
// system menu of a framework window, appended to and driven by the keyboard.
#include <gtest/gtest.h>

#include <vector>

#include "platform/afx/Afx.h"
#include "tests/support/HeadlessFixture.h"

namespace {

// System menu ids keep their low four bits clear, since the system uses those bits of
// WM_SYSCOMMAND itself, and stay below the predefined SC_ commands at 0xF000.
constexpr UINT kAbout = 0x0010;

class CSystemMenuWnd : public CWnd {
public:
    std::vector<UINT> m_commands;

protected:
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam)
    {
        // Only the test's own item is recorded. The others must go on to the base class, because
        // opening the menu by keyboard is itself a system command (SC_KEYMENU).
        if (nID == kAbout)
            m_commands.push_back(nID);
        else
            CWnd::OnSysCommand(nID, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSystemMenuWnd, CWnd)
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

using Menus = HeadlessTest;

TEST_F(Menus, ACMenuForwardsTheRequestsAndDestroysItsMenuWithItself)
{
    HMENU handle = nullptr;
    {
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        EXPECT_FALSE(menu.CreateMenu());  // it holds one already
        // Kept outside the inner scope so that the handle can still be tested after the CMenu is
        // gone.
        handle = menu;
        CMenu sub;
        sub.CreatePopupMenu();
        sub.AppendMenu(MF_STRING, 7, u"&Inner");
        EXPECT_TRUE(menu.AppendMenu(MF_STRING, 1, u"&One"));
        EXPECT_TRUE(menu.AppendMenu(MF_STRING, 3, u"&Three"));
        // With MF_BYCOMMAND the 3 is an item id and not a position: the new item goes before
        // "&Three", so id 2 ends up at position 1.
        EXPECT_TRUE(menu.InsertMenu(3, MF_BYCOMMAND | MF_STRING, 2, u"&Two"));
        // Detach passes the popup to the parent menu, which destroys it along with itself. If sub
        // kept it, both objects would destroy the same menu.
        EXPECT_TRUE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), u"&More"));
        EXPECT_EQ(menu.GetMenuItemCount(), 4);
        EXPECT_EQ(menu.GetMenuItemID(1), 2u);
        CString text;
        // The length counts the ampersand: "&Two" has 4 characters.
        EXPECT_EQ(menu.GetMenuString(2, text, MF_BYCOMMAND), 4);
        EXPECT_EQ(text, CString(u"&Two"));
        // EnableMenuItem and CheckMenuItem return the state before the change; the new state is
        // read back with GetMenuState below.
        EXPECT_EQ(menu.EnableMenuItem(2, MF_BYCOMMAND | MF_GRAYED), static_cast<UINT>(MF_ENABLED));
        EXPECT_EQ(menu.CheckMenuItem(3, MF_BYCOMMAND | MF_CHECKED), static_cast<UINT>(MF_UNCHECKED));
        EXPECT_EQ(menu.GetMenuState(2, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
        EXPECT_EQ(menu.GetMenuState(3, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));

        CMenu* pSub = menu.GetSubMenu(3);
        ASSERT_NE(pSub, nullptr);
        EXPECT_EQ(pSub->GetMenuItemID(0), 7u);
        EXPECT_EQ(menu.GetSubMenu(3), pSub);  // the same temporary object while it lasts
        EXPECT_EQ(menu.GetSubMenu(0), nullptr);
        EXPECT_EQ(CMenu::FromHandle(handle), &menu);  // the attached object itself

        // Position 0 is "&One"; after that "&Two" is deleted by its id, which takes the count from
        // 4 to 2.
        EXPECT_TRUE(menu.RemoveMenu(0, MF_BYPOSITION));
        EXPECT_TRUE(menu.DeleteMenu(2, MF_BYCOMMAND));
        EXPECT_EQ(menu.GetMenuItemCount(), 2);
    }
    EXPECT_FALSE(IsMenu(handle));
    // Frees the temporary objects that GetSubMenu made. Pointers such as pSub must not be used
    // after this.
    CMenu::DeleteTempMap();
}

TEST_F(Menus, AttachRefusesWhatItCannotHoldAndDetachHandsTheMenuBack)
{
    HMENU stale = CreatePopupMenu();
    DestroyMenu(stale);
    HMENU live = CreatePopupMenu();
    CMenu first;
    EXPECT_FALSE(first.Attach(nullptr));
    EXPECT_FALSE(first.Attach(stale));
    ASSERT_TRUE(first.Attach(live));
    CMenu second;
    EXPECT_FALSE(second.Attach(live));  // it has an object already
    HMENU other = CreatePopupMenu();
    EXPECT_FALSE(first.Attach(other));  // this object holds one already
    // Also shows that the refused Attach of other left the object holding live.
    EXPECT_EQ(first.Detach(), live);
    EXPECT_EQ(CMenu::FromHandlePermanent(live), nullptr);
    EXPECT_TRUE(IsMenu(live));  // detached, not destroyed
    EXPECT_EQ(CMenu::FromHandle(stale), nullptr);
    EXPECT_EQ(CMenu::FromHandle(nullptr), nullptr);
    EXPECT_FALSE(first.DestroyMenu());  // nothing held
    // Neither handle belongs to a CMenu at this point, so the test has to destroy both itself.
    DestroyMenu(live);
    DestroyMenu(other);
}

TEST_F(Menus, TheSystemMenuOfAFrameworkWindowTakesAnItemAndSendsItsCommand)
{
    CSystemMenuWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), u"Menus", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 50,
                             50, 300, 200, nullptr, nullptr));
    CWnd plain;
    ASSERT_TRUE(
        plain.CreateEx(0, AfxRegisterWndClass(0), u"Plain", WS_POPUP | WS_CAPTION, 0, 0, 100, 100, nullptr, nullptr));
    EXPECT_EQ(plain.GetSystemMenu(FALSE), nullptr);

    CMenu* pSysMenu = wnd.GetSystemMenu(FALSE);
    ASSERT_NE(pSysMenu, nullptr);
    EXPECT_EQ(pSysMenu->GetSafeHmenu(), ::GetSystemMenu(wnd, FALSE));
    pSysMenu->AppendMenu(MF_SEPARATOR);
    pSysMenu->AppendMenu(MF_STRING, kAbout, u"&About Pelliton...");
    // A window that cannot be sized, minimised or maximised: Move, a separator and Close, then ours.
    EXPECT_EQ(::GetMenuItemCount(::GetSystemMenu(wnd, FALSE)), 5);

    wnd.SetFocus();
    host().keyDown(VK_MENU);
    host().keyDown(VK_SPACE);
    host().keyUp(VK_SPACE);
    host().keyUp(VK_MENU);
    host().keyDown(VK_UP);  // from the first item that can be chosen, round to the last
    host().keyDown(VK_RETURN);
    pump();
    EXPECT_EQ(wnd.m_commands, std::vector<UINT>{kAbout});

    EXPECT_EQ(wnd.GetSystemMenu(TRUE), nullptr);
    EXPECT_EQ(wnd.GetSystemMenu(FALSE)->GetMenuItemCount(), 3);
    CMenu::DeleteTempMap();
}

}  // namespace
