// The window manager's record of one window: identity, tree links, geometry, paint and scroll state.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Region.h"
#include "platform/host/Host.h"
#include "platform/user/ScrollBarState.h"
#include "platform/user/WindowClass.h"
#include "platform/win32/Win32.h"

namespace platform::user {

enum class ShowState { Normal, Minimized, Maximized };

inline host::ShowState toHostState(ShowState state) {
    switch (state) {
    case ShowState::Minimized: return host::ShowState::Minimized;
    case ShowState::Maximized: return host::ShowState::Maximized;
    default: return host::ShowState::Normal;
    }
}

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<const WindowClass> windowClass;
    WNDPROC procedure = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR id = 0;  // the child id (hMenu of CreateWindowExW for WS_CHILD)
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::vector<std::byte> extraBytes;
    std::u16string text;
    HICON smallIcon = nullptr;
    HICON bigIcon = nullptr;

    // Tree: the parent of a child, the owner of a top-level window; children in z-order, top first.
    HWND parent = nullptr;
    HWND owner = nullptr;
    std::vector<HWND> children;

    // Outer rectangle relative to the parent's client area (the screen for top-level windows),
    // and the client area relative to the outer rectangle's top-left.
    gfx::Rect rect;
    gfx::Rect client;
    ShowState showState = ShowState::Normal;
    gfx::Rect restoreRect;  // outer rectangle to return to from minimised or maximised
    bool restoreToMaximized = false;  // minimised from maximised: a restore gives back the maximised window
    HWND focusWhenActive = nullptr;  // a top-level window's focus when the user turned away from it
    gfx::Size reportedClientSize{-1, -1};  // last size told with WM_SIZE
    gfx::Point reportedClientPos{-1, -1};  // last position told with WM_MOVE

    // Painting: the update region in client coordinates, the erase flag, the frame.
    gfx::Region update;
    bool erasePending = false;
    bool framePending = false;
    bool internalPaint = false;  // a WM_PAINT is due with nothing to update (RDW_INTERNALPAINT, an iconic window)
    bool redrawEnabled = true;  // WM_SETREDRAW
    bool inPaint = false;
    int paintCount = 0;

    // The caption: drawn in the active colours (WM_NCACTIVATE), a caption button held down (its hit code).
    bool ncActive = false;
    int pressedButton = 0;

    ScrollBarState hscroll;
    ScrollBarState vscroll;

    bool destroying = false;

    // Top-level windows only: the host surface and the backing image that children draw into.
    host::SurfaceId surface = 0;
    gfx::Image backing;
    // What of the backing changed since the last present (bounds, in the backing's pixels).
    gfx::Rect changedPixels;

    bool isChild() const { return (style & WS_CHILD) != 0; }
    bool isVisibleFlag() const { return (style & WS_VISIBLE) != 0; }
    bool isEnabledFlag() const { return (style & WS_DISABLED) == 0; }
};

}  // namespace platform::user
