// Device contexts: a canvas over the top-level window's backing image, placed at a window's client
// (or outer) origin and clipped to what the window may paint.
#pragma once

#include <memory>

#include "platform/gfx/Canvas.h"
#include "platform/user/ControlServices.h"
#include "platform/win32/Win32.h"

namespace platform::user {

struct DeviceContext {
    HWND window = nullptr;
    std::unique_ptr<gfx::Canvas> canvas;
    bool fromBeginPaint = false;
    HFONT font = nullptr;  // SelectObject's font; null is the stock SYSTEM_FONT a new DC starts with
};

}  // namespace platform::user
