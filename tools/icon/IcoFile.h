// An .ico file: the directory (one 16-byte entry per image) followed by the images' data.
#pragma once

#include <cstddef>
#include <vector>

namespace tools::icon {

struct IcoImage {
    int size = 0;  // pixels square; 256 is written as 0
    int bitCount = 0;
    std::vector<std::byte> data;
};

class IcoFile {
public:
    static std::vector<std::byte> write(const std::vector<IcoImage>& images);
};

}  // namespace tools::icon
