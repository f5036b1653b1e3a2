// CFilesDlg: DDX_Control binds the template's list view to the CSpanfillCtrl; the captions come from
// the string table and the icon from the resources.
#include "FilesDlg.h"

#include "resource.h"

BEGIN_MESSAGE_MAP(CFilesDlg, CDialogEx)
END_MESSAGE_MAP()

CFilesDlg::CFilesDlg() : CDialogEx(IDD_FILES_DIALOG) { m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME); }

void CFilesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    // Attaches the control (and the list's header) to the list view the template made.
    DDX_Control(pDX, IDC_LIST_FILES, m_listFiles);
}

BOOL CFilesDlg::OnInitDialog()
{
    // The base class runs DoDataExchange: from here on m_listFiles is the list.
    CDialogEx::OnInitDialog();

    // The caption's icon, and the one a task bar would show.
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    const UINT captions[] = {IDS_COLUMN_NAME, IDS_COLUMN_SIZE, IDS_COLUMN_KIND};
    for (int i = 0; i < 3; i++) {
        CString strCaption;
        strCaption.LoadString(captions[i]);
        m_listFiles.InsertColumn(i, strCaption, LVCFMT_LEFT, 120);
    }
    const LPCTSTR names[] = {_T("notes.txt"), _T("photo.png"), _T("report.pdf")};
    for (int i = 0; i < 3; i++) {
        m_listFiles.InsertItem(i, names[i]);
        m_listFiles.SetItemText(i, 1, _T("2 KB"));
        m_listFiles.SetItemText(i, 2, _T("File"));
    }
    // Fill once; from now on the control keeps the last column filling by itself.
    m_listFiles.SetColumnWidth(2, LVSCW_AUTOSIZE_USEHEADER);

    return TRUE;  // the focus goes to the first control
}
