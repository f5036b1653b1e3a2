// The SDL host's cursors: the desktop theme's by name, else our drawings, at the desktop's scale.
//
// On X11 each cursor is made with libXcursor, named as the theme names it (so the X server reports
// the name, as for other toolkits' cursors), and set on the program's X windows directly: SDL's own
// cursors cannot carry a name or an animation. SDL keeps its default cursor meanwhile, which it puts
// back on every window when the pointer enters or leaves one; the host then calls refresh(). Under
// other video drivers SDL shows the cursor itself, made from the first frame's pixels.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/ThemeCursors.h"

struct SDL_Window;
struct SDL_Cursor;

namespace platform::host {

class SdlCursors {
public:
    explicit SdlCursors(int dpi);
    ~SdlCursors();
    SdlCursors(const SdlCursors&) = delete;
    SdlCursors& operator=(const SdlCursors&) = delete;

    // Shows the shape on the program's windows; each shape is made once, at its first use.
    void show(CursorShape shape, const std::vector<SDL_Window*>& windows);
    // Shows the current shape on the windows again.
    void refresh(const std::vector<SDL_Window*>& windows);

private:
    static constexpr std::size_t kShapes = static_cast<std::size_t>(CursorShape::ColumnResize) + 1;

    const ThemeCursors& theme(SDL_Window* window);
    bool showOnX11(CursorShape shape, const std::vector<SDL_Window*>& windows);
    void showThroughSdl(CursorShape shape, SDL_Window* window);

    int m_dpi;
    std::optional<ThemeCursors> m_theme;  // read when the first window exists
    std::optional<CursorShape> m_shape;
    void* m_display = nullptr;  // the X connection the X cursors belong to (SDL's own)
    std::array<unsigned long, kShapes> m_xCursors{};  // X cursor ids, 0 until made
    std::array<SDL_Cursor*, kShapes> m_sdlCursors{};
};

}  // namespace platform::host
