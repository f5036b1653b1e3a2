// CHandleMap: permanent and temporary window objects and the kept procedures, by handle.
#include "platform/afx/HandleMap.h"

#include "platform/afx/Wnd.h"

// Keeps three tables by window handle: attached objects it only points to, wrappers it owns, and
// window procedures. The lookups give null for an unknown handle, while temporary() fills a gap on
// demand. Wrappers are dropped through release() here, in pruneTemporaries and in
// deleteTemporaries, so a pointer from temporary() is good only until one of these runs.
CHandleMap::~CHandleMap() { deleteTemporaries(); }

CWnd* CHandleMap::lookupPermanent(HWND hWnd) const
{
    const auto it = m_permanent.find(hWnd);
    return it == m_permanent.end() ? nullptr : it->second;
}

void CHandleMap::setPermanent(HWND hWnd, CWnd* pWnd) { m_permanent[hWnd] = pWnd; }

void CHandleMap::removePermanent(HWND hWnd, const CWnd* pWnd)
{
    // If setPermanent has since put another object under this handle, the pointer comparison
    // leaves that newer entry alone.
    const auto it = m_permanent.find(hWnd);
    if (it != m_permanent.end() && it->second == pWnd)
        m_permanent.erase(it);
}

CWnd* CHandleMap::temporary(HWND hWnd, const CRuntimeClass* pClass,
                            const std::function<std::unique_ptr<CWnd>()>& create)
{
    // The class is part of the key, so one window can have wrappers of two classes at once.
    auto& slot = m_temporary[{hWnd, pClass}];
    if (!slot) {
        slot = create();
        slot->m_hWnd = hWnd;
    }
    return slot.get();
}

void CHandleMap::release(std::unique_ptr<CWnd>& pWnd)
{
    // A wrapper never owned its window: let go of it before deleting, so nothing is destroyed.
    if (pWnd)
        pWnd->m_hWnd = nullptr;
    pWnd.reset();
}

void CHandleMap::pruneTemporaries()
{
    for (auto it = m_temporary.begin(); it != m_temporary.end();) {
        if (::IsWindow(it->first.first)) {
            ++it;
            continue;
        }
        release(it->second);
        it = m_temporary.erase(it);
    }
}

void CHandleMap::deleteTemporaries()
{
    for (auto& entry : m_temporary)
        release(entry.second);
    m_temporary.clear();
}

void CHandleMap::setSuperProc(HWND hWnd, WNDPROC pfnSuper) { m_superProcs[hWnd] = pfnSuper; }

WNDPROC CHandleMap::superProc(HWND hWnd) const
{
    const auto it = m_superProcs.find(hWnd);
    return it == m_superProcs.end() ? nullptr : it->second;
}

void CHandleMap::removeSuperProc(HWND hWnd) { m_superProcs.erase(hWnd); }
