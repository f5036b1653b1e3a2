// The application object: registration, its names, and AfxWinMain's start-up paths.
#include <gtest/gtest.h>

#include <functional>

#include "platform/afx/Afx.h"
#include "tests/afx/OriginalWindow.h"
#include "tests/support/HeadlessFixture.h"

namespace {

// Follows an application object from construction to exit. CTestApp counts the calls to
// InitInstance, Run and ExitInstance, and the start-up tests let AfxWinMain drive them, with
// m_duringInit placing messages in the queue before any loop runs. The result of InitInstance
// decides whether Run is called, while ExitInstance is expected on both paths.
constexpr UINT WM_TEST_POSTED = WM_USER + 30;

class CTestApp : public CWinApp {
public:
    explicit CTestApp(BOOL initResult, LPCTSTR name = nullptr) : CWinApp(name), m_initResult(initResult) {}

    BOOL m_initResult;
    int m_inits = 0;
    int m_runs = 0;
    int m_exits = 0;
    // Runs inside InitInstance, after the base class's part. What it posts waits in the queue
    // until Run, if Run is reached at all.
    std::function<void()> m_duringInit;

    BOOL InitInstance() override
    {
        ++m_inits;
        CWinApp::InitInstance();
        if (m_duringInit)
            m_duringInit();
        return m_initResult;
    }
    int Run() override
    {
        ++m_runs;
        return CWinApp::Run();
    }
    int ExitInstance() override
    {
        ++m_exits;
        return CWinApp::ExitInstance();
    }
    using CWinApp::SetRegistryKey;
};

using Application = HeadlessTest;

TEST_F(Application, TheApplicationObjectRegistersItselfWhileItLives)
{
    EXPECT_EQ(AfxGetApp(), nullptr);
    {
        CTestApp app(TRUE);
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_EQ(AfxGetThread(), &app);
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
    // By now the object's scope has ended, so AfxWinMain finds nothing to start and reports -1.
    EXPECT_EQ(AfxWinMain(), -1) << "no application object, no start-up";
}

TEST_F(Application, TheNameDefaultsToTheExecutablesFileNameWithoutExtension)
{
    CTestApp unnamed(TRUE);
    EXPECT_EQ(CString(unnamed.m_pszAppName), u"afx_tests");
    EXPECT_EQ(CString(AfxGetAppName()), u"afx_tests");
    // The explicit name is checked through the object's own member, because two application
    // objects are alive here.
    CTestApp named(TRUE, u"Named");
    EXPECT_EQ(CString(named.m_pszAppName), u"Named");
}

TEST_F(Application, SetRegistryKeyStoresTheKeyAndTheProfileName)
{
    CTestApp app(TRUE, u"Pelliton");
    EXPECT_EQ(app.m_pszRegistryKey, nullptr);
    app.SetRegistryKey(u"Local AppWizard-Generated Applications");
    EXPECT_EQ(CString(app.m_pszRegistryKey), u"Local AppWizard-Generated Applications");
    EXPECT_EQ(CString(app.m_pszProfileName), u"Pelliton");
}

TEST_F(Application, HelpCommandIsInTheApplicationsMap)
{
    CTestApp app(TRUE);
    AFX_CMDHANDLERINFO info{};
    // With an info structure the call only reports who would handle the command. The handler runs
    // in the next call, which passes null.
    EXPECT_TRUE(app.OnCmdMsg(ID_HELP, 0, nullptr, &info));
    EXPECT_EQ(info.pTarget, &app);
    EXPECT_TRUE(app.OnCmdMsg(ID_HELP, 0, nullptr, nullptr)) << "OnHelp runs and does nothing";
    EXPECT_FALSE(app.OnCmdMsg(ID_HELP + 1, 0, nullptr, nullptr));
}

TEST_F(Application, InitInstanceFalseEndsWithoutAMessageLoop)
{
    CTestApp app(FALSE);
    HWND target = afxtest::createOriginalWindow();
    afxtest::originalArrivals().clear();
    // Posted and not sent: only a message loop could deliver it, so an empty log proves that none
    // ran.
    app.m_duringInit = [&] { PostMessageW(target, WM_TEST_POSTED, 0, 0); };
    EXPECT_EQ(AfxWinMain(), 0);
    EXPECT_EQ(app.m_inits, 1);
    EXPECT_EQ(app.m_runs, 0);
    EXPECT_EQ(app.m_exits, 1);
    EXPECT_TRUE(afxtest::originalArrivals().empty()) << "nothing dispatched the posted message";
}

TEST_F(Application, InitInstanceTrueRunsTheLoopUntilQuit)
{
    CTestApp app(TRUE);
    HWND target = afxtest::createOriginalWindow();
    afxtest::originalArrivals().clear();
    // The message is posted ahead of the quit request, so the loop must deliver it before it ends
    // with code 3.
    app.m_duringInit = [&] {
        PostMessageW(target, WM_TEST_POSTED, 1, 2);
        PostQuitMessage(3);
    };
    EXPECT_EQ(AfxWinMain(), 3) << "the quit message's code is the exit code";
    EXPECT_EQ(app.m_runs, 1);
    EXPECT_EQ(app.m_exits, 1);
    ASSERT_EQ(afxtest::originalArrivals().size(), 1u);
    EXPECT_EQ(afxtest::originalArrivals()[0].message, WM_TEST_POSTED);
}

TEST_F(Application, DestroyingTheMainWindowEndsTheLoop)
{
    CTestApp app(TRUE);
    CWnd mainWnd;
    app.m_duringInit = [&] {
        ASSERT_TRUE(mainWnd.CreateEx(0, AfxRegisterWndClass(0), u"Main", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100,
                                     nullptr, nullptr));
        app.m_pMainWnd = &mainWnd;
        // The close request waits until Run takes it from the queue. Default handling then
        // destroys the window, which must clear both handles to it and end the loop with code 0.
        mainWnd.PostMessage(WM_CLOSE);
    };
    EXPECT_EQ(AfxWinMain(), 0);
    EXPECT_EQ(app.m_runs, 1);
    EXPECT_EQ(mainWnd.m_hWnd, nullptr);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

}  // namespace
