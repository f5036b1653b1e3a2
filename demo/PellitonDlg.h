// CPellitonDlg: the main dialog, a plain list and a column-fill list side by side.
#pragma once

#include "control/SpanfillCtrl.h"
#include "demo/res/resource.h"
#include "platform/afx/Afx.h"

class CPellitonDlg : public CDialogEx {
public:
    CPellitonDlg(CWnd* pParent = NULL);
    virtual ~CPellitonDlg();

    enum { IDD = IDD_PELLITON_DIALOG };

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    HICON m_hIcon;
    CListCtrl m_listPlain;
    CSpanfillCtrl m_listFill;

    BOOL OnInitDialog() override;
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()

private:
    static void PopulateList(CListCtrl& list);
    // The two lists side by side, each of half the width less 3 pixels, over the full height.
    void LayOutLists(int cx, int cy);
};
