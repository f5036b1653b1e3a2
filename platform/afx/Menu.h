// CMenu: the framework object of a menu handle.
#pragma once

#include "platform/afx/Object.h"

// A thin holder of a menu handle. The window manager has no menus yet, so the operations that
// would change a menu report failure (FALSE, -1) and change nothing.
class CMenu : public CObject {
    DECLARE_DYNAMIC(CMenu)

public:
    HMENU m_hMenu = nullptr;

    CMenu() = default;

    HMENU GetSafeHmenu() const noexcept { return m_hMenu; }
    operator HMENU() const noexcept { return m_hMenu; }
    // FALSE for a null handle or when this object already holds one.
    BOOL Attach(HMENU hNewMenu);
    HMENU Detach();

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    int GetMenuItemCount() const;
};
