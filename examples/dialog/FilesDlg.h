// CFilesDlg: a dialog from the resources whose list view is a CSpanfillCtrl.
#pragma once

#include "control/SpanfillCtrl.h"
#include "platform/afx/Afx.h"

class CFilesDlg : public CDialogEx {
public:
    CFilesDlg();

    CSpanfillCtrl m_listFiles;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    HICON m_hIcon;

    DECLARE_MESSAGE_MAP()
};
