// The window manager's record of one menu: its items in order.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/Win32.h"

namespace platform::user {

struct MenuItem {
    UINT flags = 0;  // MF_SEPARATOR, MF_POPUP, MF_GRAYED, MF_DISABLED, MF_CHECKED, ...
    UINT_PTR id = 0;  // the command; for a popup item, its submenu's handle
    std::u16string text;  // "&Close\tAlt+F4": mnemonic prefix, then the accelerator text after a tab

    bool isSeparator() const { return (flags & MF_SEPARATOR) != 0; }
    bool isPopup() const { return (flags & MF_POPUP) != 0; }
    bool isEnabled() const { return (flags & (MF_GRAYED | MF_DISABLED)) == 0; }
    // An item the user can highlight and choose.
    bool isSelectable() const { return !isSeparator() && isEnabled(); }
    HMENU subMenu() const { return isPopup() ? reinterpret_cast<HMENU>(id) : nullptr; }
};

struct Menu {
    HMENU handle = nullptr;
    bool popup = false;  // made by CreatePopupMenu (or a system menu) rather than CreateMenu
    std::vector<MenuItem> items;
};

}  // namespace platform::user
