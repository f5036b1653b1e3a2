// CSampleWnd: the provisional main window, a plain list and a column-fill list side by side.
#pragma once

#include "control/SpanfillCtrl.h"
#include "platform/afx/Afx.h"

// Stands in for the demo dialog until it exists: same lists, same contents, same layout rule.
class CSampleWnd : public CWnd {
public:
    CSampleWnd();
    virtual ~CSampleWnd();

    // Creates the visible top-level window titled "Pelliton" with both lists filled.
    BOOL CreateSample();

protected:
    CListCtrl m_listPlain;
    CSpanfillCtrl m_listFill;

    static void PopulateList(CListCtrl& list);
    void Layout(int cx, int cy);

    afx_msg void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};
