// A window class of the platform's own kind whose procedure records what reaches it, so tests
// can see what the framework passes on to a window's original procedure.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/Win32.h"

namespace afxtest {

struct Arrival {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Messages at or above WM_USER, and WM_NOTIFY, WM_COMMAND, WM_DESTROY and WM_NCDESTROY, as
// they reached the original procedure, in order. Cleared by createOriginalWindow's caller.
std::vector<Arrival>& originalArrivals();
// A shared log that handlers and the original procedure write to, to show their order.
std::vector<std::string>& callOrder();

// What the original procedure answers to a recorded message of WM_USER or above, and to WM_NOTIFY.
constexpr LRESULT kOriginalResult = 99;

WNDPROC originalProc();
// A window of the recording class: a child with id `id` when parent is given, else top-level.
HWND createOriginalWindow(HWND parent = nullptr, int id = 0, int width = 200, int height = 100);

}  // namespace afxtest
