// TopLevelWindowLog: the root window's SubstructureNotify events, read over a connection of its own.
#include "tests/e2e/TopLevelWindowLog.h"

#include <X11/Xlib.h>

namespace pelliton::e2e {

TopLevelWindowLog::TopLevelWindowLog() : m_display(XOpenDisplay(nullptr)) {
    if (!m_display) return;
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    // The selection sits in Xlib's output buffer until a round trip. Once this returns, the server
    // has it and reports windows created from here on.
    XSync(m_display, False);  // listening before anything else happens
}

TopLevelWindowLog::~TopLevelWindowLog() {
    if (m_display) XCloseDisplay(m_display);
}

std::vector<TopLevelWindowLog::Entry> TopLevelWindowLog::entries() {
    if (!m_display) return m_entries;
    // The reply comes after the events already sent to this connection, so the loop can drain them
    // without blocking.
    XSync(m_display, False);
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        switch (event.type) {
        case CreateNotify: m_entries.push_back({Change::Created, event.xcreatewindow.window}); break;
        case MapNotify: m_entries.push_back({Change::Mapped, event.xmap.window}); break;
        case UnmapNotify: m_entries.push_back({Change::Unmapped, event.xunmap.window}); break;
        case DestroyNotify: m_entries.push_back({Change::Destroyed, event.xdestroywindow.window}); break;
        default: break;
        }
    }
    // The list is never cleared: a later call returns the earlier entries again, followed by the
    // new ones.
    return m_entries;
}

std::string TopLevelWindowLog::describe(const std::vector<Entry>& entries) {
    // Indexed by the value of Change, so both must keep the same order. A mapped window 42 reads
    // "mapped 42".
    static const char* const kNames[] = {"created", "mapped", "unmapped", "destroyed"};
    std::string text;
    for (const Entry& entry : entries)
        text += std::string(kNames[static_cast<int>(entry.change)]) + " " + std::to_string(entry.window) + "\n";
    return text;
}

}  // namespace pelliton::e2e
