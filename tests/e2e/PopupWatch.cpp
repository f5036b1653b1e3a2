// PopupWatch: the root window's structure notifications, read as they come.
#include "tests/e2e/PopupWatch.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <set>

namespace pelliton::e2e {

PopupWatch::PopupWatch() : m_display(XOpenDisplay(nullptr)) {
    if (!m_display) return;
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    // The round trip makes the server act on the selection before the constructor returns; left in
    // the buffer, it could miss a popup mapped right after.
    XSync(m_display, False);
}

PopupWatch::~PopupWatch() {
    if (m_display) XCloseDisplay(m_display);
}

bool PopupWatch::waitForOneToComeAndGo(std::chrono::milliseconds timeout) {
    if (!m_display) return false;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // DestroyNotify carries no override-redirect flag, so popups are remembered by window from
    // their MapNotify.
    std::set<::Window> shown;
    for (;;) {
        // Xlib's queue is emptied before sleeping: poll sees only the socket, and events already
        // read from it would not wake it.
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == MapNotify && event.xmap.override_redirect) shown.insert(event.xmap.window);
            if (event.type == DestroyNotify && shown.count(event.xdestroywindow.window)) return true;
        }
        // Worked out anew on each pass, so unrelated events cannot stretch the timeout.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd pfd{ConnectionNumber(m_display), POLLIN, 0};
        poll(&pfd, 1, static_cast<int>(left.count()));
    }
}

}  // namespace pelliton::e2e
