// CMenuHandleMap: permanent and temporary menu objects by handle.
#include "platform/afx/MenuHandleMap.h"

#include "platform/afx/Menu.h"

// Maps menu handles to attached objects, which it only points to, and to wrappers, which it owns.
// Wrappers are made on demand and deleted through release(), either when temporary() finds their
// menu gone or all together in deleteTemporaries.
CMenuHandleMap::~CMenuHandleMap() { deleteTemporaries(); }

CMenu* CMenuHandleMap::lookupPermanent(HMENU hMenu) const
{
    const auto it = m_permanent.find(hMenu);
    return it == m_permanent.end() ? nullptr : it->second;
}

void CMenuHandleMap::setPermanent(HMENU hMenu, CMenu* pMenu) { m_permanent[hMenu] = pMenu; }

void CMenuHandleMap::removePermanent(HMENU hMenu, const CMenu* pMenu)
{
    const auto it = m_permanent.find(hMenu);
    if (it != m_permanent.end() && it->second == pMenu)
        m_permanent.erase(it);
}

void CMenuHandleMap::release(std::unique_ptr<CMenu>& pMenu)
{
    // A wrapper never owned its menu: let go of it before deleting, so nothing is destroyed.
    if (pMenu)
        pMenu->m_hMenu = nullptr;
    pMenu.reset();
}

CMenu* CMenuHandleMap::temporary(HMENU hMenu)
{
    // Sweeping before the lookup keeps dead wrappers from piling up, but it also means that any
    // call can delete wrappers of other, destroyed menus.
    for (auto it = m_temporary.begin(); it != m_temporary.end();) {
        if (::IsMenu(it->first)) {
            ++it;
            continue;
        }
        release(it->second);
        // erase returns the next entry, so the loop goes on without touching the removed one.
        it = m_temporary.erase(it);
    }
    auto& slot = m_temporary[hMenu];
    if (!slot) {
        slot = std::make_unique<CMenu>();
        slot->m_hMenu = hMenu;
    }
    return slot.get();
}

void CMenuHandleMap::deleteTemporaries()
{
    for (auto& entry : m_temporary)
        release(entry.second);
    m_temporary.clear();
}
