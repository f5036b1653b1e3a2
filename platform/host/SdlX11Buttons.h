// Telling SDL about a mouse button release that the X server delivered to another window.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace platform::host {

// Sends the window an X button release for an SDL button number, so that SDL's own record of the button
// agrees with the server again; false where the window is not an X11 window.
bool resendButtonRelease(SDL_Window* window, std::uint8_t sdlButton);

// From now on, the BadWindow error of an event sent to a window already gone on the server (ours to a
// window SDL replaced, or SDL's own wake-up to a window closed meanwhile) is ignored rather than left to
// Xlib's default handler, which ends the program. Other X errors are handled as before.
void ignoreEventsSentToGoneWindows();

}  // namespace platform::host
