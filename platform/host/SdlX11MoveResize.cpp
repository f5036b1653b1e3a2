// The X11 side of handing a drag to the window manager, apart from the SDL host because of the X headers'
// names.
#include "platform/host/SdlX11MoveResize.h"

#include <SDL.h>
#if defined(PELLITON_HOST_X11)
#include <SDL_syswm.h>
#endif

namespace platform::host {

#if defined(PELLITON_HOST_X11) && defined(SDL_VIDEO_DRIVER_X11)
namespace {

// EWMH's directions.
constexpr long kSizeTopLeft = 0, kSizeTop = 1, kSizeTopRight = 2, kSizeRight = 3, kSizeBottomRight = 4, kSizeBottom = 5,
               kSizeBottomLeft = 6, kSizeLeft = 7, kMove = 8, kCancel = 11;
constexpr long kFromApplication = 1;  // the source indication of a request made by the program itself

// The result goes straight into the message's direction field. -1 stands for "no drag", because 0
// is already the top left corner.
long directionOf(HitArea area) {
    switch (area) {
    case HitArea::Caption: return kMove;
    case HitArea::TopLeft: return kSizeTopLeft;
    case HitArea::Top: return kSizeTop;
    case HitArea::TopRight: return kSizeTopRight;
    case HitArea::Right: return kSizeRight;
    case HitArea::BottomRight: return kSizeBottomRight;
    case HitArea::Bottom: return kSizeBottom;
    case HitArea::BottomLeft: return kSizeBottomLeft;
    case HitArea::Left: return kSizeLeft;
    case HitArea::Normal: break;
    }
    return -1;
}

struct X11Window {
    Display* display = nullptr;
    ::Window window = 0;
};

// Fills `out` only on success. The display is SDL's own connection, borrowed here and not to be
// closed.
bool x11WindowOf(SDL_Window* window, X11Window& out) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo checks the version the caller was built with and fails if it is not
    // filled in first.
    SDL_VERSION(&info.version);
    // The subsystem is read last because it means something only once SDL has filled in the
    // structure.
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    out = {info.info.x11.display, info.info.x11.window};
    return true;
}

// Both the start and the cancelling of a drag go through here; they differ only in direction,
// position and button.
void sendMoveResize(const X11Window& target, long x, long y, long direction, long button) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = target.display;
    event.xclient.window = target.window;
    event.xclient.message_type = XInternAtom(target.display, "_NET_WM_MOVERESIZE", False);
    // Format 32 means the five items travel in data.l, which are C longs even where a long has 64
    // bits.
    event.xclient.format = 32;
    event.xclient.data.l[0] = x;
    event.xclient.data.l[1] = y;
    event.xclient.data.l[2] = direction;
    event.xclient.data.l[3] = button;
    event.xclient.data.l[4] = kFromApplication;
    // The message names the window but is sent to the root with the substructure masks, since that
    // is where a window manager listens for requests.
    XSendEvent(target.display, DefaultRootWindow(target.display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    // Xlib buffers requests; without the flush this one could wait until something else talks to
    // the server.
    XFlush(target.display);
}

}  // namespace
#endif

// True means only that the request was sent. Whether a window manager acts on it is not known
// here.
bool x11BeginMoveResize(SDL_Window* window, HitArea area, gfx::Point from) {
#if defined(PELLITON_HOST_X11) && defined(SDL_VIDEO_DRIVER_X11)
    X11Window target;
    const long direction = directionOf(area);
    // Both checks come before the pointer is given up, so a false return leaves the press's grab
    // as it was.
    if (direction < 0 || !x11WindowOf(window, target)) return false;
    // The press's own grab of the pointer would keep the window manager from taking it.
    XUngrabPointer(target.display, CurrentTime);
    sendMoveResize(target, from.x, from.y, direction, Button1);
    return true;
#else
    (void)window;
    (void)area;
    (void)from;
    return false;
#endif
}

void x11CancelMoveResize(SDL_Window* window) {
#if defined(PELLITON_HOST_X11) && defined(SDL_VIDEO_DRIVER_X11)
    X11Window target;
    // Position and button have no part in cancelling, so they are zero.
    if (x11WindowOf(window, target)) sendMoveResize(target, 0, 0, kCancel, 0);
#else
    (void)window;
#endif
}

}  // namespace platform::host
