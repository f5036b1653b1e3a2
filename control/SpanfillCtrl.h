// CSpanfillCtrl: a report-view list whose last column always fills the width the others leave.
#pragma once

#include "control/NonExtendableHeaderCtrl.h"
#include "platform/afx/Afx.h"

// Attach to an existing list view in report view (SubclassWindow, SubclassDlgItem or
// DDX_Control). From then on the control keeps its last column ending at its right edge when it
// is resized, at every step of a divider drag, after a divider double-click and on Ctrl+NumPad+,
// and it refuses drags of the last column's own divider. Ahead of a shrink it narrows the last
// column by as much; when growth, or a row about to be deleted, makes its scroll bars vanish, it
// scrolls back to the left and the top first.
//
// How the last column fills (tests/control/SpanfillRulesTest.cpp has one case per row):
//
//   event                          handler               what the columns do
//   -----------------------------  --------------------  -----------------------------------------
//   resize (WM_SIZE, cx > 0)       OnSize                the last column fills
//   drag a divider right           OnHdnItemchanging     the last column loses what the column gains
//   drag a divider left            OnHdnItemchanged      the last column fills, once the dragged
//                                                        column's new width has landed
//   release (end of the drag)      OnHdnEndtrack         none; later changes of another column
//                                  then OnHdnItemchanged refill the last column
//   double-click a divider         OnHdnDividerdblclick  that column fits its contents, the last fills
//   Ctrl+NumPad+                   OnKeyDown             every column fits, left to right; the last,
//                                                        fitted last, fills
//   the last divider               OnHdnBegintrack,      a drag is refused and a double-click ignored:
//                                  OnHdnDividerdblclick  nothing changes
class CSpanfillCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CSpanfillCtrl)

public:
    CSpanfillCtrl();
    virtual ~CSpanfillCtrl();

protected:
    CNonExtendableHeaderCtrl m_header;  // the list view's own header, attached on subclassing
    BOOL m_bTracking;  // TRUE from an accepted begin-track until its end-track
    int m_nTrackWidth;  // the dragged column's width as last seen in the drag

    void PreSubclassWindow() override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnLvnDeleteitem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHdnBegintrack(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHdnItemchanging(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHdnItemchanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHdnEndtrack(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHdnDividerdblclick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

    // HDM_GETITEMCOUNT of the header, asked afresh; 0 when the window has no header.
    int GetColumnCount();
    // The height all rows span, whatever the scroll position; 0 without rows.
    int GetTotalItemsHeight();
    // Scrolls left and to the top when the visible area, about to grow by dx and dy (either may be
    // negative), will let the scroll bars vanish.
    void AdjustScrollingOnGrow(int dx, int dy);

    DECLARE_MESSAGE_MAP()
};
