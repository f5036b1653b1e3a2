// DDX_Control: subclassing a dialog control into its member object once.
#include "platform/afx/DataExchange.h"

#include "platform/afx/Wnd.h"

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (pDX == nullptr || rControl.m_hWnd != nullptr)
        return;
    rControl.SubclassDlgItem(static_cast<UINT>(nIDC), pDX->m_pDlgWnd);
}
