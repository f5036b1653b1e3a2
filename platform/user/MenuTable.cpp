// Menus and their items: creation, destruction with submenus, finding, inserting and removing items.
#include "platform/user/MenuTable.h"

#include <memory>

#include "platform/user/HandleTags.h"

namespace platform::user {

namespace {

// Deeper nesting than this is refused; it also bounds every walk through submenus.
constexpr int kMaxDepth = 32;

// The bits an item keeps of the flags it was made with.
constexpr UINT kItemBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MF_MENUBREAK |
                           MF_MENUBARBREAK | MF_HILITE | MF_DEFAULT | MF_RIGHTJUSTIFY;
// Kinds of item that this window manager does not draw.
constexpr UINT kBitmapItem = 0x0004;
constexpr UINT kOwnerDrawItem = 0x0100;

std::uintptr_t key(HMENU handle) { return reinterpret_cast<std::uintptr_t>(handle); }

}  // namespace

MenuTable::MenuTable() : m_menus(kMenuTag) {}

HMENU MenuTable::create(bool popup) {
    auto record = std::make_unique<Menu>();
    record->popup = popup;
    const auto handle = reinterpret_cast<HMENU>(m_menus.insert(std::move(record)));
    // The handle exists only after insertion, so it is written back into the record; insert()
    // relies on it to tell which menu a location is in.
    find(handle)->handle = handle;
    return handle;
}

Menu* MenuTable::find(HMENU handle) const { return m_menus.find(key(handle)); }

bool MenuTable::destroy(HMENU handle) {
    if (!find(handle)) return false;
    destroyTree(handle, 0);
    return true;
}

void MenuTable::destroyTree(HMENU handle, int depth) {
    // The record leaves the table before its submenus are visited, so a submenu held by two items
    // is destroyed once and the second visit finds nothing.
    auto record = m_menus.remove(key(handle));
    if (!record || depth > kMaxDepth) return;
    for (const MenuItem& item : record->items)
        if (HMENU sub = item.subMenu()) destroyTree(sub, depth + 1);
}

std::optional<MenuTable::Location> MenuTable::locate(HMENU handle, UINT item, UINT byFlags) const {
    Menu* menu = find(handle);
    if (!menu) return std::nullopt;
    if (byFlags & MF_BYPOSITION) {
        // Positions count in this menu only and do not reach into submenus.
        if (item >= menu->items.size()) return std::nullopt;
        return Location{menu, item};
    }
    // By command: the menu's own items first, then each submenu in turn, as deep as they go.
    struct Walk {
        const MenuTable& table;
        UINT command;
        // Items are taken in order and a submenu is searched at its place: command 5 in the
        // submenu of item 0 is found before command 5 at item 1.
        std::optional<Location> operator()(Menu* m, int depth) const {
            if (depth > kMaxDepth) return std::nullopt;
            for (std::size_t i = 0; i < m->items.size(); ++i) {
                const MenuItem& it = m->items[i];
                // A popup item is searched through but not matched itself, because its id is a
                // handle and could equal a command by chance.
                if (it.isPopup()) {
                    // A submenu can be destroyed on its own while an item still names it; such an
                    // item is passed over.
                    if (Menu* sub = table.find(it.subMenu()))
                        if (auto found = (*this)(sub, depth + 1)) return found;
                } else if (!it.isSeparator() && it.id == command) {
                    return Location{m, i};
                }
            }
            return std::nullopt;
        }
    };
    return Walk{*this, item}(menu, 0);
}

bool MenuTable::contains(HMENU outer, HMENU inner, int depth) const {
    // Tested before any lookup, so a menu also counts as holding itself and cannot become its own
    // submenu.
    if (outer == inner) return true;
    const Menu* menu = find(outer);
    if (!menu || depth > kMaxDepth) return false;
    for (const MenuItem& item : menu->items)
        if (item.isPopup() && contains(item.subMenu(), inner, depth + 1)) return true;
    return false;
}

std::optional<MenuItem> MenuTable::makeItem(HMENU into, UINT flags, UINT_PTR id, const char16_t* text) const {
    if (flags & (kBitmapItem | kOwnerDrawItem)) return std::nullopt;
    MenuItem item;
    // Bits that say how to insert, such as MF_BYPOSITION, are not kept with the item.
    item.flags = flags & kItemBits;
    if (item.isSeparator()) {
        // Separator wins over popup: no handle is stored, and subMenu() gives null for the item.
        item.flags &= ~MF_POPUP;
        return item;
    }
    if (item.isPopup()) {
        // The submenu must exist and must not hold the menu it is put into: menus form a tree.
        const auto sub = reinterpret_cast<HMENU>(id);
        if (!find(sub) || contains(sub, into, 0)) return std::nullopt;
    }
    item.id = id;
    if (text) item.text = text;
    return item;
}

bool MenuTable::insert(HMENU handle, UINT position, UINT flags, UINT_PTR id, const char16_t* text) {
    Menu* menu = find(handle);
    if (!menu) return false;
    // Built and checked before the position is looked at, so a refused item leaves the menu
    // unchanged.
    auto item = makeItem(handle, flags, id, text);
    if (!item) return false;
    // By position, 7 in a menu of 3 items appends. By command, an unknown number other than -1
    // fails in locate below.
    if (position == static_cast<UINT>(-1) || ((flags & MF_BYPOSITION) && position >= menu->items.size())) {
        menu->items.push_back(std::move(*item));
        return true;
    }
    auto at = locate(handle, position, flags & MF_BYPOSITION);
    if (!at) return false;
    // By command the place may lie in a submenu, while makeItem checked only against the outer
    // menu. If A holds B and the command is in B, inserting B there passes the first check, but
    // would put B inside itself.
    if (at->menu->handle != handle && item->isPopup() && contains(item->subMenu(), at->menu->handle, 0)) return false;
    at->menu->items.insert(at->menu->items.begin() + static_cast<std::ptrdiff_t>(at->index), std::move(*item));
    return true;
}

bool MenuTable::append(HMENU handle, UINT flags, UINT_PTR id, const char16_t* text) {
    return insert(handle, static_cast<UINT>(-1), flags & ~MF_BYPOSITION, id, text);
}

bool MenuTable::remove(HMENU handle, UINT position, UINT byFlags, bool destroySubMenu) {
    auto at = locate(handle, position, byFlags);
    if (!at) return false;
    // A copy, because the reference into the vector does not survive the erase below.
    const MenuItem item = at->item();
    at->menu->items.erase(at->menu->items.begin() + static_cast<std::ptrdiff_t>(at->index));
    // The item is already gone, so no entry is left naming a destroyed submenu. Without the flag
    // the submenu lives on and its handle can be used again.
    if (destroySubMenu)
        if (HMENU sub = item.subMenu()) destroy(sub);
    return true;
}

HMENU MenuTable::systemMenuOf(HWND hwnd) const {
    const auto it = m_systemMenus.find(hwnd);
    // The menu may have been destroyed through its handle without the map being told, so the entry
    // counts only while the handle is still found.
    return it != m_systemMenus.end() && find(it->second) ? it->second : nullptr;
}

void MenuTable::setSystemMenu(HWND hwnd, HMENU menu) {
    // Only the association changes here; a menu that was set before is not destroyed.
    if (menu) m_systemMenus[hwnd] = menu;
    else m_systemMenus.erase(hwnd);
}

void MenuTable::forgetWindow(HWND hwnd) {
    const auto it = m_systemMenus.find(hwnd);
    if (it == m_systemMenus.end()) return;
    // If the menu is already gone this does nothing, and the entry is erased all the same.
    destroy(it->second);
    m_systemMenus.erase(it);
}

void MenuTable::clear() {
    m_menus.clear();
    m_systemMenus.clear();
    // The pointer is not owned: the loop lives on the stack of its track() call.
    m_activeLoop = nullptr;
}

}  // namespace platform::user
