// CDialog: the creation hook that attaches the object to its dialog window, DoModal and Create,
// WM_INITDIALOG, the data exchange, and OK and Cancel.
#include "platform/afx/Dialog.h"

#include "platform/afx/ModuleState.h"
#include "platform/afx/WinApp.h"

// A dialog object gets its window through a thread hook. The create methods call hookCreation,
// which leaves the object in the module state's m_pWndInit; the first window created then triggers
// AfxCbtFilterHook, which attaches it and hooks its procedure, so even WM_INITDIALOG reaches the
// message map. unhookCreation must follow each creation, whether or not a window was made.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

INT_PTR AfxDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The first window made while a dialog object waits for its window becomes that object's window,
// before the window's first message.
LRESULT AfxCbtFilterHook(int nCode, WPARAM wParam, LPARAM)
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    CWnd* pWnd = pState->m_pWndInit;
    if (nCode == HCBT_CREATEWND && pWnd != nullptr && pWnd->m_hWnd == nullptr) {
        // Cleared before attaching, so that the dialog's controls, created next, are not claimed
        // as well.
        pState->m_pWndInit = nullptr;
        const HWND hWnd = reinterpret_cast<HWND>(wParam);
        if (pWnd->Attach(hWnd)) {
            pWnd->PreSubclassWindow();
            // Without the hooked procedure the object would hold a window whose messages it never
            // sees, so it lets go of the handle.
            if (pWnd->m_hWnd == hWnd && !pWnd->HookWindowProc())
                pWnd->Detach();
        }
    }
    // Zero lets the creation go on; a nonzero result from HCBT_CREATEWND would cancel it.
    return 0;
}

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
}

// An object destroyed while still waiting must not leave its pointer in the module state.
CDialog::~CDialog() { unhookCreation(); }

HWND CDialog::ownerWindow() const
{
    if (m_pParentWnd != nullptr)
        return m_pParentWnd->GetSafeHwnd();
    CWinApp* pApp = AfxGetApp();
    CWnd* pMain = pApp != nullptr ? pApp->m_pMainWnd : nullptr;
    // The main window is the fallback owner, except when this dialog is itself the main window and
    // cannot own itself.
    return pMain != nullptr && pMain != this ? pMain->GetSafeHwnd() : nullptr;
}

void CDialog::hookCreation()
{
    // Removes a hook still held from before, whose handle the next line would overwrite.
    unhookCreation();
    m_hHook = ::SetWindowsHookExW(WH_CBT, &AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
    AfxGetModuleState()->m_pWndInit = this;
}

void CDialog::unhookCreation()
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    if (pState->m_pWndInit == this)
        pState->m_pWndInit = nullptr;  // the dialog was never made
    if (m_hHook != nullptr)
        ::UnhookWindowsHookEx(m_hHook);
    m_hHook = nullptr;
}

INT_PTR CDialog::DoModal()
{
    if (m_hWnd != nullptr || (m_lpszTemplateName == nullptr && m_lpDialogTemplate == nullptr))
        return -1;
    const HWND hWndOwner = ownerWindow();
    hookCreation();
    // The call returns only once the dialog has ended, so the hook stays installed throughout the
    // modal loop. It does nothing there unless another dialog object starts waiting, because
    // m_pWndInit is already null.
    const INT_PTR result =
        m_lpDialogTemplate != nullptr
            ? ::DialogBoxIndirectParamW(AfxGetResourceHandle(), m_lpDialogTemplate, hWndOwner, &AfxDlgProc, 0)
            : ::DialogBoxParamW(AfxGetResourceHandle(), m_lpszTemplateName, hWndOwner, &AfxDlgProc, 0);
    unhookCreation();
    return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd); }

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    if (m_hWnd != nullptr || lpszTemplateName == nullptr)
        return FALSE;
    m_lpszTemplateName = lpszTemplateName;
    // A numeric template doubles as the help id, so template 101 gives help id 101; a string name
    // leaves m_nIDHelp unchanged.
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
    m_pParentWnd = pParentWnd;
    hookCreation();
    const HWND hWnd = ::CreateDialogParamW(AfxGetResourceHandle(), lpszTemplateName, ownerWindow(), &AfxDlgProc, 0);
    unhookCreation();
    // A window alone is not enough: it must also be the one the hook attached to this object.
    return hWnd != nullptr && hWnd == m_hWnd;
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    if (lpDialogTemplate == nullptr)
        return FALSE;
    // Only the pointer is kept, so the template must stay valid until DoModal has used it. DoModal
    // prefers it to a template name.
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return TRUE;
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    if (m_hWnd != nullptr || lpDialogTemplate == nullptr)
        return FALSE;
    m_pParentWnd = pParentWnd;
    hookCreation();
    const HWND hWnd =
        ::CreateDialogIndirectParamW(AfxGetResourceHandle(), lpDialogTemplate, ownerWindow(), &AfxDlgProc, 0);
    unhookCreation();
    return hWnd != nullptr && hWnd == m_hWnd;
}

// TRUE from OnInitDialog lets the dialog manager set the initial focus; FALSE means the handler
// has set it.
LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog()
{
    // FALSE moves data from the members to the controls. This is also where DDX_Control calls in
    // an overridden DoDataExchange first bind the controls.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    if (m_hWnd == nullptr)
        return FALSE;
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int nResult)
{
    if (m_hWnd != nullptr)
        ::EndDialog(m_hWnd, nResult);
}

// With a zero lParam, wParam is a direction: 0 for the next control, 1 for the previous one.
void CDialog::NextDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0); }

void CDialog::PrevDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0); }

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    // An lParam of 1 marks wParam as the handle of the control to focus.
    if (pWndCtrl != nullptr && pWndCtrl->m_hWnd != nullptr)
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}

void CDialog::SetDefID(UINT nID) { ::SendMessageW(m_hWnd, DM_SETDEFID, nID, 0); }

DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0)); }

void CDialog::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // A modeless dialog takes its keys from the application's loop; a modal one from its own.
    if (pMsg == nullptr || m_hWnd == nullptr || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // TRUE means the message has already been processed, so the caller must not translate or
    // dispatch it again.
    return ::IsDialogMessageW(m_hWnd, pMsg);
}
