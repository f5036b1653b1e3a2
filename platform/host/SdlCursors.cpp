// Making the theme's cursors (or ours) as X cursors or SDL cursors, and setting them on the windows.
#include "platform/host/SdlCursors.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "platform/host/SdlX11Desktop.h"

#if defined(PELLITON_HOST_X11) && defined(SDL_VIDEO_DRIVER_X11) && defined(PELLITON_HOST_XCURSOR)
// Needs X11 in the host's build and in SDL's, and libXcursor. Without it showOnX11() returns false
// and each shape goes through SDL.
#define PELLITON_X11_CURSORS 1
#include <SDL_syswm.h>
#include <X11/Xcursor/Xcursor.h>
// X.h names a query class CursorShape, which is our enum's name.
#undef CursorShape
#endif

namespace platform::host {

namespace {

bool onX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) == "x11";
}

#if defined(PELLITON_X11_CURSORS)
struct X11Window {
    Display* display = nullptr;
    ::Window window = 0;
};

std::optional<X11Window> x11Window(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version to know the layout of the struct it fills, so this comes before the
    // query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return X11Window{info.info.x11.display, info.info.x11.window};
}

// Xcursor's pixels are premultiplied; ours are straight.
XcursorPixel premultiplied(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    // Rounds down: a channel of 200 at alpha 128 gives 200 * 128 / 255 = 100. At alpha 0 the
    // channels all become 0.
    const auto channel = [&](int shift) { return ((argb >> shift) & 0xFF) * a / 255; };
    return (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

// An X cursor of the frames, named as the theme names it; 0 where the server refuses it.
Cursor makeX11Cursor(Display* display, const ThemeCursor& cursor) {
    XcursorImages* images = XcursorImagesCreate(static_cast<int>(cursor.frames.size()));
    if (!images) return 0;
    for (std::size_t i = 0; i < cursor.frames.size(); ++i) {
        const CursorArt& art = cursor.frames[i];
        XcursorImage* image = XcursorImageCreate(art.size.width, art.size.height);
        // The frames finished so far still make a cursor, with a shorter animation.
        if (!image) break;
        image->xhot = static_cast<XcursorDim>(std::clamp(art.hotspot.x, 0, art.size.width - 1));
        image->yhot = static_cast<XcursorDim>(std::clamp(art.hotspot.y, 0, art.size.height - 1));
        image->delay = i < cursor.delays.size() ? cursor.delays[i] : 0;
        std::transform(art.argb.begin(), art.argb.end(), image->pixels, premultiplied);
        // Counted only once its pixels are filled: nimage tells Xcursor how many images to load,
        // and to free in XcursorImagesDestroy.
        images->images[images->nimage++] = image;
    }
    if (!cursor.name.empty()) XcursorImagesSetName(images, cursor.name.c_str());
    const Cursor made = images->nimage > 0 ? XcursorImagesLoadCursor(display, images) : 0;
    XcursorImagesDestroy(images);
    return made;
}
#endif

}  // namespace

SdlCursors::SdlCursors(int dpi) : m_dpi(dpi) {}

SdlCursors::~SdlCursors() {
#if defined(PELLITON_X11_CURSORS)
    // Null unless an X cursor was wanted. The connection is SDL's, so this has to run before SDL
    // closes its video driver.
    if (auto* display = static_cast<Display*>(m_display)) {
        for (const unsigned long cursor : m_xCursors)
            if (cursor) XFreeCursor(display, cursor);
        XFlush(display);
    }
#endif
    for (SDL_Cursor* cursor : m_sdlCursors)
        if (cursor) SDL_FreeCursor(cursor);
}

void SdlCursors::show(CursorShape shape, const std::vector<SDL_Window*>& windows) {
    // The windows are left untouched when the shape is the current one; a new window, or one where
    // SDL has put its own cursor back, needs refresh().
    if (m_shape == shape) return;
    m_shape = shape;
    refresh(windows);
}

void SdlCursors::refresh(const std::vector<SDL_Window*>& windows) {
    if (!m_shape || windows.empty()) return;  // shown once there is a window to show it on
    if (showOnX11(*m_shape, windows)) return;
    showThroughSdl(*m_shape, windows.front());
}

const ThemeCursors& SdlCursors::theme(SDL_Window* window) {
    // Chosen once and kept, so later changes to the environment or the X resources have no effect
    // on this object.
    if (!m_theme) {
        std::optional<std::string> resources;
        if (onX11() && window) resources = x11ScaleFigures().resources;
        m_theme.emplace(cursorThemeChoice(SDL_getenv("XCURSOR_THEME"), SDL_getenv("XCURSOR_SIZE"), resources, m_dpi));
    }
    return *m_theme;
}

bool SdlCursors::showOnX11(CursorShape shape, const std::vector<SDL_Window*>& windows) {
#if defined(PELLITON_X11_CURSORS)
    if (!onX11()) return false;
    const std::optional<X11Window> first = x11Window(windows.front());
    if (!first) return false;
    if (!m_display) m_display = first->display;
    auto* display = static_cast<Display*>(m_display);
    // A reference into the cache, so the id made below is kept for the next use. A failure leaves
    // 0, and the next call tries again.
    unsigned long& cursor = m_xCursors[static_cast<std::size_t>(shape)];
    if (!cursor) cursor = makeX11Cursor(display, theme(windows.front()).cursor(shape));
    if (!cursor) return false;
    for (SDL_Window* window : windows)
        if (const std::optional<X11Window> x = x11Window(window)) XDefineCursor(display, x->window, cursor);
    // Xlib buffers requests; without the flush the new cursor could wait until something else is
    // sent.
    XFlush(display);
    return true;
#else
    (void)shape;
    (void)windows;
    return false;
#endif
}

void SdlCursors::showThroughSdl(CursorShape shape, SDL_Window* window) {
    SDL_Cursor*& cursor = m_sdlCursors[static_cast<std::size_t>(shape)];
    if (!cursor) {
        ThemeCursor made = theme(window).cursor(shape);
        CursorArt& art = made.frames.front();
        // The surface borrows the pixels of `made`, which therefore has to outlive it. A row is
        // four bytes a pixel: 32 pixels wide gives a pitch of 128.
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(art.argb.data(), art.size.width, art.size.height, 32,
                                                                art.size.width * 4, SDL_PIXELFORMAT_ARGB8888);
        cursor = image ? SDL_CreateColorCursor(image, art.hotspot.x, art.hotspot.y) : nullptr;
        if (image) SDL_FreeSurface(image);
    }
    // If none could be made, the cursor SDL showed before stays.
    if (cursor) SDL_SetCursor(cursor);
}

}  // namespace platform::host
