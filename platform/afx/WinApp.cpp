// CWinApp: registration of the application object, its names, and AfxWinMain.
#include "platform/afx/WinApp.h"

#include <filesystem>
#include <system_error>

#include "platform/afx/ModuleState.h"
#include "platform/afx/Wnd.h"

// Constructing an application object records it in the module state, where AfxGetApp and
// AfxGetAppName find it. AfxWinMain takes that object through InitApplication, InitInstance and
// Run, so it must be constructed before AfxWinMain is called. The public name pointers refer to
// text held by the object's private strings and are set right after those strings.
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

namespace {

CString executableStem()
{
    // With an error_code a failed read does not throw; the name then falls back to "app". Only the
    // last extension is dropped, so viewer.1.bin gives "viewer.1".
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string stem = error ? std::string() : exe.stem().string();
    return CString(stem.empty() ? "app" : stem.c_str());
}

}  // namespace

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    // A later application object takes over from an earlier one; each gives up only itself.
    AfxGetModuleState()->m_pCurrentWinApp = this;
    // Reaching the window manager now makes it exist before this object, so it outlives it and
    // windows still held at exit can be destroyed.
    ::IsWindow(nullptr);
    m_hInstance = ::GetModuleHandleW(nullptr);
    m_strExeName = executableStem();
    m_strAppName = lpszAppName ? CString(lpszAppName) : m_strExeName;
    // The pointers are taken once both strings have their value, since a later assignment could
    // leave them stale.
    m_pszExeName = m_strExeName;
    m_pszAppName = m_strAppName;
}

CWinApp::~CWinApp()
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    if (pState->m_pCurrentWinApp == this)
        pState->m_pCurrentWinApp = nullptr;
}

BOOL CWinApp::InitApplication() { return TRUE; }

BOOL CWinApp::InitInstance() { return TRUE; }

void CWinApp::OnHelp() {}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    return ::LoadIconW(AfxGetResourceHandle(), lpszResourceName);
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey;
    m_strProfileName = m_strAppName;
    m_pszRegistryKey = m_strRegistryKey;
    m_pszProfileName = m_strProfileName;
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString key;
    // A missing string resource leaves the key and profile names as they were.
    if (key.LoadString(nIDRegistryKey))
        SetRegistryKey(static_cast<LPCTSTR>(key));
}

CWinApp* AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }

HINSTANCE AfxGetInstanceHandle() { return ::GetModuleHandleW(nullptr); }

HINSTANCE AfxGetResourceHandle() { return ::GetModuleHandleW(nullptr); }

LPCTSTR AfxGetAppName()
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->m_pszAppName : nullptr;
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE, LPTSTR, int)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return -1;
    // A null handle keeps the one the constructor found.
    if (hInstance != nullptr)
        pApp->m_hInstance = hInstance;
    // A failing InitApplication skips InitInstance, and both failures share the clean-up below,
    // which destroys the main window before ExitInstance.
    if (!pApp->InitApplication() || !pApp->InitInstance()) {
        if (pApp->m_pMainWnd != nullptr)
            pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}
