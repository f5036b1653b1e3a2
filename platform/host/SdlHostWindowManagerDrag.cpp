// The SDL host's part in handing a held press on a caption or frame to the window manager, and in
// finding out when that press is over.
#include "platform/host/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "platform/host/SdlX11MoveResize.h"

namespace platform::host {

namespace {

// Whether SDL holds a release of the left button not yet handed out, the X server's included.
bool leftReleaseQueued() {
    SDL_PumpEvents();
    std::array<SDL_Event, 32> events;
    const int count = SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_PEEKEVENT, SDL_MOUSEBUTTONUP,
                                     SDL_MOUSEBUTTONUP);
    return std::any_of(events.begin(), events.begin() + std::max(count, 0),
                       [](const SDL_Event& e) { return e.button.button == SDL_BUTTON_LEFT; });
}

}  // namespace

// The press stays held for SDL and for the program: the window manager takes its release, which is then
// found missing and reported like any other (see queueMissedReleases).
bool SdlHost::beginWindowManagerDrag(SurfaceId id, HitArea area, gfx::Point from) {
    Surface* surface = find(id);
    if (!surface || !windowManagerRunning() || !(m_buttonsDown & SDL_BUTTON_LMASK)) return false;
    if (!x11BeginMoveResize(surface->window, area, from)) return false;
    m_handedDrag = id;
    return true;
}

// Whoever had the release, the window manager is told the drag is over: a release that came here came
// before it took the pointer, and it would wait for one that never comes. A release gone missing went to
// the window manager, or to a window beside ours before it took the pointer; either way it is done.
void SdlHost::leftPressOver(InputEvent& release, bool releaseCameHere) {
    if (!m_handedDrag) return;
    if (Surface* surface = find(m_handedDrag)) x11CancelMoveResize(surface->window);
    m_handedDrag = 0;
    release.windowManagerHadRelease = !releaseCameHere;
}

// While the window manager drags, its end is looked for at every event, as its release comes to nobody.
// A release that comes here, or is on its way, is news of its own.
void SdlHost::watchHandedDrag(const SDL_Event& event) {
    Surface* dragged = find(m_handedDrag);
    if (!dragged || (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT)) return;
    if ((SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) || leftReleaseQueued()) return;
    queueMissedReleases(dragged->window, m_handedDrag, event.common.timestamp);
}

}  // namespace platform::host
