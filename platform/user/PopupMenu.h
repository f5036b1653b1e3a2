// A popup menu on the screen: its own top-level window of the menu class, the items it shows, the
// highlighted item, and its painting. The menu loop (MenuLoop) drives it.
#pragma once

#include <vector>

#include "platform/gfx/Canvas.h"
#include "platform/user/Menu.h"
#include "platform/user/PopupMenuLayout.h"
#include "platform/win32/Win32.h"

namespace platform::user {

class PopupMenu {
public:
    // The items are a copy taken when the menu opens, after the owner has prepared them.
    PopupMenu(HMENU menu, std::vector<MenuItem> items);
    ~PopupMenu();
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    // Creates the window where the flags place it against the point, kept on the screen, and shows
    // it above every other window without activating it. False when the window could not be made.
    bool open(HWND owner, gfx::Point at, UINT flags);
    void close();
    HWND window() const { return m_window; }
    bool isOpen() const;
    gfx::Rect screenRect() const;

    HMENU menu() const { return m_menu; }
    const std::vector<MenuItem>& items() const { return m_items; }
    int itemAtScreen(gfx::Point screen) const;
    int hot() const { return m_hot; }
    void setHot(int index);

    // Where a menu of this size goes for the point and the alignment flags, moved to stay on the screen.
    static gfx::Rect placement(gfx::Point at, gfx::Size size, UINT flags, gfx::Size screen);

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static void registerClass();
    void paint(gfx::Canvas& canvas) const;
    void paintItem(gfx::Canvas& canvas, std::size_t index) const;
    void invalidateItem(int index) const;

    HMENU m_menu;
    std::vector<MenuItem> m_items;
    gfx::Font m_font;
    PopupMenuLayout m_layout;
    HWND m_window = nullptr;
    int m_hot = -1;
};

}  // namespace platform::user
