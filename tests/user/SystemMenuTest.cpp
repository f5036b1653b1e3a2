// The system menu: the standard items, their states as the window allows, the application's own
// items after them, reverting, and windows that have none.
#include <string>
#include <vector>

#include "tests/user/MenuFixture.h"

namespace {

using menutest::kAboutCommand;
using menutest::kDialogStyle;

// Checks the menu that GetSystemMenu hands out for a window: its items, how long its handle lives,
// and which items are enabled. The first request with FALSE makes the window's own copy and later
// ones return the same handle, until a request with TRUE or the end of the window destroys it.
// Item states are mostly read from inside the popup's opening, since they must follow the window
// as it is at that moment.
class SystemMenuTest : public menutest::MenuTest {
protected:
    // GetMenuStringW returns the length without the terminator, and 0 for an item without text,
    // which gives an empty string. Texts beyond 63 characters would be cut.
    static std::u16string text(HMENU menu, int position) {
        WCHAR buffer[64] = {};
        const int length = GetMenuStringW(menu, static_cast<UINT>(position), buffer, 64, MF_BYPOSITION);
        return std::u16string(buffer, static_cast<std::size_t>(length));
    }
};

TEST_F(SystemMenuTest, StandardItemsInOrderThenWhatTheApplicationAppends) {
    HMENU menu = GetSystemMenu(top, FALSE);
    ASSERT_TRUE(IsMenu(menu));
    EXPECT_EQ(GetSystemMenu(top, FALSE), menu);  // the same copy every time
    appendAbout(top);
    const struct {
        UINT id;
        std::u16string text;
        bool separator;
    } expected[] = {
        {SC_RESTORE, u"&Restore", false},
        {SC_MOVE, u"&Move", false},
        {SC_SIZE, u"&Size", false},
        {SC_MINIMIZE, u"Mi&nimize", false},
        {SC_MAXIMIZE, u"Ma&ximize", false},
        {0, u"", true},
        {SC_CLOSE, u"&Close\tAlt+F4", false},
        {0, u"", true},
        {kAboutCommand, u"&About Pelliton...", false},
    };
    // Must hold before the loop, which runs to the menu's own count and indexes the table with it.
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(std::size(expected)));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        SCOPED_TRACE(i);
        const auto& e = expected[i];
        // Asked by position, because the separators share the id 0 and can't be told apart by
        // command.
        EXPECT_EQ((GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0, e.separator);
        if (e.separator) continue;
        EXPECT_EQ(GetMenuItemID(menu, i), e.id);
        EXPECT_EQ(text(menu, i), e.text);
    }
}

TEST_F(SystemMenuTest, RevertDestroysTheCopyAndTheNextRequestMakesAFreshOne) {
    HMENU first = GetSystemMenu(top, FALSE);
    appendAbout(top);
    // Reverting returns no menu, and the old handle is dead from then on. Code that still wants
    // the menu has to ask again with FALSE.
    EXPECT_EQ(GetSystemMenu(top, TRUE), nullptr);
    EXPECT_FALSE(IsMenu(first));
    HMENU fresh = GetSystemMenu(top, FALSE);
    ASSERT_TRUE(IsMenu(fresh));
    EXPECT_EQ(GetMenuItemCount(fresh), 7);  // the standard items only
    EXPECT_EQ(GetMenuItemID(fresh, 6), static_cast<UINT>(SC_CLOSE));
}

TEST_F(SystemMenuTest, WindowsWithoutTheStyleHaveNoneAndAWindowTakesItsCopyAlong) {
    // It has a caption but no WS_SYSMENU, and that style is what decides.
    HWND plain = testwin::create(u"MenuTop", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 200, 100);
    EXPECT_EQ(GetSystemMenu(plain, FALSE), nullptr);
    EXPECT_EQ(GetSystemMenu(nullptr, FALSE), nullptr);
    // Nothing opens for it, from the keyboard or the caption icon.
    SendMessageW(plain, WM_SYSCOMMAND, SC_KEYMENU, u' ');
    SendMessageW(plain, WM_SYSCOMMAND, SC_MOUSEMENU, 0);
    EXPECT_EQ(idles, 0);
    // The handle is fetched before the window goes, as there is no window to ask afterwards.
    HMENU menu = GetSystemMenu(top, FALSE);
    DestroyWindow(top);
    EXPECT_FALSE(IsMenu(menu));
    DestroyWindow(plain);
}

