// Whether a window manager runs on the X display of an SDL window, and what the display says of its scale.
#pragma once

#include <optional>
#include <string>
#include <utility>

struct SDL_Window;

namespace platform::host {

// True when an EWMH window manager announces itself on the root window (_NET_SUPPORTING_WM_CHECK names
// a window that names itself), false when none does; nothing where the window is not an X11 window.
std::optional<bool> x11WindowManagerRunning(SDL_Window* window);

// The pointer's position on the screen as the X server has it now; nothing where it cannot tell.
std::optional<std::pair<int, int>> x11PointerPosition(SDL_Window* window);

// What the X display says of its scale, read over a connection of its own before any window exists:
// the root window's RESOURCE_MANAGER text, and the first screen's pixels per inch from its size in
// millimetres. Nothing where there is no X display.
struct X11ScaleFigures {
    std::optional<std::string> resources;
    std::optional<double> measuredDpi;
};
X11ScaleFigures x11ScaleFigures();

}  // namespace platform::host
