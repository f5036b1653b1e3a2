// CPellitonDlg: data exchange, filling and laying out the lists, the About entry, the minimised icon.
#include "demo/PellitonDlg.h"

#include "demo/AboutDlg.h"

CPellitonDlg::CPellitonDlg(CWnd* pParent) : CDialogEx(IDD_PELLITON_DIALOG, pParent)
{
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

CPellitonDlg::~CPellitonDlg() {}

void CPellitonDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST_PLAIN, m_listPlain);
    DDX_Control(pDX, IDC_LIST_FILL, m_listFill);
}

BEGIN_MESSAGE_MAP(CPellitonDlg, CDialogEx)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CPellitonDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();

    CMenu* pSysMenu = GetSystemMenu(FALSE);
    if (pSysMenu != NULL) {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUTBOX);
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    // Both are filled at their template sizes; the plain list is not refitted after the move below.
    PopulateList(m_listPlain);
    PopulateList(m_listFill);

    CRect rect;
    GetClientRect(&rect);
    LayOutLists(rect.Width(), rect.Height());

    return TRUE;  // the focus goes to the first tab stop, the left list
}

void CPellitonDlg::PopulateList(CListCtrl& list)
{
    list.SetExtendedStyle(LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    CString text;
    for (int i = 0; i < 3; i++) {
        text.Format(_T("Column %d"), i);
        list.InsertColumn(i, text, LVCFMT_LEFT, 100, -1);
    }
    for (int j = 0; j < 10; j++) {
        text.Format(_T("item(%d)"), j);
        list.InsertItem(LVIF_TEXT, j, text, 0, 0, 0, 0);
        for (int k = 1; k < 3; k++) {
            text.Format(_T("sub-item(%d, %d)"), j, k);
            list.SetItemText(j, k, text);
        }
    }
    list.SetColumnWidth(2, LVSCW_AUTOSIZE_USEHEADER);
}

void CPellitonDlg::LayOutLists(int cx, int cy)
{
    const int w = cx / 2 - 3;
    m_listPlain.MoveWindow(0, 0, w, cy, TRUE);
    m_listFill.MoveWindow(cx - w, 0, w, cy, TRUE);
}

void CPellitonDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        CDialogEx::OnSysCommand(nID, lParam);
    }
}

void CPellitonDlg::OnPaint()
{
    if (IsIconic()) {
        CPaintDC dc(this);
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

        const int cxIcon = GetSystemMetrics(SM_CXICON);
        const int cyIcon = GetSystemMetrics(SM_CYICON);
        CRect rect;
        GetClientRect(&rect);
        const int x = (rect.Width() - cxIcon + 1) / 2;
        const int y = (rect.Height() - cyIcon + 1) / 2;

        dc.DrawIcon(x, y, m_hIcon);
    } else {
        CDialogEx::OnPaint();
    }
}

HCURSOR CPellitonDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

void CPellitonDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialogEx::OnSize(nType, cx, cy);
    // Until the data exchange has attached them, the lists have no windows here.
    if (m_listPlain.GetSafeHwnd() == NULL || m_listFill.GetSafeHwnd() == NULL)
        return;
    LayOutLists(cx, cy);
    // The column-fill list refits itself; only the plain list is refitted by the dialog. A handler
    // reached from the moves may have destroyed the list or its header meanwhile.
    CHeaderCtrl* pHeader = m_listPlain.GetSafeHwnd() != NULL ? m_listPlain.GetHeaderCtrl() : NULL;
    if (pHeader == NULL)
        return;
    m_listPlain.SetColumnWidth(pHeader->GetItemCount() - 1, LVSCW_AUTOSIZE_USEHEADER);
}
