// CAboutDlg: the About box opened from the main dialog's system menu.
#pragma once

#include "demo/res/resource.h"
#include "platform/afx/Afx.h"

class CAboutDlg : public CDialogEx {
public:
    CAboutDlg();
    virtual ~CAboutDlg();

    enum { IDD = IDD_ABOUTBOX };

protected:
    DECLARE_MESSAGE_MAP()
};
