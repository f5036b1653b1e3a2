// The storage of one icon image: an uncompressed DIB (header with doubled height, palette, colour
// bits bottom-up, AND mask) at 4, 8 or 32 bits per pixel, or PNG data.
#pragma once

#include <cstddef>
#include <vector>

#include "tools/icon/Pixels.h"

namespace tools::icon {

class IconImageEncoder {
public:
    static std::vector<std::byte> dib(const Picture& picture, int bitCount);
    static std::vector<std::byte> png(int size);
};

}  // namespace tools::icon
