// The X11 side of finding a window manager and the display's scale, apart from the SDL host because of
// the X headers' names.
#include "platform/host/SdlX11Desktop.h"

#include <SDL.h>
#if defined(PELLITON_HOST_X11)
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#endif

namespace platform::host {

#if defined(PELLITON_HOST_X11) && defined(SDL_VIDEO_DRIVER_X11)
namespace {

// The window named by a window's _NET_SUPPORTING_WM_CHECK property, or 0.
::Window checkWindowOf(Display* display, ::Window window, Atom check) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ::Window named = 0;
    // Asks for a single 32-bit item. Xlib hands format 32 data back as an array of longs, so it
    // can be read as a Window even where a long has 64 bits. A missing property, or one of another
    // type, fails the checks and leaves 0.
    if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data)
        named = *reinterpret_cast<::Window*>(data);
    // Data can be set even when a check above failed, so it is freed outside that test.
    if (data) XFree(data);
    return named;
}

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace
#endif

std::optional<bool> x11WindowManagerRunning(SDL_Window* window) {
#if defined(PELLITON_HOST_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    Display* display = info.info.x11.display;
    // With True the atom is looked up but not created: if no client has made it, no window can
    // carry the property.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == 0) return false;
    // A window manager that went away leaves a stale property naming a window that is gone.
    XSync(display, False);
    // The handler is process-wide, so ours is in place only between the two XSync calls: the first
    // lets errors of earlier requests reach the old handler, the second brings in those of our own
    // requests before it returns. Without ours, the BadWindow of a stale window could end the
    // program.
    auto* previous = XSetErrorHandler(&ignoreErrors);
    const ::Window child = checkWindowOf(display, DefaultRootWindow(display), check);
    const bool running = child != 0 && checkWindowOf(display, child, check) == child;
    XSync(display, False);
    XSetErrorHandler(previous);
    return running;
#else
    (void)window;
    return std::nullopt;
#endif
}

std::optional<std::pair<int, int>> x11PointerPosition(SDL_Window* window) {
#if defined(PELLITON_HOST_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    Display* display = info.info.x11.display;
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    // False means the pointer is on another screen than this root window, so there is no position
    // to give.
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask))
        return std::nullopt;
    return std::pair{rootX, rootY};
#else
    (void)window;
    return std::nullopt;
#endif
}

X11ScaleFigures x11ScaleFigures() {
    X11ScaleFigures figures;
#if defined(PELLITON_HOST_X11) && defined(SDL_VIDEO_DRIVER_X11)
    Display* display = XOpenDisplay(nullptr);
    if (!display) return figures;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    constexpr long kMaxLongs = 1 << 20;  // 4 MB of resources is more than any desktop sets
    // The limit counts 32-bit units, whereas for format 8 the count comes back in bytes and is the
    // text's length as it stands.
    if (XGetWindowProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, 0, kMaxLongs, False, XA_STRING,
                           &type, &format, &count, &after, &data) == Success &&
        type == XA_STRING && format == 8 && data)
        figures.resources = std::string(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    const int screen = DefaultScreen(display);
    const int millimetres = DisplayWidthMM(display, screen);
    // A display may report no physical size, which must not become a divisor. As an example, 1920
    // pixels over 508 mm give 96.
    if (millimetres > 0) figures.measuredDpi = DisplayWidth(display, screen) * 25.4 / millimetres;
    XCloseDisplay(display);
#endif
    return figures;
}

}  // namespace platform::host
