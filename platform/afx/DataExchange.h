// CDataExchange and DDX_Control: binding a dialog's controls to their framework objects.
#pragma once

#include "platform/win32/Win32.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    BOOL m_bSaveAndValidate;  // TRUE: from the controls to the members
    CWnd* m_pDlgWnd;  // the dialog whose controls are exchanged
};

// Attaches rControl to the dialog's control nIDC by subclassing, unless it has a window already.
// A missing control leaves rControl without a window.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
