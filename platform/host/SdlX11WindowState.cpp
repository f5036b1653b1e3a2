// The X11 side of following the window manager's state of a window; apart from the SDL host because of
// the X headers' names.
#include "platform/host/SdlX11WindowState.h"

#include <SDL.h>

#include <vector>
#if defined(PELLITON_HOST_X11)
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#endif

namespace platform::host {

#if defined(PELLITON_HOST_X11) && defined(SDL_VIDEO_DRIVER_X11)
namespace {

// Reads and changes a window's minimised or maximised state by talking to the X window manager
// directly. Reading goes through the window's WM_STATE and _NET_WM_STATE properties; changing goes
// through requests that the window manager carries out in its own time. A caller therefore learns
// the outcome by watching messages with the last two functions and then reading the state again.
// No state is kept between calls, and without X11 support each function reports nothing or false.
constexpr long kIconicState = 3;  // WM_STATE's first field for an iconified window

struct X11Window {
    Display* display = nullptr;
    ::Window window = 0;
};

// Nothing for a null window or one that another video driver made. The display is SDL's connection
// and stays SDL's.
std::optional<X11Window> x11WindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL refuses the query below unless the version is filled in first.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return X11Window{info.info.x11.display, info.info.x11.window};
}

// The 32-bit items of a window's property of the given type; empty when it is not set.
std::vector<long> propertyItems(const X11Window& x, const char* name, Atom type) {
    std::vector<long> items;
    // True asks for an existing atom only. If no client ever made the name, no window can have the
    // property, and the answer is 0.
    const Atom property = XInternAtom(x.display, name, True);
    if (property == 0) return items;
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Items beyond the first 64 are not read.
    constexpr long kMaxItems = 64;
    if (XGetWindowProperty(x.display, x.window, property, 0, kMaxItems, False, type, &actualType, &format, &count,
                           &after, &data) == Success &&
        actualType == type && format == 32 && data) {
        // So the values must be stepped through as longs; on a 64-bit system each takes eight
        // bytes, and reading them as 32-bit integers would give wrong items.
        const auto* values = reinterpret_cast<const long*>(data);  // Xlib hands 32-bit items as longs
        items.assign(values, values + count);
    }
    // Xlib may hand back a buffer even when the type or format did not match, so it is freed
    // outside the check.
    if (data) XFree(data);
    return items;
}

}  // namespace
#endif

std::optional<ShowState> x11WindowManagerState(SDL_Window* window) {
#if defined(PELLITON_HOST_X11) && defined(SDL_VIDEO_DRIVER_X11)
    const std::optional<X11Window> x = x11WindowOf(window);
    if (!x) return std::nullopt;
    // The ICCCM gives WM_STATE a type of the same name, hence the one atom serves as both.
    const Atom wmState = XInternAtom(x->display, "WM_STATE", True);
    const std::vector<long> icccm = wmState ? propertyItems(*x, "WM_STATE", wmState) : std::vector<long>{};
    const auto atom = [&](const char* name) { return static_cast<long>(XInternAtom(x->display, name, True)); };
    const long hidden = atom("_NET_WM_STATE_HIDDEN");
    const long vertical = atom("_NET_WM_STATE_MAXIMIZED_VERT");
    const long horizontal = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    // A window without WM_STATE gives an empty list, which must not be read as iconified.
    bool isHidden = !icccm.empty() && icccm.front() == kIconicState;
    bool isVertical = false, isHorizontal = false;
    for (const long item : propertyItems(*x, "_NET_WM_STATE", XA_ATOM)) {
        // A name nobody has interned yields atom 0, so zero items are skipped lest they match it.
        isHidden = isHidden || (item != 0 && item == hidden);
        isVertical = isVertical || (item != 0 && item == vertical);
        isHorizontal = isHorizontal || (item != 0 && item == horizontal);
    }
    // Minimised wins: a maximised window that was then iconified can carry both maximised atoms as
    // well as the hidden one.
    if (isHidden) return ShowState::Minimized;
    // A window maximised in one direction only counts as Normal.
    return isVertical && isHorizontal ? ShowState::Maximized : ShowState::Normal;
#else
    (void)window;
    return std::nullopt;
#endif
}

bool x11AskWindowManager(SDL_Window* window, ShowState state) {
#if defined(PELLITON_HOST_X11) && defined(SDL_VIDEO_DRIVER_X11)
    const std::optional<X11Window> x = x11WindowOf(window);
    // Hidden is not something the window manager is asked for, so it is refused here.
    if (!x || state == ShowState::Hidden) return false;
    if (state == ShowState::Minimized) {
        XIconifyWindow(x->display, x->window, DefaultScreen(x->display));
        XFlush(x->display);
        return true;
    }
    // Mapping an iconified window is how a client gives it back.
    if (x11WindowManagerState(window) == ShowState::Minimized) XMapRaised(x->display, x->window);
    // The first item of the message says whether to remove or add the atoms that follow it.
    constexpr long kRemove = 0, kAdd = 1, kFromAnApplication = 1;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = x->window;
    event.xclient.message_type = XInternAtom(x->display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    // One message carries both directions, so the window is maximised or restored in a single
    // step; a state other than Maximized removes both.
    event.xclient.data.l[0] = state == ShowState::Maximized ? kAdd : kRemove;
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(x->display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] = static_cast<long>(XInternAtom(x->display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = kFromAnApplication;
    XSendEvent(x->display, DefaultRootWindow(x->display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(x->display);
    // True means sent, not done: the properties change only when the window manager has acted.
    return true;
#else
    (void)window;
    (void)state;
    return false;
#endif
}

// Looks at the property alone and not at whose it is, so it needs no SDL window.
bool x11MayChangeWindowManagerState(const SDL_SysWMmsg* message) {
#if defined(PELLITON_HOST_X11) && defined(SDL_VIDEO_DRIVER_X11)
    if (!message || message->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& event = message->msg.x11.event;
    if (event.type != PropertyNotify) return false;
    Display* display = event.xproperty.display;
    const Atom changed = event.xproperty.atom;
    // A name that does not exist yet gives 0, which the atom of a changed property never is.
    return changed == XInternAtom(display, "WM_STATE", True) || changed == XInternAtom(display, "_NET_WM_STATE", True);
#else
    (void)message;
    return false;
#endif
}

bool x11WindowManagerStateChanged(const SDL_SysWMmsg* message, SDL_Window* window) {
#if defined(PELLITON_HOST_X11) && defined(SDL_VIDEO_DRIVER_X11)
    if (!message || message->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& event = message->msg.x11.event;
    if (event.type != PropertyNotify) return false;
    const std::optional<X11Window> x = x11WindowOf(window);
    // Other windows' property changes are turned away here, which is the difference from
    // x11MayChangeWindowManagerState.
    if (!x || event.xproperty.window != x->window) return false;
    const Atom changed = event.xproperty.atom;
    return changed == XInternAtom(x->display, "WM_STATE", True) ||
           changed == XInternAtom(x->display, "_NET_WM_STATE", True);
#else
    (void)message;
    (void)window;
    return false;
#endif
}

}  // namespace platform::host
