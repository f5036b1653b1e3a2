// Fixtures for the program's tests: its resources and controls ready on a scripted headless host, and
// the main dialog made modeless so that a test can look at it between inputs.
#pragma once

#include <string>
#include <vector>

#include "demo/PellitonDlg.h"
#include "tests/demo/ScriptedHost.h"
#include "tests/support/HeadlessFixture.h"

class DemoTest : public HeadlessTest {
protected:
    void SetUp() override;
    std::unique_ptr<platform::host::HeadlessHost> createHost() override;

    ScriptedHost& script() { return *m_script; }

    // Top-level windows whose caption is `title`, in z-order.
    static std::vector<HWND> windowsTitled(const char16_t* title);
    static std::vector<int> columnWidths(HWND list);
    static int columnsTotal(HWND list);
    static int clientWidth(HWND hwnd);
    // The window's outer rectangle in its parent's client coordinates.
    static RECT rectInParent(HWND hwnd);
    // Resizes a top-level window so that its client area is width x height.
    static void setClientSize(HWND hwnd, int width, int height);

private:
    ScriptedHost* m_script = nullptr;
};

class MainDialogTest : public DemoTest {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND dialog() const { return m_dlg.GetSafeHwnd(); }
    HWND plainList() const { return ::GetDlgItem(dialog(), IDC_LIST_PLAIN); }
    HWND fillList() const { return ::GetDlgItem(dialog(), IDC_LIST_FILL); }

    CPellitonDlg m_dlg;
};

// The main dialog on a display of the parameter's dots per inch.
class ScaledMainDialogTest : public MainDialogTest, public ::testing::WithParamInterface<int> {
protected:
    int displayDpi() const override { return GetParam(); }
};

// The scales every scaled test runs at: the classic, one and a half and twice.
inline constexpr int kTestedDpis[] = {96, 144, 192};
inline std::string dpiName(const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "dpi"; }
