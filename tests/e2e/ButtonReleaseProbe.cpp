// A program that runs the SDL host on X11 and then sends events to windows destroyed on the server: a
// button release to its own window after another client destroyed it, as can happen between the release
// SDL missed and the one the host sends in its place, and an event from a connection of its own, as
// SDL's wake-up does. It must live on: status 0, where Xlib's default error handler ends it with 1.
// The platform's headers first: the X headers define names such as None and Bool that they use.
#include "platform/host/SdlHost.h"
#include "platform/host/SdlX11Buttons.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

namespace {

// A window made and destroyed on `display`, so that its id names nothing on the server.
::Window goneWindow(Display* display) {
    const ::Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(display, window);
    XSync(display, False);
    return window;
}

}  // namespace

int main() {
    constexpr int kNoX11 = 2;  // nothing to probe: the test skips
    std::string error;
    auto host = platform::host::SdlHost::create(error);
    if (!host) return kNoX11;
    const platform::host::SurfaceId surface = host->createSurface({0, 0, 100, 100}, u"probe");
    SDL_Window* window = SDL_GetWindowFromID(host->windowId(surface));
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return kNoX11;
    Display* other = XOpenDisplay(nullptr);
    if (!other) return kNoX11;
    XDestroyWindow(other, info.info.x11.window);
    XSync(other, False);
    platform::host::resendButtonRelease(window, SDL_BUTTON_LEFT);
    XSync(info.info.x11.display, False);

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.format = 32;
    XSendEvent(other, goneWindow(other), False, NoEventMask, &event);
    XSync(other, False);
    XCloseDisplay(other);
    // The host's own teardown would touch the window destroyed under it.
    std::_Exit(EXIT_SUCCESS);
}
