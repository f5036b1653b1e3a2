// The smallest complete program with a CSpanfillCtrl: a main window made in code, filled by a list
// whose last column always takes the width that the other columns leave.
#include "control/SpanfillCtrl.h"
#include "platform/afx/Afx.h"

// The main window: a plain framework window that keeps the list as large as its client area.
class CMainWnd : public CWnd {
public:
    CSpanfillCtrl m_list;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

int CMainWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // A list view in report view, so that it has a header; its size comes with the first WM_SIZE.
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(0, 0, 0, 0), this, 1))
        return -1;
    m_list.InsertColumn(0, _T("Name"), LVCFMT_LEFT, 160);
    m_list.InsertColumn(1, _T("Size"), LVCFMT_LEFT, 80);
    m_list.InsertColumn(2, _T("Kind"), LVCFMT_LEFT, 80);
    m_list.InsertItem(0, _T("notes.txt"));
    m_list.SetItemText(0, 1, _T("2 KB"));
    m_list.SetItemText(0, 2, _T("Text"));
    // Fill once; from now on the control keeps the last column filling by itself.
    m_list.SetColumnWidth(2, LVSCW_AUTOSIZE_USEHEADER);
    return 0;
}

void CMainWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_list.GetSafeHwnd() != NULL)
        m_list.MoveWindow(0, 0, cx, cy);
}

// The application: InitInstance makes the main window and returns TRUE, so that the message loop
// runs until the window is closed.
class CMinimalApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        m_pMainWnd = &m_wndMain;
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(NULL, IDC_ARROW), NULL, NULL);
        return m_wndMain.CreateEx(0, lpszClass, _T("Minimal"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 480, 300,
                                  NULL, NULL);
    }

private:
    CMainWnd m_wndMain;
};

CMinimalApp theApp;  // the one application object; the framework's main() starts it
