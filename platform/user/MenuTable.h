// Every menu of the program behind opaque handles, the items' requests, and the windows' system menus.
#pragma once

#include <map>
#include <optional>

#include "platform/user/HandleTable.h"
#include "platform/user/Menu.h"
#include "platform/win32/Win32.h"

namespace platform::user {

class MenuLoop;

class MenuTable {
public:
    MenuTable();

    HMENU create(bool popup);
    // Destroys the menu and the submenus of its popup items; false for a stale handle.
    bool destroy(HMENU handle);
    Menu* find(HMENU handle) const;

    // An item found by position in the menu itself, or by command in it or any of its submenus.
    struct Location {
        Menu* menu = nullptr;
        std::size_t index = 0;
        MenuItem& item() const { return menu->items[index]; }
    };
    std::optional<Location> locate(HMENU handle, UINT item, UINT byFlags) const;

    // InsertMenuW before the given item; a position past the end (or (UINT)-1) appends.
    bool insert(HMENU handle, UINT position, UINT flags, UINT_PTR id, const char16_t* text);
    bool append(HMENU handle, UINT flags, UINT_PTR id, const char16_t* text);
    // DeleteMenu (destroySubMenu) and RemoveMenu.
    bool remove(HMENU handle, UINT position, UINT byFlags, bool destroySubMenu);

    // The window's own copy of the system menu, if it has one that still exists.
    HMENU systemMenuOf(HWND hwnd) const;
    void setSystemMenu(HWND hwnd, HMENU menu);
    // A window is gone: its system menu goes with it.
    void forgetWindow(HWND hwnd);

    // The popup menu being tracked, one at a time.
    MenuLoop* activeLoop() const { return m_activeLoop; }
    void setActiveLoop(MenuLoop* loop) { m_activeLoop = loop; }

    // Drops every menu (the window manager's reset).
    void clear();

private:
    std::optional<MenuItem> makeItem(HMENU into, UINT flags, UINT_PTR id, const char16_t* text) const;
    bool contains(HMENU outer, HMENU inner, int depth) const;
    void destroyTree(HMENU handle, int depth);

    HandleTable<Menu> m_menus;
    std::map<HWND, HMENU> m_systemMenus;
    MenuLoop* m_activeLoop = nullptr;
};

}  // namespace platform::user
