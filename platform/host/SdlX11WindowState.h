// What the window manager has made of an SDL window on X11: minimised, maximised or neither, read from
// the window's own properties, which the window manager keeps up to date.
#pragma once

#include <optional>

#include "platform/host/Host.h"

struct SDL_Window;
struct SDL_SysWMmsg;

namespace platform::host {

// Minimized when the window manager has iconified the window (WM_STATE Iconic or _NET_WM_STATE_HIDDEN),
// Maximized when it has maximised it both ways, Normal otherwise; nothing where it is not an X11 window.
std::optional<ShowState> x11WindowManagerState(SDL_Window* window);

// Asks the window manager to minimise, maximise or restore the window, from whatever state it has it
// in (SDL's own calls do nothing where SDL's idea of the state has gone stale); false where it is not
// an X11 window.
bool x11AskWindowManager(SDL_Window* window, ShowState state);

// Whether a window-system message may tell of a change of what the window manager keeps of some
// window's state: a change of its WM_STATE or _NET_WM_STATE.
bool x11MayChangeWindowManagerState(const SDL_SysWMmsg* message);

// Whether a window-system message tells that the window manager changed what it keeps of `window`'s
// state (WM_STATE or _NET_WM_STATE); false for anything else, and where the window is not an X11 one.
bool x11WindowManagerStateChanged(const SDL_SysWMmsg* message, SDL_Window* window);

}  // namespace platform::host
