// The SDL host's part in keeping a window's state (normal, minimised, maximised) the same for the
// program and for the window manager: what the window manager does on its own is reported as Show
// events, with the place it gave the window.
//
// SDL's own minimised, maximised and restored events do not always say where a window ends up: after
// a maximised window is given back from the taskbar SDL reports it maximised, then restored, while it
// stays maximised. On X11 the window's properties are the truth: every change of WM_STATE or
// _NET_WM_STATE is read again, and SDL's state events are left aside. Elsewhere they are all there is.
#include <SDL.h>

#include "platform/host/SdlHost.h"
#include "platform/host/SdlX11WindowState.h"

namespace platform::host {

std::optional<InputEvent> SdlHost::translateWindowSystemMessage(const SDL_Event& event) {
    if (!event.syswm.msg) return std::nullopt;
    for (auto& [id, surface] : m_surfaces) {
        if (!x11WindowManagerStateChanged(event.syswm.msg, surface.window)) continue;
        const std::optional<ShowState> state = x11WindowManagerState(surface.window);
        if (!state || surface.popup || surface.state == ShowState::Hidden || !windowManagerRunning())
            return std::nullopt;
        return showStateEvent(id, surface, *state, event.syswm.timestamp);
    }
    return std::nullopt;
}

std::optional<InputEvent> SdlHost::followWindowManager(SurfaceId id, Surface& surface, ShowState reported,
                                                       std::uint32_t time) {
    if (x11WindowManagerState(surface.window)) return std::nullopt;  // the properties tell, above
    return showStateEvent(id, surface, reported, time);
}

std::optional<InputEvent> SdlHost::showStateEvent(SurfaceId id, Surface& surface, ShowState state, std::uint32_t time) {
    if (surface.state == state) return std::nullopt;
    surface.state = state;
    InputEvent show = makeEvent(InputEvent::Kind::Show, id, time);
    show.showState = state;
    show.screenRect = surface.rect;
    return show;
}

std::optional<InputEvent> SdlHost::restoreFromBar(SurfaceId id, Surface& surface, std::uint32_t time) {
    surface.state = surface.stateBeforeBar;
    leaveBar(surface);
    InputEvent show = makeEvent(InputEvent::Kind::Show, id, time);
    show.showState = surface.state;
    show.screenRect = surface.rect;
    return show;
}

}  // namespace platform::host
