// The C edge for input: capture, focus, activation, key state, the pointer and the cursor.
#include "platform/user/WindowManager.h"

using platform::user::manager;
using platform::user::WindowManager;

// Passes capture, focus, activation, key state and cursor calls on to the window manager and its
// input state. The getters for capture, focus and the active window look the recorded handle up
// again before returning it, so a handle whose window is gone is reported as null.
HWND SetCapture(HWND hWnd) { return manager().input().setCapture(hWnd); }

BOOL ReleaseCapture() { return manager().input().releaseCapture() ? TRUE : FALSE; }

HWND GetCapture() {
    const HWND capture = manager().input().capture();
    return manager().find(capture) ? capture : nullptr;
}

HWND SetFocus(HWND hWnd) { return manager().input().setFocus(hWnd); }

HWND GetFocus() {
    const HWND focus = manager().input().focus();
    return manager().find(focus) ? focus : nullptr;
}

HWND GetActiveWindow() {
    const HWND active = manager().activeWindow();
    return manager().find(active) ? active : nullptr;
}

HWND SetActiveWindow(HWND hWnd) {
    // An unknown handle, null included, is refused here and leaves the active window unchanged.
    if (!manager().find(hWnd)) return nullptr;
    return manager().setActive(hWnd);
}

SHORT GetKeyState(int nVirtKey) { return manager().input().keyState(nVirtKey); }

SHORT GetAsyncKeyState(int vKey) { return manager().input().asyncKeyState(vKey); }

// A fixed time in milliseconds; there is no setting behind it.
UINT GetDoubleClickTime() { return 500; }

BOOL GetCursorPos(LPPOINT lpPoint) {
    if (!lpPoint) return FALSE;
    const auto pos = manager().input().cursorPos();
    *lpPoint = POINT{pos.x, pos.y};
    return TRUE;
}

HCURSOR SetCursor(HCURSOR hCursor) { return manager().input().setCursor(hCursor); }

HCURSOR GetCursor() { return manager().input().cursor(); }
