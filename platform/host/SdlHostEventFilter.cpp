// The SDL host's look at each event as SDL queues it, in the order the X server sent what it comes from.
//
// On X11 every X event comes as an SDL_SYSWMEVENT just before the SDL events SDL makes of it. Only the
// changes of the window manager's state of a window matter here (followed in SdlHostWindowState.cpp);
// the rest are dropped at once. Queued, each would also wake the wait with an X event of SDL's to a
// window that may be gone by then.
#include <SDL.h>

#include "platform/host/SdlHost.h"
#include "platform/host/SdlX11WindowState.h"

namespace platform::host {

int SdlHost::filterEvent(void* data, SDL_Event* event) {
    (void)data;
    if (event->type == SDL_SYSWMEVENT) return x11MayChangeWindowManagerState(event->syswm.msg) ? 1 : 0;
    return 1;
}

}  // namespace platform::host
