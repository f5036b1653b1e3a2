// CCmdTarget: the base of every class that has a message map.
#pragma once

#include "platform/afx/MessageMap.h"
#include "platform/afx/Object.h"

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget() = default;

    // Routes a command (nCode: the command code in the low word, WM_COMMAND or 0 in the high word)
    // or a notification (high word WM_NOTIFY or a reflected form; pExtra an AFX_NOTIFY whose record
    // carries the exact code) to the first matching entry of this object's maps. TRUE when handled.
    // With pHandlerInfo the handler is only looked up, not called.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The first entry for (message, code, id), searching each map in declaration order,
    // the most-derived map first; null when none matches.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};
