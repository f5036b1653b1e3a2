// A registered window class: what every window of that class shares.
#pragma once

#include <string>

#include "platform/win32/Win32.h"

namespace platform::user {

struct WindowClass {
    std::u16string name;  // as registered; lookups ignore case
    ATOM atom = 0;
    UINT style = 0;  // CS_* bits, e.g. CS_DBLCLKS
    WNDPROC procedure = nullptr;
    int classExtraBytes = 0;
    int windowExtraBytes = 0;  // cbWndExtra: per-window bytes reached through Get/SetWindowLongPtrW
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
};

}  // namespace platform::user
