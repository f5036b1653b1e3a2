// The common controls' classes are registered when the program starts, as the controls' library
// registers them on loading: this program links the library and never calls InitCommonControlsEx.
#include <gtest/gtest.h>

#include "platform/comctl/CommonControls.h"
#include "platform/win32/Win32.h"
#include "tests/support/DialogTemplates.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using StartupClassesTest = HeadlessTest;

TEST_F(StartupClassesTest, TheControlsClassesAreThereBeforeAnyInitialization) {
    ASSERT_FALSE(platform::comctl::lastInitialization().has_value());
    for (LPCWSTR name : {WC_LISTVIEWW, WC_HEADERW, u"Static", u"Button"}) {
        WNDCLASSEXW info{};
        info.cbSize = sizeof(info);
        EXPECT_TRUE(GetClassInfoExW(nullptr, name, &info)) << static_cast<int>(name[0]);
    }
}

TEST_F(StartupClassesTest, ADialogHoldingAListViewOpensBeforeAnyInitialization) {
    dialog_test::DialogShape shape;
    shape.items.push_back(
        {std::u16string(WC_LISTVIEWW), std::u16string(u""), WS_CHILD | WS_VISIBLE | LVS_REPORT, 5, 5, 100, 60, 1001});
    const dialog_test::TemplateBuffer buffer(dialog_test::extendedTemplate(shape));
    const HWND dialog = CreateDialogIndirectParamW(nullptr, buffer.get(), nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    const HWND list = GetDlgItem(dialog, 1001);
    ASSERT_NE(list, nullptr);
    // A real list view: it made its header.
    EXPECT_NE(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)), nullptr);
    DestroyWindow(dialog);
    // And the initialization still reports what it accepted.
    INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
    EXPECT_TRUE(InitCommonControlsEx(&icc));
    ASSERT_TRUE(platform::comctl::lastInitialization().has_value());
    EXPECT_EQ(platform::comctl::lastInitialization()->dwICC, static_cast<DWORD>(ICC_LISTVIEW_CLASSES));
}

}  // namespace
