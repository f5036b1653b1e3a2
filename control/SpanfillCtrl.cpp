// CSpanfillCtrl: the handlers that keep the last column filling the client width.
//
// Call flow of a divider drag: HDN_BEGINTRACK records the dragged column's width. When the
// dragged column grows, its HDN_ITEMCHANGING freezes drawing and narrows the last column by as
// much; when it narrows, its HDN_ITEMCHANGED, with the new width in place, freezes and fills the
// last column. Either request makes the header send, nested, an HDN_ITEMCHANGING for the last
// column, whose handler refreshes and so lifts the freeze before the outer handler returns.
// HDN_ENDTRACK ends the drag. Width changes of other columns outside a drag arrive as
// HDN_ITEMCHANGED and refill the last column.
//
// Size transitions: WM_WINDOWPOSCHANGING arrives while the window still has its old rectangle.
// A shrink narrows the last column first, so the columns never overflow the smaller client and no
// horizontal bar comes and goes; growth (or LVN_DELETEITEM, reflected back from the parent while
// the row still exists) scrolls back before the bars vanish. WM_SIZE then fills the last column.
#include "control/SpanfillCtrl.h"

IMPLEMENT_DYNAMIC(CSpanfillCtrl, CListCtrl)

CSpanfillCtrl::CSpanfillCtrl() : m_bTracking(FALSE) {}  // m_nTrackWidth is written by begin-track

CSpanfillCtrl::~CSpanfillCtrl() {}

BEGIN_MESSAGE_MAP(CSpanfillCtrl, CListCtrl)
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGING()
    ON_NOTIFY_REFLECT(LVN_DELETEITEM, &CSpanfillCtrl::OnLvnDeleteitem)
    ON_NOTIFY(HDN_BEGINTRACKA, 0, &CSpanfillCtrl::OnHdnBegintrack)
    ON_NOTIFY(HDN_BEGINTRACKW, 0, &CSpanfillCtrl::OnHdnBegintrack)
    ON_NOTIFY(HDN_ITEMCHANGINGA, 0, &CSpanfillCtrl::OnHdnItemchanging)
    ON_NOTIFY(HDN_ITEMCHANGINGW, 0, &CSpanfillCtrl::OnHdnItemchanging)
    ON_NOTIFY(HDN_ITEMCHANGEDA, 0, &CSpanfillCtrl::OnHdnItemchanged)
    ON_NOTIFY(HDN_ITEMCHANGEDW, 0, &CSpanfillCtrl::OnHdnItemchanged)
    ON_NOTIFY(HDN_ENDTRACKA, 0, &CSpanfillCtrl::OnHdnEndtrack)
    ON_NOTIFY(HDN_ENDTRACKW, 0, &CSpanfillCtrl::OnHdnEndtrack)
    ON_NOTIFY(HDN_DIVIDERDBLCLICKA, 0, &CSpanfillCtrl::OnHdnDividerdblclick)
    ON_NOTIFY(HDN_DIVIDERDBLCLICKW, 0, &CSpanfillCtrl::OnHdnDividerdblclick)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CSpanfillCtrl::PreSubclassWindow()
{
    // The list view's child with control id 0 is its header.
    m_header.SubclassDlgItem(0, this);
    CListCtrl::PreSubclassWindow();
}

void CSpanfillCtrl::OnSize(UINT nType, int cx, int cy)
{
    CListCtrl::OnSize(nType, cx, cy);
    if (cx <= 0)
        return;  // minimised or collapsed: nothing to fill

    SetRedraw(FALSE);
    SetColumnWidth(GetColumnCount() - 1, LVSCW_AUTOSIZE_USEHEADER);
    SetRedraw(TRUE);
    Invalidate();
    UpdateWindow();
}

void CSpanfillCtrl::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    CListCtrl::OnWindowPosChanging(lpwndpos);
    if (lpwndpos == NULL || (lpwndpos->flags & SWP_NOSIZE) != 0)
        return;

    // Changes of the outer size; the window still has its old rectangle.
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    const int dx = lpwndpos->cx - rcWindow.Width();
    const int dy = lpwndpos->cy - rcWindow.Height();

    if (dx < 0) {
        // Narrower: the last column gives up the width first. A shrink wider than the column
        // stops at 0, since -1 and -2 would be read as auto-size requests.
        const int nLast = GetColumnCount() - 1;
        short nLastWidth = static_cast<short>(LOWORD(GetColumnWidth(nLast) + dx));
        if (nLastWidth < 0)
            nLastWidth = 0;
        SetColumnWidth(nLast, nLastWidth);
    }
    if (dx > 0 || dy > 0)
        AdjustScrollingOnGrow(dx, dy);  // dx may be negative when only the height grows
}

