// Device contexts: a canvas over the top-level window's backing image, placed at a window's client
// (or outer) origin and clipped to what the window may paint.
#pragma once

#include <memory>

#include "platform/gfx/Canvas.h"
#include "platform/win32/Win32.h"

namespace platform::user {

struct DeviceContext {
    HWND window = nullptr;
    std::unique_ptr<gfx::Canvas> canvas;
    bool fromBeginPaint = false;
    HFONT font = nullptr;  // SelectObject's font; null is the stock SYSTEM_FONT a new DC starts with
};

// The canvas of a DC from BeginPaint or GetDC: origin at the window's client top-left, clipped to what of
// the client area is visible (less the children and siblings its styles clip) and, from BeginPaint, to
// the update region. Null for anything that is not a live DC.
gfx::Canvas* canvasFromDC(HDC hdc);

}  // namespace platform::user
