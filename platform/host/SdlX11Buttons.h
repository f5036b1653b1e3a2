// Telling SDL about a mouse button release that the X server delivered to another window.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace platform::host {

// Sends the window an X button release for an SDL button number, so that SDL's own record of the button
// agrees with the server again; false where the window is not an X11 window.
bool resendButtonRelease(SDL_Window* window, std::uint8_t sdlButton);

}  // namespace platform::host
