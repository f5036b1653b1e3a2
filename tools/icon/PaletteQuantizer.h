// Median-cut palettes for the 16- and 256-colour images, and nearest-colour mapping onto them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/icon/Pixels.h"

namespace tools::icon {

class PaletteQuantizer {
public:
    // At most `colours` entries for the picture's opaque pixels: the colours themselves when there are
    // few enough, otherwise the mean of each box of a median cut weighted by pixel counts.
    static std::vector<Rgba> palette(const Picture& picture, std::size_t colours);
    // The index of the entry nearest to `pixel` (Euclidean distance in RGB), searched from `first` on.
    static std::size_t nearest(const std::vector<Rgba>& palette, Rgba pixel, std::size_t first = 0);
};

}  // namespace tools::icon
