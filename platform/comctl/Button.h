// The "Button" control as a push button (BS_PUSHBUTTON, BS_DEFPUSHBUTTON): painted, pressed by
// mouse, Space or Enter, and reporting BN_CLICKED to its parent.
#pragma once

#include "platform/win32/Win32.h"

namespace platform::comctl {

// Registers the window class (idempotent).
void registerButtonClass();

class Button {
public:
    static LRESULT windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    // Interaction state, kept in the window's extra bytes.
    enum Flag : LONG_PTR { Pressed = 1, MouseTracking = 2, SpaceHeld = 4 };

    static LONG_PTR flags(HWND hwnd);
    static void setFlags(HWND hwnd, LONG_PTR flags);
    static void onButtonDown(HWND hwnd);
    static void onMouseMove(HWND hwnd, POINT point);
    static void onButtonUp(HWND hwnd, POINT point);
    static void onKey(HWND hwnd, UINT virtualKey, bool down);
    static void onPaint(HWND hwnd);
    static void click(HWND hwnd);
};

}  // namespace platform::comctl
