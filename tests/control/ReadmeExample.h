// The README's example of using the column-fill control, built and run by the tests.
#pragma once

#include "control/SpanfillCtrl.h"

class CFilesPane {
public:
    BOOL Create(CWnd* pParent, UINT nID);
    CSpanfillCtrl m_list;
};
