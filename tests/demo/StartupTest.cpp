// Start-up and stop: the common controls, the shell manager, the registry key, the main dialog run
// modally, and InitInstance returning FALSE once it has closed, so no message loop follows.
#include <gtest/gtest.h>

#include "demo/PellitonApp.h"
#include "platform/comctl/CommonControls.h"
#include "tests/demo/DemoFixture.h"

namespace {

// Runs InitInstance for real and looks at the program from inside the modal loop, through a step
// that the scripted host runs once its input queue is empty. The step ends by pressing Escape to
// close the dialog, and the checks after the call then cover what start-up left behind.
class StartupTest : public DemoTest {};

TEST_F(StartupTest, InitInstanceRunsTheDialogModallyAndEndsWithItsClose) {
    bool sawDialog = false;
    // The step has to be queued before InitInstance is called, because that call does not return
    // while the dialog is up.
    script().then([&](ScriptedHost& host) {
        const auto dialogs = windowsTitled(u"Pelliton");
        ASSERT_EQ(dialogs.size(), 1u);
        sawDialog = true;
        EXPECT_TRUE(IsWindowVisible(dialogs.front()));
        ASSERT_NE(theApp.m_pMainWnd, nullptr);
        EXPECT_EQ(theApp.m_pMainWnd->GetSafeHwnd(), dialogs.front());
        EXPECT_EQ(CShellManager::GetInstanceCount(), 1) << "the shell manager lives while the dialog runs";

        const auto init = platform::comctl::lastInitialization();
        ASSERT_TRUE(init.has_value());
        EXPECT_EQ(init->dwSize, 8u);
        EXPECT_EQ(init->dwICC, 0xFFu);

        host.keyDown(VK_ESCAPE);
        host.keyUp(VK_ESCAPE);
    });

    const BOOL result = theApp.InitInstance();

    // Without this flag, a step that never ran would leave its checks unmade and go unnoticed.
    EXPECT_TRUE(sawDialog);
    EXPECT_FALSE(result);
    EXPECT_EQ(CShellManager::GetInstanceCount(), 0);
    EXPECT_TRUE(windowsTitled(u"Pelliton").empty()) << "the dialog is gone when InitInstance returns";
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(std::u16string(theApp.m_pszRegistryKey), u"Local AppWizard-Generated Applications");
    EXPECT_EQ(std::u16string(theApp.m_pszProfileName), std::u16string(theApp.m_pszAppName));
}

TEST_F(StartupTest, TheApplicationIsNamedAfterTheExecutable) {
    EXPECT_EQ(std::u16string(theApp.m_pszAppName), u"demo_tests");
    EXPECT_EQ(AfxGetApp(), &theApp);
}

}  // namespace
