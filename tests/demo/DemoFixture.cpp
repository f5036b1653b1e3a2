// The program's fixtures: resources, controls and a modeless main dialog per test.
#include "tests/demo/DemoFixture.h"

#include "demo/res/PellitonResources.h"
#include "platform/user/WindowManager.h"

// Prepares each test in layers: the headless base first, then resources and common controls, and
// for main dialog tests a modeless dialog registered as the application's main window. The static
// helpers measure windows through ordinary Win32 calls, so tests can compare column widths, client
// sizes and positions. The scripted host is created here too, and kept at hand for the tests to
// drive input.
void DemoTest::SetUp() {
    HeadlessTest::SetUp();
    ASSERT_TRUE(LoadPellitonResources());
    INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&icc));
}

std::unique_ptr<platform::host::HeadlessHost> DemoTest::createHost() {
    auto host = std::make_unique<ScriptedHost>(screenAt(displayDpi()), displayDpi());
    // A borrowed pointer: ownership goes to the caller with the return, so m_script is good only
    // as long as that host lives.
    m_script = host.get();
    return host;
}

std::vector<HWND> DemoTest::windowsTitled(const char16_t* title) {
    std::vector<HWND> found;
    platform::user::WindowManager::instance().forEachTopLevel([&](const platform::user::Window& w) {
        if (w.text == title) found.push_back(w.handle);
    });
    return found;
}

std::vector<int> DemoTest::columnWidths(HWND list) {
    const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    std::vector<int> widths;
    for (int i = 0; i < count; ++i)
        widths.push_back(static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0)));
    return widths;
}

int DemoTest::columnsTotal(HWND list) {
    int total = 0;
    for (int width : columnWidths(list)) total += width;
    return total;
}

int DemoTest::clientWidth(HWND hwnd) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return rc.right - rc.left;
}

RECT DemoTest::rectInParent(HWND hwnd) {
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    // A null source window means screen coordinates; the RECT is passed as its two corner points.
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

void DemoTest::setClientSize(HWND hwnd, int width, int height) {
    // Starts from the wanted client area and grows it by the frame, so left and top turn negative.
    // With a frame of 8 on each side, a width of 300 becomes -8 to 308, an outer width of 316.
    RECT outer{0, 0, width, height};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)));
    RECT now{};
    GetWindowRect(hwnd, &now);
    MoveWindow(hwnd, now.left, now.top, outer.right - outer.left, outer.bottom - outer.top, TRUE);
}

void MainDialogTest::TearDown() {
    // Cleared first, so that the application does not keep a pointer to this test's dialog.
    AfxGetApp()->m_pMainWnd = nullptr;
    DemoTest::TearDown();
}

void MainDialogTest::SetUp() {
    DemoTest::SetUp();
    ASSERT_TRUE(m_dlg.Create(IDD_PELLITON_DIALOG));
    // As the application makes it: the owner of the boxes it opens.
    AfxGetApp()->m_pMainWnd = &m_dlg;
    pump();
    ASSERT_NE(plainList(), nullptr);
    ASSERT_NE(fillList(), nullptr);
}
