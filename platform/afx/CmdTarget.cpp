// CCmdTarget: the root message map, the map search and command routing.
#include "platform/afx/CmdTarget.h"

// Commands and notifications reach their handlers through a chain of static maps, the most-derived
// class first and this root map last. OnCmdMsg unpacks the code, lets FindMessageEntry pick the
// first match, and then either reports the entry or calls it.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The null handler ends the entry list and the null base getter ends the chain; the search
    // loops rely on both.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, &entries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const
{
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->pfn != nullptr; ++pEntry) {
            // An entry covers an inclusive id range, so a single-id entry needs both bounds equal.
            if (pEntry->nMessage == nMessage && pEntry->nCode == nCode && pEntry->nID <= nID && nID <= pEntry->nLastID)
                return pEntry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT nMessage = HIWORD(nCode);
    UINT code = LOWORD(nCode);
    if (nMessage == 0)
        nMessage = WM_COMMAND;
    const bool isNotify = nMessage == WM_NOTIFY || nMessage == WM_REFLECT_BASE + WM_NOTIFY;
    if (isNotify) {
        // The 16-bit packing cannot hold a notification code; the record has the exact one.
        auto* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
        if (pNotify == nullptr || pNotify->pNMHDR == nullptr || pNotify->pResult == nullptr)
            return FALSE;
        // For example, code -101 is 0xFFFFFF9B here, but its low word alone would be 0xFF9B and
        // match no entry.
        code = pNotify->pNMHDR->code;
    }
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(nMessage, code, nID);
    if (pEntry == nullptr)
        return FALSE;
    if (pHandlerInfo != nullptr) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = pEntry;
        return TRUE;
    }
    // A command has no result slot, so the handler gets this local to write to.
    LRESULT ignored = 0;
    AFX_MSGCALL call{nMessage, 0,
                     0,        isNotify ? static_cast<AFX_NOTIFY*>(pExtra)->pResult : &ignored,
                     nID,      isNotify ? pExtra : nullptr};
    return pEntry->pfn(this, call);
}
