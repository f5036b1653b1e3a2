// CDialog: the framework object of a dialog built from a template, run modally (DoModal) or
// modeless (Create), with its data exchange and the OK and Cancel commands.
//
// Call flow: DoModal installs a creation hook that attaches this object to the dialog's window before
// its first message, so the message map sees every message, WM_INITDIALOG (OnInitDialog) included;
// the platform's modal loop then runs until EndDialog, and DoModal returns its result.
#pragma once

#include "platform/afx/DataExchange.h"
#include "platform/afx/Wnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Runs the dialog modally; the EndDialog result, or -1 when the template cannot be found or
    // made into a dialog. The owner is the parent, else the application's main window when it has one.
    virtual INT_PTR DoModal();
    // The same template as a modeless dialog; FALSE when it cannot be made. CWnd's Create, naming
    // any class, stays reachable beside these.
    using CWnd::Create;
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    // A template in memory instead of the resources: for the next DoModal, or made modeless at once.
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);

    // Runs the data exchange: from the members to the controls (FALSE) or back (TRUE).
    virtual BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    void EndDialog(int nResult);

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    CDialog();

    // WM_INITDIALOG: the data exchange into the controls; TRUE puts the focus on the first tab stop.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    // IDOK: the data exchange back, then EndDialog(IDOK). IDCANCEL: EndDialog(IDCANCEL).
    virtual void OnOK();
    virtual void OnCancel();

    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    LPCTSTR m_lpszTemplateName = nullptr;
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    HWND ownerWindow() const;
    void hookCreation();
    void unhookCreation();

    LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
    HHOOK m_hHook = nullptr;
};

// The dialog procedure of the framework's dialogs: every message has reached the map already.
INT_PTR AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
