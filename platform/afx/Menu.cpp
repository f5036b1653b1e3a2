// CMenu: holding a menu handle; the menu operations wait for the window manager's menus.
#include "platform/afx/Menu.h"

IMPLEMENT_DYNAMIC(CMenu, CObject)

BOOL CMenu::Attach(HMENU hNewMenu)
{
    if (hNewMenu == nullptr || m_hMenu != nullptr)
        return FALSE;
    m_hMenu = hNewMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::AppendMenu(UINT, UINT_PTR, LPCTSTR) { return FALSE; }

int CMenu::GetMenuItemCount() const { return -1; }
