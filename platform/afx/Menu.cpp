// CMenu: attaching menu handles, permanent and temporary objects, and the menu requests.
#include "platform/afx/Menu.h"

#include "platform/afx/ModuleState.h"
#include "platform/afx/Wnd.h"

// Ties CMenu objects to menu handles through the module state's map and forwards the menu requests
// to the system. A handle comes in through Attach, directly or from the two creating methods, and
// leaves through Detach, which DestroyMenu also uses. Handles without an attached object get a
// temporary wrapper from FromHandle. Whoever holds a handle at destruction destroys the menu, so
// the map clears a wrapper's handle before deleting it.
IMPLEMENT_DYNAMIC(CMenu, CObject)

namespace {

CMenuHandleMap& menuMap() { return AfxGetModuleState()->m_menuMap; }

}  // namespace

CMenu::~CMenu() { DestroyMenu(); }

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    // Checked before the map, so a destroyed menu gives null even while an object is still
    // registered for it; FromHandlePermanent makes no such check.
    if (hMenu == nullptr || !::IsMenu(hMenu))
        return nullptr;
    if (CMenu* pMenu = menuMap().lookupPermanent(hMenu))
        return pMenu;
    return menuMap().temporary(hMenu);
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu) { return hMenu ? menuMap().lookupPermanent(hMenu) : nullptr; }

void CMenu::DeleteTempMap() { menuMap().deleteTemporaries(); }

BOOL CMenu::Attach(HMENU hNewMenu)
{
    // One object per handle and one handle per object: a second owner would destroy the same menu
    // twice.
    if (hNewMenu == nullptr || m_hMenu != nullptr || !::IsMenu(hNewMenu) || FromHandlePermanent(hNewMenu) != nullptr)
        return FALSE;
    m_hMenu = hNewMenu;
    menuMap().setPermanent(hNewMenu, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    // The map compares the object as well as the handle, so this does nothing for a wrapper, which
    // has no permanent entry.
    if (hMenu != nullptr)
        menuMap().removePermanent(hMenu, this);
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::CreateMenu()
{
    if (m_hMenu != nullptr)
        return FALSE;
    // If the system makes no menu, Attach receives null and returns FALSE, and the object stays
    // empty.
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    if (m_hMenu != nullptr)
        return FALSE;
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    // Detach runs first, so the map entry and m_hMenu are gone before the handle becomes invalid.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::InsertMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }

int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }

UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
{
    return ::GetMenuStringW(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // With no buffer the system returns the text length without the terminating null, so a first
    // call can size the string.
    const int length = ::GetMenuStringW(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (length <= 0) {
        rString.Empty();
        return 0;
    }
    // The count includes the null: for a 4-character text the buffer is asked for 4 and the call
    // is given 5.
    const int copied = ::GetMenuStringW(m_hMenu, nIDItem, rString.GetBuffer(length), length + 1, nFlags);
    rString.ReleaseBuffer(copied > 0 ? copied : 0);
    return copied;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    return static_cast<UINT>(::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck));
}

// An item that opens no submenu gives a null handle, and so a null result. The pointer may be a
// temporary wrapper, so don't keep or delete it.
CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->GetSafeHwnd() : nullptr, lpRect);
}
