// The cursors drawn at any size, for desktops scaled beyond the classic 96 dpi, where the window
// system's own cursors would stay small: each shape is drawn on a 32-pixel design and sampled at the
// size asked for, so its outlines stay sharp instead of being enlarged pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/host/Host.h"

namespace platform::host {

struct CursorArt {
    gfx::Size size;
    gfx::Point hotspot;
    // Row by row, straight (not premultiplied) alpha in the top byte, then red, green and blue.
    std::vector<std::uint32_t> argb;

    std::uint32_t pixel(int x, int y) const { return argb[static_cast<std::size_t>(y * size.width + x)]; }
};

// The shape at `size` x `size` pixels (at least 1): a white body in a black outline, or black bars for
// the thin shapes (the I-beam, the cross).
CursorArt drawCursor(CursorShape shape, int size);

}  // namespace platform::host
