// CSampleWnd: creation, filling and layout of the provisional main window.
#include "demo/SampleWnd.h"

namespace {

constexpr const WCHAR* kSampleClass = u"PellitonSample";
constexpr UINT kIdListPlain = 1000;
constexpr UINT kIdListFill = 1001;
// LVS_REPORT gives each list its header, which the column-fill list needs: without one it counts
// no columns.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS |
                             LVS_ALIGNLEFT;

// The window class's own procedure: closing the window ends the program.
LRESULT CALLBACK SampleProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Posts WM_QUIT, which makes the thread's GetMessage return 0 and so ends its message loop.
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

BOOL RegisterSampleClass()
{
    WNDCLASSW wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = SampleProc;
    wc.hInstance = GetModuleHandleW(NULL);
    wc.hCursor = LoadCursorW(NULL, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kSampleClass;
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    // Registering a class name twice fails, so an existing registration counts as success and a
    // later CreateSample() can still go on.
    return GetClassInfoExW(wc.hInstance, kSampleClass, &existing) || RegisterClassW(&wc) != 0;
}

// For a child window the menu argument carries the control id, by which SubclassDlgItem finds the
// list again.
HWND CreateList(HWND hParent, UINT nID)
{
    // Created at about the size the demo dialog's template gives its lists; Layout moves them.
    return CreateWindowExW(0, WC_LISTVIEWW, _T(""), kListStyle, 0, 0, 220, 300, hParent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), GetModuleHandleW(NULL), NULL);
}

}  // namespace

CSampleWnd::CSampleWnd() {}

CSampleWnd::~CSampleWnd() {}

BEGIN_MESSAGE_MAP(CSampleWnd, CWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CSampleWnd::CreateSample()
{
    if (!RegisterSampleClass())
        return FALSE;
    HWND hWnd = CreateWindowExW(0, kSampleClass, _T("Pelliton"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT,
                                CW_USEDEFAULT, 640, 400, NULL, NULL, GetModuleHandleW(NULL), NULL);
    // The window is subclassed only once it exists, so the WM_SIZE sent during its creation goes
    // to SampleProc and never reaches OnSize.
    if (hWnd == NULL || !SubclassWindow(hWnd))
        return FALSE;
    if (CreateList(hWnd, kIdListPlain) == NULL || CreateList(hWnd, kIdListFill) == NULL)
        return FALSE;
    m_listPlain.SubclassDlgItem(kIdListPlain, this);
    m_listFill.SubclassDlgItem(kIdListFill, this);

    PopulateList(m_listPlain);
    PopulateList(m_listFill);
    CRect rc;
    GetClientRect(&rc);
    // No WM_SIZE of the parent is due at this point, so the first layout is made by hand. The
    // plain list's last column keeps the width fitted before the move until the parent is next
    // resized.
    Layout(rc.Width(), rc.Height());
    m_listPlain.SetFocus();
    return TRUE;
}

void CSampleWnd::PopulateList(CListCtrl& list)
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
        // Column 0 is the item's own text, set by InsertItem, so sub-items start at 1.
        for (int k = 1; k < 3; k++) {
            text.Format(_T("sub-item(%d, %d)"), j, k);
            list.SetItemText(j, k, text);
        }
    }
    list.SetColumnWidth(2, LVSCW_AUTOSIZE_USEHEADER);
}

void CSampleWnd::Layout(int cx, int cy)
{
    // With cx = 640, w is 317 and the right list starts at 323, leaving a gap of 6 pixels; an odd
    // cx makes it 7.
    const int w = cx / 2 - 3;
    m_listPlain.MoveWindow(0, 0, w, cy, TRUE);
    m_listFill.MoveWindow(cx - w, 0, w, cy, TRUE);
}

void CSampleWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A size change can arrive before CreateSample() has attached both lists, and Layout needs
    // both windows.
    if (m_listPlain.GetSafeHwnd() == NULL || m_listFill.GetSafeHwnd() == NULL)
        return;
    Layout(cx, cy);
    // The plain list is refitted only here; the column-fill list refits itself.
    m_listPlain.SetColumnWidth(m_listPlain.GetHeaderCtrl()->GetItemCount() - 1, LVSCW_AUTOSIZE_USEHEADER);
}
