// Asking an X11 window manager to move or size a window by the pointer (EWMH's _NET_WM_MOVERESIZE).
#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/host/Host.h"

struct SDL_Window;

namespace platform::host {

// Gives up the pointer and asks the window manager to move the window (Caption) or size it by an edge,
// as if the left button held since `from` (root coordinates) had been pressed on its own frame. False
// where the window is not an X11 window or the area moves nothing.
bool x11BeginMoveResize(SDL_Window* window, HitArea area, gfx::Point from);

// Asks the window manager to end a move or size begun for the window. One that ended it already, on the
// button's release, ignores this; one that took the pointer only after the release would otherwise
// follow the pointer until the next click.
void x11CancelMoveResize(SDL_Window* window);

}  // namespace platform::host
