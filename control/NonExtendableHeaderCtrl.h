// CNonExtendableHeaderCtrl: a list's header that shows no resize cursor at the last column's divider.
#pragma once

#include "platform/afx/Afx.h"

// Attached to a list view's own header window. While the pointer is over the right end of the
// last column (or beyond it), the header's cursor selection is skipped and the arrow shows, so the
// user is not invited to drag a divider that the column-fill list refuses to move.
class CNonExtendableHeaderCtrl : public CHeaderCtrl {
    DECLARE_DYNAMIC(CNonExtendableHeaderCtrl)

public:
    CNonExtendableHeaderCtrl();
    virtual ~CNonExtendableHeaderCtrl();

protected:
    // TRUE when the latest hit test found the pointer at or right of the last divider's zone.
    BOOL m_bOverLastDivider;

    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    DECLARE_MESSAGE_MAP()
};
