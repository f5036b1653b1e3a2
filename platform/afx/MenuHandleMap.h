// CMenuHandleMap: which CMenu object stands for which menu handle, permanent and temporary.
#pragma once

#include <map>
#include <memory>
#include <unordered_map>

#include "platform/win32/Win32.h"

class CMenu;

// Permanent entries are the objects attached to their menus; temporary entries are wrappers made for
// menus that nobody attached (the system menu, a submenu), owned here until their menu is gone or
// the map is cleaned at idle time.
class CMenuHandleMap {
public:
    CMenuHandleMap() = default;
    CMenuHandleMap(const CMenuHandleMap&) = delete;
    CMenuHandleMap& operator=(const CMenuHandleMap&) = delete;
    ~CMenuHandleMap();

    CMenu* lookupPermanent(HMENU hMenu) const;
    void setPermanent(HMENU hMenu, CMenu* pMenu);
    // Removes the entry only when it still names pMenu.
    void removePermanent(HMENU hMenu, const CMenu* pMenu);

    // The temporary wrapper for hMenu, made when missing; wrappers of destroyed menus go first.
    CMenu* temporary(HMENU hMenu);
    void deleteTemporaries();

private:
    static void release(std::unique_ptr<CMenu>& pMenu);

    std::unordered_map<HMENU, CMenu*> m_permanent;
    std::map<HMENU, std::unique_ptr<CMenu>> m_temporary;
};
