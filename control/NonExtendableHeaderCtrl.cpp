// CNonExtendableHeaderCtrl: the hit test that finds the last divider's zone, and the cursor it keeps.
#include "control/NonExtendableHeaderCtrl.h"

IMPLEMENT_DYNAMIC(CNonExtendableHeaderCtrl, CHeaderCtrl)

CNonExtendableHeaderCtrl::CNonExtendableHeaderCtrl() : m_bOverLastDivider(FALSE) {}

CNonExtendableHeaderCtrl::~CNonExtendableHeaderCtrl() {}

BEGIN_MESSAGE_MAP(CNonExtendableHeaderCtrl, CHeaderCtrl)
    ON_WM_NCHITTEST()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

LRESULT CNonExtendableHeaderCtrl::OnNcHitTest(CPoint point)
{
    CPoint ptClient = point;
    ScreenToClient(&ptClient);
    const int nCursorWidth = GetSystemMetrics(SM_CXCURSOR);

    // The zone starts half a cursor left of the last column's right edge: a pointer there would
    // otherwise pick up the header's resize cursor for the last divider.
    CRect rcLast;
    if (GetItemRect(GetItemCount() - 1, &rcLast))
        m_bOverLastDivider = ptClient.x > rcLast.right - nCursorWidth / 2;
    else
        m_bOverLastDivider = FALSE;  // no columns: there is no last divider to hide

    // Only the cursor is affected; the hit-test code is the header's own.
    return CHeaderCtrl::OnNcHitTest(point);
}

BOOL CNonExtendableHeaderCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The header's own cursor selection is skipped, also for the WM_SETCURSOR that comes with a
    // button press in the zone. The arrow is set rather than left as it was: a pointer that jumps
    // here straight from another divider would otherwise keep that divider's resize cursor.
    if (m_bOverLastDivider) {
        ::SetCursor(::LoadCursorW(NULL, IDC_ARROW));
        return TRUE;
    }
    return CHeaderCtrl::OnSetCursor(pWnd, nHitTest, message);
}