void CSpanfillCtrl::OnLvnDeleteitem(NMHDR* pNMHDR, LRESULT* pResult)
{
    LPNMLISTVIEW pNMLV = reinterpret_cast<LPNMLISTVIEW>(pNMHDR);
    // The row still exists: losing it grows the visible area by its height.
    CRect rcRow(0, 0, 0, 0);
    GetItemRect(pNMLV->iItem, &rcRow, LVIR_BOUNDS);
    AdjustScrollingOnGrow(0, rcRow.Height());
    *pResult = 0;
}

int CSpanfillCtrl::GetColumnCount()
{
    // A window without a header (not a report-view list) counts as a list with no columns.
    CHeaderCtrl* pHeader = GetHeaderCtrl();
    return pHeader != NULL ? pHeader->GetItemCount() : 0;
}

int CSpanfillCtrl::GetTotalItemsHeight()
{
    if (GetItemCount() == 0)
        return 0;
    CRect rcLast(0, 0, 0, 0);
    CRect rcFirst(0, 0, 0, 0);
    GetItemRect(GetItemCount() - 1, &rcLast, LVIR_BOUNDS);
    GetItemRect(0, &rcFirst, LVIR_BOUNDS);
    return rcLast.bottom - rcFirst.top;
}

void CSpanfillCtrl::AdjustScrollingOnGrow(int dx, int dy)
{
    if ((GetStyle() & WS_VSCROLL) == 0)
        return;  // nothing to scroll back vertically: leave the list alone

    const int nItemsHeight = GetTotalItemsHeight();
    int nItemsWidth = 0;  // what all columns span
    if (GetItemCount() != 0) {
        CRect rcRow(0, 0, 0, 0);
        GetItemRect(0, &rcRow, LVIR_BOUNDS);
        nItemsWidth = rcRow.Width();
    }
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcHeader(0, 0, 0, 0);
    if (CHeaderCtrl* pHeader = GetHeaderCtrl())
        pHeader->GetWindowRect(&rcHeader);

    // The height the rows will have below the header after the change.
    int nRowsHeight = rcClient.bottom - rcHeader.Height() + dy;
    if ((GetStyle() & WS_HSCROLL) != 0) {
        const int nClientWidth = rcClient.right + dx;
        const int cyHScroll = GetSystemMetrics(SM_CYHSCROLL);
        const int cxVScroll = GetSystemMetrics(SM_CXVSCROLL);
        // Both bars go: the rows also get the horizontal bar's height.
        if (nRowsHeight + cyHScroll >= nItemsHeight && nClientWidth + cxVScroll >= nItemsWidth)
            nRowsHeight += cyHScroll;
        // The horizontal bar goes: scroll fully left, and keep the last row in view once the
        // change is done if it is in view now.
        if (nClientWidth + (nRowsHeight >= nItemsHeight ? cxVScroll : 0) >= nItemsWidth) {
            SendMessage(WM_HSCROLL, SB_LEFT, 0);
            if (IsItemVisible(GetItemCount() - 1))
                PostMessage(WM_VSCROLL, SB_BOTTOM, 0);
        }
    }
    // The vertical bar goes: back to the top.
    if (nRowsHeight >= nItemsHeight)
        EnsureVisible(0, FALSE);
}

void CSpanfillCtrl::OnHdnBegintrack(NMHDR* pNMHDR, LRESULT* pResult)
{
    LPNMHEADER phdr = reinterpret_cast<LPNMHEADER>(pNMHDR);
    if (phdr->pitem == NULL || (phdr->pitem->mask & HDI_WIDTH) == 0) {
        *pResult = 0;
        return;
    }
    if (phdr->iItem == GetColumnCount() - 1) {
        *pResult = 1;  // the last column's divider is not draggable
        return;
    }
    m_nTrackWidth = phdr->pitem->cxy;
    m_bTracking = TRUE;
    *pResult = 0;
}

