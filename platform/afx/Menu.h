// CMenu: the framework object of a menu handle.
#pragma once

#include "platform/afx/Object.h"
#include "platform/afx/String.h"

class CWnd;

// Holds a menu handle and forwards the menu requests to it. An object that created or attached a
// menu destroys it with itself; the temporary objects of FromHandle only borrow theirs.
class CMenu : public CObject {
    DECLARE_DYNAMIC(CMenu)

public:
    HMENU m_hMenu = nullptr;

    CMenu() = default;
    ~CMenu() override;

    HMENU GetSafeHmenu() const noexcept { return m_hMenu; }
    operator HMENU() const noexcept { return m_hMenu; }

    // ---- Attachment -------------------------------------------------------------------------
    // The object attached to hMenu, or a temporary wrapper (owned by the framework, valid until the
    // menu is destroyed or the next idle time); null for a null or stale handle.
    static CMenu* FromHandle(HMENU hMenu);
    static CMenu* FromHandlePermanent(HMENU hMenu);
    // Deletes the temporary wrappers (the application does so at idle time).
    static void DeleteTempMap();
    // FALSE for a null or stale handle, when this object already holds one, or when hNewMenu already
    // has an object.
    BOOL Attach(HMENU hNewMenu);
    HMENU Detach();

    // ---- Creation ---------------------------------------------------------------------------
    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();

    // ---- Items ------------------------------------------------------------------------------
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    int GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;
    int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    CMenu* GetSubMenu(int nPos) const;

    // ---- Popup ------------------------------------------------------------------------------
    // With TPM_RETURNCMD, the chosen command (0 for none); otherwise TRUE once the menu has run.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);
};