// The state of each standard item as the menu opens, for each kind and state of window.
TEST_F(SystemMenuTest, ItemsAreEnabledAsTheWindowsStyleAndStateAllow) {
    constexpr DWORD kNoMinimize = kDialogStyle & ~WS_MINIMIZEBOX;
    // The thick frame is swapped for a dialog frame, so the window keeps a border but can't be
    // sized: only Size turns grey.
    constexpr DWORD kNoThickFrame = (kDialogStyle & ~WS_THICKFRAME) | WS_DLGFRAME;
    const struct Case {
        const char* name;
        DWORD style;
        int show;  // 0: stays normal
        // In the order of the ids that the loop below asks for; the two lists must be kept in
        // step.
        bool restore, move, size, minimize, maximize, close;
    } cases[] = {
        {"normal", kDialogStyle, 0, false, true, true, true, true, true},
        {"maximised", kDialogStyle, SW_SHOWMAXIMIZED, true, false, false, true, false, true},
        {"minimised", kDialogStyle, SW_MINIMIZE, true, false, false, false, true, true},
        {"no minimise box", kNoMinimize, 0, false, true, true, false, true, true},
        {"no thick frame", kNoThickFrame, 0, false, true, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DestroyWindow(top);
        createTop(c.style);
        GetSystemMenu(top, FALSE);  // made while normal: the states must follow the window afterwards
        // SW_HIDE is 0 as well, so this table has no way to ask for a hidden window.
        if (c.show) ShowWindow(top, c.show);
        pump();
        std::vector<bool> enabled;
        // Runs while the menu opens and refers to the local vector, so it is taken off again
        // before the vector goes. It appends, so a second popup would make the result too long and
        // fail the comparison.
        onInitMenuPopup = [&enabled](HMENU menu) {
            for (UINT id : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE})
                enabled.push_back((GetMenuState(menu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0);
        };
        // The space asks for the system menu, as Alt+Space does. The call returns once the menu
        // has closed, so the states are complete on the next line.
        SendMessageW(top, WM_SYSCOMMAND, SC_KEYMENU, u' ');
        onInitMenuPopup = {};
        EXPECT_EQ(enabled, (std::vector<bool>{c.restore, c.move, c.size, c.minimize, c.maximize, c.close}));
        EXPECT_TRUE(commands.empty());  // the host ran dry: closed without a command
    }
}

// Which standard items a window's copy holds, by its style: a window that can neither be sized,
// minimised nor maximised gets Move and Close, with the separator before Close; any of the three
// brings every item back.
TEST_F(SystemMenuTest, AWindowThatCannotChangeItsSizeOffersMoveAndCloseOnly) {
    constexpr DWORD kModal = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
    const std::vector<UINT> all{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE};
    const std::vector<UINT> moveAndClose{SC_MOVE, 0, SC_CLOSE};
    const struct Case {
        const char* name;
        DWORD style;
        DWORD exStyle;
        const std::vector<UINT>& items;  // command ids by position, 0 for the separator
    } cases[] = {
        {"modal frame", kModal, WS_EX_DLGMODALFRAME, moveAndClose},
        {"dialog frame", kModal | WS_DLGFRAME, 0, moveAndClose},
        {"sizing frame", kModal | WS_THICKFRAME, 0, all},
        {"minimise box", kModal | WS_MINIMIZEBOX, WS_EX_DLGMODALFRAME, all},
        {"maximise box", kModal | WS_MAXIMIZEBOX, 0, all},
        {"all of them", kDialogStyle, 0, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND hwnd =
            CreateWindowExW(c.exStyle, u"MenuTop", u"", c.style, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
        HMENU menu = GetSystemMenu(hwnd, FALSE);
        ASSERT_TRUE(IsMenu(menu));
        std::vector<UINT> items;
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            items.push_back(
                (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) ? 0 : GetMenuItemID(menu, i));
        EXPECT_EQ(items, c.items);
        for (UINT id : {SC_MOVE, SC_CLOSE})
            EXPECT_EQ(GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED, 0u) << "item " << id;
        DestroyWindow(hwnd);
    }
}

TEST_F(SystemMenuTest, CloseIsGreyForAClassWithoutClose) {
    // CS_NOCLOSE belongs to the class, so Close is grey although the window has the same style as
    // the others.
    testwin::registerClass(u"MenuNoClose", CS_NOCLOSE);
    HWND hwnd = testwin::create(u"MenuNoClose", kDialogStyle, 0, 0, 200, 100);
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    // Read without opening the menu: Close is already grey in the fresh copy.
    EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    DestroyWindow(hwnd);
}

}  // namespace