void CSpanfillCtrl::OnHdnItemchanging(NMHDR* pNMHDR, LRESULT* pResult)
{
    LPNMHEADER phdr = reinterpret_cast<LPNMHEADER>(pNMHDR);
    *pResult = 0;  // the change always proceeds
    if (phdr->pitem == NULL || (phdr->pitem->mask & HDI_WIDTH) == 0 || !m_bTracking)
        return;

    const int nLast = GetColumnCount() - 1;
    if (phdr->iItem < nLast) {
        const int nWidth = phdr->pitem->cxy;
        if (nWidth <= m_nTrackWidth)
            return;  // a narrowing step fills once its width has landed, in OnHdnItemchanged

        // The dragged column is about to grow. Freeze; the last column's own nested
        // HDN_ITEMCHANGING (the else branch below) refreshes. The last column gives up exactly
        // what the dragged column gains, in the 16-bit arithmetic of the request; it can shrink
        // to nothing but never below, since a negative width would read as an auto-size request.
        SetRedraw(FALSE);
        short nLastWidth = static_cast<short>(LOWORD(m_nTrackWidth) - LOWORD(nWidth) + LOWORD(GetColumnWidth(nLast)));
        if (nLastWidth < 0)
            nLastWidth = 0;
        SetColumnWidth(nLast, nLastWidth);
        m_nTrackWidth = nWidth;
    } else {
        // The change concerns the last column, nested inside a request of this control.
        SetRedraw(TRUE);
        Invalidate();
        UpdateWindow();
    }
}

void CSpanfillCtrl::OnHdnItemchanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    LPNMHEADER phdr = reinterpret_cast<LPNMHEADER>(pNMHDR);
    *pResult = 0;
    if (phdr->pitem == NULL || (phdr->pitem->mask & HDI_WIDTH) == 0)
        return;

    // The fill's own change of the last column comes back here with iItem = last and does
    // nothing, so this does not recurse.
    const int nLast = GetColumnCount() - 1;
    if (phdr->iItem >= nLast)
        return;

    if (!m_bTracking) {
        // A width change of another column outside a drag: refill.
        SetRedraw(FALSE);
        SetColumnWidth(nLast, LVSCW_AUTOSIZE_USEHEADER);
        SetRedraw(TRUE);
        Invalidate();
        UpdateWindow();
        return;
    }

    // A drag step has landed. A growth step was paid for by the last column in its
    // HDN_ITEMCHANGING; a narrowing one fills now, against the dragged column's new width. Filling
    // earlier would count the old width and leave the columns one step short of the edge. The
    // last column's nested HDN_ITEMCHANGING refreshes.
    const int nWidth = phdr->pitem->cxy;
    if (nWidth < m_nTrackWidth) {
        SetRedraw(FALSE);
        SetColumnWidth(nLast, LVSCW_AUTOSIZE_USEHEADER);
    }
    m_nTrackWidth = nWidth;
}

void CSpanfillCtrl::OnHdnEndtrack(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    m_bTracking = FALSE;
    *pResult = 0;
}

void CSpanfillCtrl::OnHdnDividerdblclick(NMHDR* pNMHDR, LRESULT* pResult)
{
    LPNMHEADER phdr = reinterpret_cast<LPNMHEADER>(pNMHDR);
    const int nLast = GetColumnCount() - 1;
    // On the last divider nothing happens; consuming the notification also keeps the list
    // view's own auto-fit from running.
    if (phdr->iItem < nLast) {
        SetRedraw(FALSE);
        SetColumnWidth(phdr->iItem, LVSCW_AUTOSIZE_USEHEADER);
        SetColumnWidth(nLast, LVSCW_AUTOSIZE_USEHEADER);
        SetRedraw(TRUE);
        Invalidate();
        UpdateWindow();
    }
    *pResult = 0;
}

void CSpanfillCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_ADD && (GetKeyState(VK_CONTROL) & 0x8000) != 0) {
        // Ctrl+NumPad+: fit every column, left to right; the last, fitted last, fills. The
        // column count is asked afresh on every pass. The key is not passed on.
        SetRedraw(FALSE);
        for (int i = 0; i <= GetColumnCount() - 1; i++)
            SetColumnWidth(i, LVSCW_AUTOSIZE_USEHEADER);
        SetRedraw(TRUE);
        Invalidate();
        UpdateWindow();
        return;
    }
    CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}
