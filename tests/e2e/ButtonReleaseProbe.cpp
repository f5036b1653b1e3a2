// A program that sends its SDL window a button release after another client destroyed that window on the
// server, as can happen between the release SDL missed and the one the host sends in its place. It must
// live on: status 0, where Xlib's default error handler would end it with 1.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdlib>

#include "platform/host/SdlX11Buttons.h"

int main() {
    constexpr int kNoX11 = 2;  // nothing to probe: the test skips
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return kNoX11;
    SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 100, 100, SDL_WINDOW_SHOWN);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return kNoX11;
    Display* other = XOpenDisplay(nullptr);
    if (!other) return kNoX11;
    XDestroyWindow(other, info.info.x11.window);
    XSync(other, False);
    XCloseDisplay(other);
    platform::host::resendButtonRelease(window, SDL_BUTTON_LEFT);
    XSync(info.info.x11.display, False);
    // SDL's own teardown would touch the window destroyed under it.
    std::_Exit(EXIT_SUCCESS);
}
