// Writing the icon directory: reserved 0, type 1, the count, then width, height, colour count (16 for
// a 4-bit image, 0 when 256 or more), reserved, planes, bit count, data size and offset per image.
#include "tools/icon/IcoFile.h"

#include <cstdint>

namespace tools::icon {

namespace {

void put(std::vector<std::byte>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::byte((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<std::byte> IcoFile::write(const std::vector<IcoImage>& images) {
    constexpr std::size_t kHeader = 6, kEntry = 16;
    std::vector<std::byte> out;
    put(out, 0, 2);
    put(out, 1, 2);
    put(out, static_cast<std::uint32_t>(images.size()), 2);
    std::size_t offset = kHeader + kEntry * images.size();
    for (const IcoImage& image : images) {
        const std::uint32_t side = image.size >= 256 ? 0 : static_cast<std::uint32_t>(image.size);
        put(out, side, 1);
        put(out, side, 1);
        put(out, image.bitCount < 8 ? (1u << image.bitCount) : 0u, 1);
        put(out, 0, 1);
        put(out, 1, 2);
        put(out, static_cast<std::uint32_t>(image.bitCount), 2);
        put(out, static_cast<std::uint32_t>(image.data.size()), 4);
        put(out, static_cast<std::uint32_t>(offset), 4);
        offset += image.data.size();
    }
    for (const IcoImage& image : images) out.insert(out.end(), image.data.begin(), image.data.end());
    return out;
}

}  // namespace tools::icon
