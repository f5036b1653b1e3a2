// CPellitonApp: common controls, the sample window, and the framework's message loop until it closes.
#include "demo/PellitonApp.h"

CPellitonApp theApp;

BEGIN_MESSAGE_MAP(CPellitonApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CPellitonApp::CPellitonApp() {}

BOOL CPellitonApp::InitInstance()
{
    INITCOMMONCONTROLSEX icc{};
    icc.dwSize = sizeof(icc);
    icc.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&icc);
    CWinApp::InitInstance();

    if (!m_wndSample.CreateSample())
        return FALSE;
    m_pMainWnd = &m_wndSample;
    return TRUE;  // run the message loop until the window is closed
}

int CPellitonApp::ExitInstance()
{
    if (m_wndSample.GetSafeHwnd() != NULL)
        m_wndSample.DestroyWindow();
    m_pMainWnd = NULL;
    return CWinApp::ExitInstance();
}
