// The demo's own dialog templates, built from the embedded resources: the sizes the pinned base
// units give, the controls where the templates put them, and the About box's icon drawn.
#include "demo/res/PellitonResources.h"
#include "demo/res/resource.h"
#include "platform/user/Resources.h"
#include "tests/comctl/DialogFixture.h"
#include "tests/comctl/PixelProbe.h"

namespace dialog_test {
namespace {

// Builds the demo's dialogs from their embedded templates and compares the resulting pixels with
// fixed numbers. SetUp loads the resources that create() looks up by id, and TearDown empties that
// shared store again. Positions are read relative to the parent, so they do not depend on where
// the dialog stands on the screen.
class DemoDialogs : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(LoadPellitonResources());
    }
    void TearDown() override {
        DialogTest::TearDown();
        platform::user::Resources::instance().clear();
    }
    // Returns null when the dialog cannot be made, so each test asserts the handle before using
    // it.
    HWND create(WORD id) {
        return CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), nullptr, &DialogTest::dialogProc, 0);
    }
};

RECT clientOf(HWND hwnd) {
    RECT rect{};
    GetClientRect(hwnd, &rect);
    return rect;
}

// GetWindowRect answers in screen coordinates. Mapping both corners from the screen (null) to the
// parent turns them into the parent's client coordinates.
RECT placeOf(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(DemoDialogs, MainDialogIsLaidOutInShellDialogUnits) {
    handler() = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
        // TRUE leaves the first focus to the dialog manager, which the focus check below depends
        // on.
        return message == WM_INITDIALOG ? std::optional<INT_PTR>(TRUE) : std::nullopt;
    };
    const HWND dialog = create(IDD_PELLITON_DIALOG);
    ASSERT_NE(dialog, nullptr);
    // A horizontal unit is a quarter of the base width and a vertical one an eighth of the height:
    // 320 * 7 / 4 = 560 and 200 * 13 / 8 = 325.
    EXPECT_TRUE(clientOf(dialog) == (RECT{0, 0, 560, 325})) << "320x200 units of 7x13 pixels";
    EXPECT_TRUE(IsWindowVisible(dialog)) << "the template is WS_VISIBLE";
    EXPECT_TRUE(placeOf(GetDlgItem(dialog, IDC_LIST_PLAIN)) == (RECT{12, 11, 12 + 252, 11 + 302}));
    EXPECT_TRUE(placeOf(GetDlgItem(dialog, IDC_LIST_FILL)) == (RECT{275, 11, 275 + 273, 11 + 302}));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_LIST_PLAIN)) << "the first tab stop";
    DestroyWindow(dialog);
}

TEST_F(DemoDialogs, AboutBoxShowsItsIconAndItsDefaultButton) {
    const HWND dialog = create(IDD_ABOUTBOX);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(clientOf(dialog) == (RECT{0, 0, 298, 101}));
    EXPECT_TRUE(GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    // The icon is reached as the dialog's first child, without an id.
    const HWND icon = GetWindow(dialog, GW_CHILD);
    EXPECT_TRUE(placeOf(icon) == (RECT{25, 23, 25 + 32, 23 + 32})) << "an icon static takes the icon's size";
    EXPECT_TRUE(placeOf(GetDlgItem(dialog, IDOK)) == (RECT{198, 67, 198 + 88, 67 + 23}));
    EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
    ShowWindow(dialog, SW_SHOW);
    pump();
    // Read after showing and pumping, so that the paint messages have run.
    const listview_test::PixelProbe pixels(icon);
    int painted = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (pixels.at(x, y) != listview_test::systemColorOf(COLOR_BTNFACE)) ++painted;
    // More than 256 of the 1024 pixels must differ from the dialog's background colour.
    EXPECT_GT(painted, 32 * 32 / 4) << "the application icon is drawn";
    DestroyWindow(dialog);
}

}  // namespace
}  // namespace dialog_test
