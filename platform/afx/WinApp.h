// CWinApp: the application object, its names and its start-up through AfxWinMain.
#pragma once

#include "platform/afx/String.h"
#include "platform/afx/WinThread.h"

#define ID_HELP 0xE146

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)

public:
    // Registers this object as the application (AfxGetApp()). The name defaults to the
    // executable's file name without its extension.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;  // null until SetRegistryKey
    LPCTSTR m_pszProfileName = nullptr;
    HINSTANCE m_hInstance = nullptr;

    virtual BOOL InitApplication();
    BOOL InitInstance() override;

    // An icon of the resource module, at the system's icon size; null when it is missing.
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadIcon(LPCTSTR lpszResourceName) const;

    afx_msg void OnHelp();

protected:
    // Names the key under which settings would live; nothing reads or writes under it.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);

    DECLARE_MESSAGE_MAP()

private:
    CString m_strAppName;
    CString m_strExeName;
    CString m_strRegistryKey;
    CString m_strProfileName;
};

// The application object; null when there is none.
CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
LPCTSTR AfxGetAppName();

// The program's start: InitInstance; when it returns TRUE, the message loop (Run) and its exit
// code; when FALSE, ExitInstance without a message loop. -1 without an application object.
int AfxWinMain(HINSTANCE hInstance = nullptr, HINSTANCE hPrevInstance = nullptr, LPTSTR lpCmdLine = nullptr,
               int nCmdShow = SW_SHOWNORMAL);
