// A square picture as straight (not premultiplied) RGBA pixels, top row first.
#pragma once

#include <cstdint>
#include <vector>

namespace tools::icon {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

struct Picture {
    int size = 0;
    std::vector<Rgba> pixels;  // size * size
    const Rgba& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * size + x]; }
};

// Palettised images have no partial transparency: a pixel shows when it is at least half opaque.
inline bool isOpaque(const Rgba& pixel) { return pixel.a >= 128; }

}  // namespace tools::icon
