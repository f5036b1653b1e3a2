// The README's example of using the column-fill control, built and run by the tests.
#include "tests/control/ReadmeExample.h"

// --- README example begins
#include "control/SpanfillCtrl.h"

BOOL CFilesPane::Create(CWnd* pParent, UINT nID)
{
    // Any list view in report view will do: created here, or taken from a dialog template.
    HWND hList =
        ::CreateWindowExW(0, WC_LISTVIEWW, _T(""), WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, 0, 0, 302, 202,
                          pParent->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), NULL, NULL);
    // Or m_list.SubclassDlgItem(nID, pParent), or DDX_Control(pDX, nID, m_list) in DoDataExchange.
    if (!m_list.SubclassWindow(hList))
        return FALSE;

    m_list.InsertColumn(0, _T("Name"), LVCFMT_LEFT, 150);
    m_list.InsertColumn(1, _T("Size"), LVCFMT_LEFT, 80);
    m_list.InsertItem(0, _T("notes.txt"));
    m_list.SetItemText(0, 1, _T("2 KB"));
    // Fill once; from now on the control keeps the last column filling by itself.
    m_list.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
    return TRUE;
}
// --- README example ends
