// The "Static" control: a line of text (SS_LEFT, SS_CENTER, SS_RIGHT, SS_NOPREFIX) or an icon (SS_ICON).
#pragma once

#include "platform/win32/Win32.h"

namespace platform::comctl {

// Registers the window class (idempotent).
void registerStaticClass();

class Static {
public:
    static LRESULT windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static void onCreate(HWND hwnd, const CREATESTRUCTW* create);
    static void onPaint(HWND hwnd);
    static HICON icon(HWND hwnd);
    static HICON setIcon(HWND hwnd, HICON icon);
    static void fitToIcon(HWND hwnd);
};

}  // namespace platform::comctl
