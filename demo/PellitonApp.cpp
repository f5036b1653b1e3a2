// CPellitonApp: common controls, the shell manager, the registry key, then the main dialog.
#include "demo/PellitonApp.h"

#include <new>

#include "demo/PellitonDlg.h"

BEGIN_MESSAGE_MAP(CPellitonApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CPellitonApp::CPellitonApp() {}

CPellitonApp theApp;

BOOL CPellitonApp::InitInstance()
{
    // The list view's double buffering and item-visibility request need the version-6 controls.
    INITCOMMONCONTROLSEX InitCtrls;
    InitCtrls.dwSize = sizeof(InitCtrls);
    InitCtrls.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&InitCtrls);

    CWinApp::InitInstance();

    // For shell controls a dialog may hold; start-up goes on without one.
    CShellManager* pShellManager = new (std::nothrow) CShellManager;

    SetRegistryKey(_T("Local AppWizard-Generated Applications"));

    CPellitonDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();

    if (pShellManager != NULL)
        delete pShellManager;

    // The dialog has closed: end the application instead of starting its message loop.
    return FALSE;
}
