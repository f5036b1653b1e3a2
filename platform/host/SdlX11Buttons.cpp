// The X11 side of a release SDL never saw: an X event sent to the window, which SDL reads like any other.
// Kept apart from the rest of the SDL host because the X headers define names such as None and Bool.
#include "platform/host/SdlX11Buttons.h"

#include <SDL.h>
#if defined(PELLITON_HOST_X11)
#include <SDL_syswm.h>
#include <X11/Xproto.h>
#endif

namespace platform::host {

#if defined(PELLITON_HOST_X11) && defined(SDL_VIDEO_DRIVER_X11)
namespace {

XErrorHandler g_nextHandler = nullptr;

// An event sent to a window the server no longer has is lost, and nothing more; any other error goes on
// to the handler that was there before (SDL's, then Xlib's, which ends the program).
int ignoreSendsToGoneWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return g_nextHandler ? g_nextHandler(display, error) : 0;
}

}  // namespace
#endif

void ignoreEventsSentToGoneWindows() {
#if defined(PELLITON_HOST_X11) && defined(SDL_VIDEO_DRIVER_X11)
    XErrorHandler previous = XSetErrorHandler(&ignoreSendsToGoneWindows);
    if (previous != &ignoreSendsToGoneWindows) g_nextHandler = previous;
#endif
}

bool resendButtonRelease(SDL_Window* window, std::uint8_t sdlButton) {
#if defined(PELLITON_HOST_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    const ::Window xWindow = info.info.x11.window;
    XEvent event{};
    event.xbutton.type = ButtonRelease;
    event.xbutton.display = display;
    event.xbutton.window = xWindow;
    event.xbutton.root = DefaultRootWindow(display);
    event.xbutton.time = CurrentTime;
    int mouseX = 0, mouseY = 0;
    SDL_GetMouseState(&mouseX, &mouseY);
    event.xbutton.x = mouseX;
    event.xbutton.y = mouseY;
    // SDL's button numbers for left, middle and right are the X server's.
    event.xbutton.button = sdlButton;
    event.xbutton.state = static_cast<unsigned>(Button1Mask) << (sdlButton - 1);
    event.xbutton.same_screen = True;
    // The window may be gone on the server by now; ignoreEventsSentToGoneWindows keeps that harmless.
    const Status sent = XSendEvent(display, xWindow, False, ButtonReleaseMask, &event);
    XFlush(display);
    return sent != 0;
#else
    (void)window;
    (void)sdlButton;
    return false;
#endif
}

}  // namespace platform::host
