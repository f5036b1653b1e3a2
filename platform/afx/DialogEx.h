// CDialogEx: the dialog class that applications derive their dialogs from.
#pragma once

#include "platform/afx/Dialog.h"

class CDialogEx : public CDialog {
    DECLARE_DYNAMIC(CDialogEx)

public:
    CDialogEx();
    explicit CDialogEx(UINT nIDTemplate, CWnd* pParent = nullptr);
    explicit CDialogEx(LPCTSTR lpszTemplateName, CWnd* pParent = nullptr);
    ~CDialogEx() override;

protected:
    DECLARE_MESSAGE_MAP()
};
