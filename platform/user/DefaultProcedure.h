// The default window procedure behind DefWindowProcW.
#pragma once

#include "platform/win32/Win32.h"

namespace platform::user {

class DefaultProcedure {
public:
    static LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace platform::user
