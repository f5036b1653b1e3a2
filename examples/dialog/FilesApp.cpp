// The application: InitInstance runs the dialog modally and returns FALSE, so that the program ends
// when the dialog closes instead of starting a message loop.
#include "FilesDlg.h"

class CFilesApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();

        CFilesDlg dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        m_pMainWnd = NULL;
        return FALSE;
    }
};

CFilesApp theApp;  // the one application object; the framework's main() starts it
