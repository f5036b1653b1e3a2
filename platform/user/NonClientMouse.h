// The default processing of mouse messages on a window's caption and frame: moving, sizing, the
// caption buttons, the system menu's icon, a double-click to maximise and a right-click's context menu.
#pragma once

#include "platform/win32/Win32.h"

namespace platform::user {

class NonClientMouse {
public:
    // Each returns whether it took the message (false leaves it to the rest of the default procedure).
    static bool leftDown(HWND hwnd, int hit, LPARAM screenPoint);
    static bool leftDoubleClick(HWND hwnd, int hit, LPARAM screenPoint);
    static bool rightUp(HWND hwnd, int hit, LPARAM screenPoint);
    // The default WM_SYSCOMMAND of SC_MOVE and SC_SIZE: the platform's move and size loop.
    static void sysCommandMoveSize(HWND hwnd, WPARAM command);
};

}  // namespace platform::user
