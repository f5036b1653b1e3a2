// The C edge for menus: the menu requests, popup tracking and the system menu.
#include <algorithm>

#include "platform/user/MenuLoop.h"
#include "platform/user/SystemMenu.h"
#include "platform/user/WindowManager.h"

using platform::user::MenuItem;
using platform::user::MenuLoop;
using platform::user::MenuTable;
using platform::user::SystemMenu;
using platform::user::TrackRequest;
using platform::user::WindowManager;

namespace {

// Maps the C menu calls onto the manager's menu table and the loop that tracks popups. Calls on a
// single item first locate it by command or by position, as the flags say, and then read or edit
// the item in place. Failure values differ between the calls, all ones, -1, 0 or null, because
// Win32 callers test for them. Tracking returns after the loop has finished, and the chosen
// command is delivered then.
MenuTable& menus() { return WindowManager::instance().menus(); }

constexpr UINT kNoItem = static_cast<UINT>(-1);

std::optional<MenuTable::Location> locate(HMENU menu, UINT item, UINT flags) {
    return menus().locate(menu, item, flags & MF_BYPOSITION);
}

}  // namespace

HMENU CreateMenu() { return menus().create(false); }

HMENU CreatePopupMenu() { return menus().create(true); }

BOOL DestroyMenu(HMENU hMenu) { return menus().destroy(hMenu) ? TRUE : FALSE; }

BOOL IsMenu(HMENU hMenu) { return menus().find(hMenu) ? TRUE : FALSE; }

BOOL AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem) {
    return menus().append(hMenu, uFlags, uIDNewItem, lpNewItem) ? TRUE : FALSE;
}

BOOL InsertMenuW(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem) {
    return menus().insert(hMenu, uPosition, uFlags, uIDNewItem, lpNewItem) ? TRUE : FALSE;
}

BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
    // The last argument is the whole difference from RemoveMenu: in Win32, deleting an item also
    // destroys its submenu, while removing it leaves the submenu usable.
    return menus().remove(hMenu, uPosition, uFlags & MF_BYPOSITION, true) ? TRUE : FALSE;
}

BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
    return menus().remove(hMenu, uPosition, uFlags & MF_BYPOSITION, false) ? TRUE : FALSE;
}

int GetMenuItemCount(HMENU hMenu) {
    const auto* menu = menus().find(hMenu);
    // An empty menu gives 0, so -1 is needed to report a handle that is no menu.
    return menu ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int nPos) {
    // Tested before the cast, which would turn a negative position into a very large one.
    if (nPos < 0) return kNoItem;
    const auto at = locate(hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
    // A popup item opens a submenu instead of sending a command, so it has no identifier to
    // report.
    if (!at || at->item().isPopup()) return kNoItem;
    return static_cast<UINT>(at->item().id);
}

int GetMenuStringW(HMENU hMenu, UINT uIDItem, LPWSTR lpString, int cchMax, UINT flags) {
    const auto at = locate(hMenu, uIDItem, flags);
    if (!at) return 0;
    const std::u16string& text = at->item().text;
    // Without a usable buffer the result is the full length, not counting the NUL, so callers can
    // size one.
    if (!lpString || cchMax <= 0) return static_cast<int>(text.size());
    // Room is kept for the NUL: with cchMax 4, the text Open is cut to Ope and the result is 3.
    const int count = std::min(static_cast<int>(text.size()), cchMax - 1);
    std::copy_n(text.data(), count, lpString);
    lpString[count] = 0;
    return count;
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
    const auto at = locate(hMenu, uId, uFlags);
    if (!at) return kNoItem;
    const MenuItem& item = at->item();
    if (!item.isPopup()) return item.flags & 0xFFFF;
    // A popup item tells the number of items of its submenu in the high byte.
    const auto* sub = menus().find(item.subMenu());
    // The count has one byte, so it stops at 255; 300 items would otherwise spill into higher
    // bits. A submenu that no longer exists counts as 0.
    const UINT count = sub ? static_cast<UINT>(std::min<std::size_t>(sub->items.size(), 0xFF)) : 0;
    // Three items and flags of 0x10 give 0x310.
    return (count << 8) | (item.flags & 0xFF);
}

BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
    // The same argument carries both the way to find the item and its new state, so MF_BYPOSITION
    // is read here and the state bits below.
    const auto at = locate(hMenu, uIDEnableItem, uEnable);
    if (!at) return -1;
    UINT& flags = at->item().flags;
    const UINT previous = flags & (MF_GRAYED | MF_DISABLED);
    // The reference points at the stored item, so this changes the menu itself. Other bits, such
    // as the check mark, are kept.
    flags = (flags & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    // 0 means the item was enabled before, which differs from the -1 for a missing item.
    return static_cast<BOOL>(previous);
}

DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
    const auto at = locate(hMenu, uIDCheckItem, uCheck);
    if (!at) return static_cast<DWORD>(-1);
    UINT& flags = at->item().flags;
    const UINT previous = flags & MF_CHECKED;
    // Without MF_CHECKED in the argument the mark is cleared, since MF_UNCHECKED is 0.
    flags = (flags & ~MF_CHECKED) | (uCheck & MF_CHECKED);
    return previous;
}

HMENU GetSubMenu(HMENU hMenu, int nPos) {
    if (nPos < 0) return nullptr;
    const auto at = locate(hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
    // The submenu is looked up again, because an item can still hold the handle of a menu that was
    // destroyed.
    return at && menus().find(at->item().subMenu()) ? at->item().subMenu() : nullptr;
}

BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS) {
    TrackRequest request;
    request.menu = hMenu;
    request.owner = hWnd;
    request.at = {x, y};
    request.flags = uFlags;
    const auto result = MenuLoop::track(request);
    if (!result.ran) return FALSE;
    // The caller takes the command from the result here, so no WM_COMMAND is posted as well.
    if (uFlags & TPM_RETURNCMD) return static_cast<BOOL>(result.command);
    // The command goes to the owner as a posted WM_COMMAND, after the menu has gone.
    if (result.command && !(uFlags & TPM_NONOTIFY) && IsWindow(hWnd))
        PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(result.command, 0), 0);
    // Reports that the menu was shown, even when no command was chosen.
    return TRUE;
}

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*) {
    return TrackPopupMenuEx(hMenu, uFlags, x, y, hWnd, nullptr);
}

BOOL EndMenu() { return MenuLoop::endActive() ? TRUE : FALSE; }

HMENU GetSystemMenu(HWND hWnd, BOOL bRevert) { return SystemMenu::get(hWnd, bRevert != FALSE); }
