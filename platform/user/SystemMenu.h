// The system menu: each window's own copy of the standard items, their states, where it opens, and
// the default handling that opens it (SC_KEYMENU, SC_MOUSEMENU, WM_CONTEXTMENU on the caption).
#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/user/Window.h"
#include "platform/win32/Win32.h"

namespace platform::user {

class SystemMenu {
public:
    // GetSystemMenu: the window's own copy, made with the standard items its style has a use for on the
    // first request; null for a window without WS_SYSMENU, and after a revert, which destroys the copy.
    static HMENU get(HWND hwnd, bool revert);
    // Enables the standard items as the window's style and state allow.
    static void updateStates(HWND hwnd, HMENU menu);
    // Under the caption icon: the outer top-left, inside the frame, below the caption band.
    static gfx::Point underIcon(const Window& window);

    // Opens the menu, runs it and sends the chosen command as WM_SYSCOMMAND once it has closed.
    static void openFromKeyboard(HWND hwnd);
    static void openFromMouse(HWND hwnd);
    // WM_CONTEXTMENU of a top-level window: opens at the point when it is on the caption.
    static void openFromContextMenu(HWND hwnd, LPARAM lParam);

private:
    static HMENU makeStandard(DWORD style);
    static void open(HWND hwnd, gfx::Point at, bool fromKeyboard);
};

}  // namespace platform::user
