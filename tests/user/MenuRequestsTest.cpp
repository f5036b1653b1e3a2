// Menu requests: items appended, inserted, removed and read back; states; submenus; bad handles.
#include <string>
#include <vector>

#include "tests/support/HeadlessFixture.h"
#include "tests/user/TestWindow.h"

namespace {

class MenuRequestsTest : public testwin::WindowTest {
protected:
    static std::u16string text(HMENU menu, UINT item, UINT flags) {
        WCHAR buffer[64] = {};
        const int length = GetMenuStringW(menu, item, buffer, 64, flags);
        return std::u16string(buffer, static_cast<std::size_t>(length));
    }
    static std::vector<UINT> ids(HMENU menu) {
        std::vector<UINT> result;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) result.push_back(GetMenuItemID(menu, i));
        return result;
    }
};

TEST_F(MenuRequestsTest, ItemsAppendedAndInsertedReadBackInOrder) {
    HMENU menu = CreatePopupMenu();
    ASSERT_TRUE(IsMenu(menu));
    EXPECT_EQ(GetMenuItemCount(menu), 0);
    EXPECT_TRUE(AppendMenuW(menu, MF_STRING, 10, u"&Open"));
    EXPECT_TRUE(AppendMenuW(menu, MF_SEPARATOR, 0, nullptr));
    EXPECT_TRUE(AppendMenuW(menu, MF_STRING | MF_GRAYED, 30, u"&Print\tCtrl+P"));
    EXPECT_TRUE(InsertMenuW(menu, 0, MF_BYPOSITION | MF_STRING, 5, u"&New"));  // before the first
    EXPECT_TRUE(InsertMenuW(menu, 30, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 20, u"&Save"));  // before Print
    EXPECT_TRUE(InsertMenuW(menu, 99, MF_BYPOSITION | MF_STRING, 40, u"E&xit"));  // past the end: appended
    EXPECT_EQ(ids(menu), (std::vector<UINT>{5, 10, 0, 20, 30, 40}));
    EXPECT_EQ(text(menu, 30, MF_BYCOMMAND), u"&Print\tCtrl+P");
    EXPECT_EQ(text(menu, 0, MF_BYPOSITION), u"&New");
    EXPECT_EQ(GetMenuStringW(menu, 30, nullptr, 0, MF_BYCOMMAND), 13);  // the length alone

    // The state of each item, by command and by position.
    const struct {
        UINT item, by, state;
    } states[] = {
        {5, MF_BYCOMMAND, MF_STRING},  {2, MF_BYPOSITION, MF_SEPARATOR}, {20, MF_BYCOMMAND, MF_CHECKED},
        {30, MF_BYCOMMAND, MF_GRAYED}, {5, MF_BYPOSITION, MF_STRING},
    };
    for (const auto& c : states) EXPECT_EQ(GetMenuState(menu, c.item, c.by), c.state) << c.item;

    EXPECT_EQ(EnableMenuItem(menu, 30, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);  // the previous state
    EXPECT_EQ(EnableMenuItem(menu, 1, MF_BYPOSITION | MF_DISABLED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(menu, 30, MF_BYCOMMAND), 0u);
    EXPECT_EQ(GetMenuState(menu, 10, MF_BYCOMMAND), static_cast<UINT>(MF_DISABLED));
    EXPECT_EQ(CheckMenuItem(menu, 20, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 40, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(GetMenuState(menu, 40, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));

    EXPECT_TRUE(DeleteMenu(menu, 2, MF_BYPOSITION));  // the separator
    EXPECT_TRUE(RemoveMenu(menu, 40, MF_BYCOMMAND));
    EXPECT_FALSE(DeleteMenu(menu, 40, MF_BYCOMMAND));  // gone already
    EXPECT_EQ(ids(menu), (std::vector<UINT>{5, 10, 20, 30}));
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(menu));
}

TEST_F(MenuRequestsTest, SubmenusAreFoundByCommandAndGoWithTheirItem) {
    HMENU outer = CreatePopupMenu();
    HMENU inner = CreatePopupMenu();
    HMENU kept = CreatePopupMenu();
    AppendMenuW(inner, MF_STRING, 71, u"&Deep");
    AppendMenuW(outer, MF_STRING, 1, u"&One");
    ASSERT_TRUE(AppendMenuW(outer, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), u"&More"));
    ASSERT_TRUE(AppendMenuW(outer, MF_POPUP, reinterpret_cast<UINT_PTR>(kept), u"&Kept"));

    EXPECT_EQ(GetSubMenu(outer, 1), inner);
    EXPECT_EQ(GetSubMenu(outer, 0), nullptr);
    EXPECT_EQ(GetMenuItemID(outer, 1), static_cast<UINT>(-1));  // a popup item has no command
    EXPECT_EQ(GetMenuState(outer, 1, MF_BYPOSITION), static_cast<UINT>((1 << 8) | MF_POPUP));  // one item inside
    EXPECT_EQ(text(outer, 71, MF_BYCOMMAND), u"&Deep");  // by command reaches into submenus
    EXPECT_EQ(EnableMenuItem(outer, 71, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(inner, 0, MF_BYPOSITION), static_cast<UINT>(MF_GRAYED));

    // Menus form a tree: a menu cannot hold itself or a menu that holds it.
    EXPECT_FALSE(AppendMenuW(inner, MF_POPUP, reinterpret_cast<UINT_PTR>(outer), u"Loop"));
    EXPECT_FALSE(AppendMenuW(outer, MF_POPUP, reinterpret_cast<UINT_PTR>(outer), u"Self"));

    EXPECT_TRUE(RemoveMenu(outer, 2, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(kept));  // removing leaves the submenu to the caller
    EXPECT_TRUE(DeleteMenu(outer, 1, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(inner));  // deleting destroys it
    AppendMenuW(outer, MF_POPUP, reinterpret_cast<UINT_PTR>(kept), u"&Kept");
    EXPECT_TRUE(DestroyMenu(outer));
    EXPECT_FALSE(IsMenu(kept));  // destroyed with the menu that held it
}

TEST_F(MenuRequestsTest, StaleNullAndForeignHandlesAreRefused) {
    HMENU stale = CreatePopupMenu();
    AppendMenuW(stale, MF_STRING, 1, u"&One");
    DestroyMenu(stale);
    HMENU live = CreatePopupMenu();
    AppendMenuW(live, MF_STRING, 1, u"&One");
    testwin::registerClass(u"MenuReqWindow");
    HWND window = testwin::create(u"MenuReqWindow", WS_OVERLAPPED, 0, 0, 100, 100);
    const HMENU bad[] = {nullptr, stale, reinterpret_cast<HMENU>(window), reinterpret_cast<HMENU>(0x4D0000000001ull)};
    for (HMENU menu : bad) {
        SCOPED_TRACE(reinterpret_cast<std::uintptr_t>(menu));
        WCHAR buffer[8] = {u'x'};
        EXPECT_FALSE(IsMenu(menu));
        EXPECT_EQ(GetMenuItemCount(menu), -1);
        EXPECT_FALSE(AppendMenuW(menu, MF_STRING, 2, u"Two"));
        EXPECT_FALSE(InsertMenuW(menu, 0, MF_BYPOSITION, 2, u"Two"));
        EXPECT_FALSE(DeleteMenu(menu, 0, MF_BYPOSITION));
        EXPECT_FALSE(RemoveMenu(menu, 1, MF_BYCOMMAND));
        EXPECT_EQ(GetMenuItemID(menu, 0), static_cast<UINT>(-1));
        EXPECT_EQ(GetMenuStringW(menu, 1, buffer, 8, MF_BYCOMMAND), 0);
        EXPECT_EQ(buffer[0], u'x');  // untouched
        EXPECT_EQ(GetMenuState(menu, 1, MF_BYCOMMAND), static_cast<UINT>(-1));
        EXPECT_EQ(EnableMenuItem(menu, 1, MF_GRAYED), -1);
        EXPECT_EQ(CheckMenuItem(menu, 1, MF_CHECKED), static_cast<DWORD>(-1));
        EXPECT_EQ(GetSubMenu(menu, 0), nullptr);
        EXPECT_FALSE(DestroyMenu(menu));
        EXPECT_FALSE(TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, window, nullptr));
        // A stale handle as a submenu is refused too.
        EXPECT_FALSE(AppendMenuW(live, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), u"Sub"));
    }
    // Items that do not exist in a live menu, and positions out of range.
    EXPECT_EQ(GetMenuItemID(live, 1), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuItemID(live, -1), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuState(live, 99, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_FALSE(InsertMenuW(live, 99, MF_BYCOMMAND, 2, u"Two"));
    EXPECT_EQ(GetMenuItemCount(live), 1);
    // A menu tracked for an owner that is not a window does not open.
    EXPECT_FALSE(TrackPopupMenu(live, TPM_RETURNCMD, 10, 10, 0, nullptr, nullptr));
    DestroyWindow(window);
}

}  // namespace
