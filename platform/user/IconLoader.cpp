// Group icons (RT_GROUP_ICON) and their images (RT_ICON): every read is bounds-checked.
#include "platform/user/IconLoader.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/user/ByteReader.h"

namespace platform::user {

namespace {

constexpr WORD kRtIcon = 3;
// Icons are at most 256 pixels a side; larger pictures are refused well before they cost much memory.
constexpr int kLargestSide = 1024;
constexpr WORD kRtGroupIcon = 14;

// Cairo's ARGB32 wants colours already scaled by alpha. The division truncates: alpha 128 turns a
// red of 200 into 200 * 128 / 255 = 100, and alpha 0 gives a pixel of all zeros.
std::uint32_t premultiplied(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
}

// Fills an image from 32-bit ARGB premultiplied pixels, top row first.
gfx::Image imageFrom(int width, int height, const std::vector<std::uint32_t>& pixels) {
    gfx::Image image({width, height});
    cairo_surface_t* surface = image.surface();
    if (!surface) return image;
    // Cairo requires a flush before its pixel memory is touched directly, and
    // cairo_surface_mark_dirty afterwards so that it notices the change.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Rows are copied one at a time because the surface's stride may be longer than width * 4.
    for (int y = 0; y < height; ++y)
        std::memcpy(data + y * stride, pixels.data() + static_cast<std::size_t>(y) * width,
                    static_cast<std::size_t>(width) * 4);
    cairo_surface_mark_dirty(surface);
    return image;
}

// The read position that cairo's callback keeps between calls. The offset never passes the end of
// the data, since readPng refuses a read before advancing.
struct PngSource {
    std::span<const std::byte> data;
    std::size_t offset = 0;
};

// Cairo asks for an exact number of bytes, so a short remainder is an error, not a partial read. A
// truncated PNG thus ends up as an error status on the surface.
cairo_status_t readPng(void* closure, unsigned char* out, unsigned int length) {
    auto* source = static_cast<PngSource*>(closure);
    if (length > source->data.size() - source->offset) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, source->data.data() + source->offset, length);
    source->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<gfx::Image> IconLoader::decodePng(std::span<const std::byte> data) {
    // The size from the header chunk, which follows the signature: a picture of thousands of pixels
    // a side is no icon, and decoding it would take that much memory before anything could refuse it.
    ByteReader r(data);
    if (!r.skip(16) || !r.has(8)) return std::nullopt;
    const auto bigEndian = [&r] {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = value << 8 | r.byte();
        return value;
    };
    constexpr auto largest = static_cast<std::uint32_t>(kLargestSide);
    if (bigEndian() > largest || bigEndian() > largest) return std::nullopt;
    PngSource source{data};
    cairo_surface_t* png = cairo_image_surface_create_from_png_stream(&readPng, &source);
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        return std::nullopt;
    }
    const int width = cairo_image_surface_get_width(png);
    const int height = cairo_image_surface_get_height(png);
    gfx::Image image({width, height});
    if (image.isNull() || width <= 0 || height <= 0) {
        cairo_surface_destroy(png);
        return std::nullopt;
    }
    image.fill({0, 0, 0, 0});
    cairo_t* cr = cairo_create(image.surface());
    cairo_set_source_surface(cr, png, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(png);
    return image;
}

std::optional<gfx::Image> IconLoader::decodeDib(std::span<const std::byte> data) {
    // The bitmap's header, of which the picture's size, its bits per pixel, compression and palette.
    ByteReader r(data);
    const std::size_t headerSize = r.dword();
    const auto width = static_cast<std::int32_t>(r.dword());
    const auto doubledHeight = static_cast<std::int32_t>(r.dword());
    r.skip(2);  // planes
    const std::uint32_t bits = r.word();
    const std::uint32_t compression = r.dword();
    r.skip(12);  // image size and resolution
    std::uint32_t paletteSize = r.dword();
    r.skip(4);  // important colours
    if (r.failed() || headerSize < 40) return std::nullopt;
    if (width <= 0 || width > kLargestSide || doubledHeight <= 0 || doubledHeight > 2 * kLargestSide ||
        compression != 0)
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
    const int height = doubledHeight / 2;
    if (height <= 0) return std::nullopt;
    if (bits <= 8 && paletteSize == 0) paletteSize = 1u << bits;
    // More colours than the bits can index is malformed (and would overflow the size of the palette).
    if (bits <= 8 && paletteSize > (1u << bits)) return std::nullopt;
    if (bits > 8) paletteSize = 0;

    // The palette follows the header; the colour rows (bottom-up) and the mask rows follow it.
    const std::size_t colourStride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    const std::size_t maskStride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    const auto rows = static_cast<std::size_t>(height);
    const ByteReader palette = ByteReader(data).regionAt(headerSize, std::size_t{paletteSize} * 4);
    const std::size_t coloursAt = headerSize + std::size_t{paletteSize} * 4;
    const ByteReader colours = ByteReader(data).regionAt(coloursAt, colourStride * rows);
    const ByteReader mask = ByteReader(data).regionAt(coloursAt + colourStride * rows, maskStride * rows);
    if (palette.failed() || colours.failed()) return std::nullopt;
    const bool hasMask = !mask.failed();

    // A 32-bit picture whose alpha bytes are all 0 takes its transparency from the mask.
    bool anyAlpha = false;
    for (ByteReader pixel = colours; bits == 32 && pixel.has(4) && !anyAlpha;) {
        pixel.skip(3);
        anyAlpha = pixel.byte() != 0;
    }
    const bool useMask = hasMask && !(bits == 32 && anyAlpha);

    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * rows);
    for (std::size_t row = 0; row < rows; ++row) {
        ByteReader line = colours.regionAt(colours.offset() + row * colourStride, colourStride);
        ByteReader maskLine = useMask ? mask.regionAt(mask.offset() + row * maskStride, maskStride) : mask;
        const std::size_t y = rows - 1 - row;
        BYTE indices = 0;
        BYTE maskBits = 0;
        for (int x = 0; x < width; ++x) {
            std::uint32_t b = 0, g = 0, red = 0, a = 255;
            if (bits >= 24) {
                b = line.byte();
                g = line.byte();
                red = line.byte();
                const BYTE alpha = bits == 32 ? line.byte() : 0;
                if (anyAlpha) a = alpha;
            } else {
                // Palette indices, packed from the high bits of each byte.
                const int shift = 8 - static_cast<int>(bits) - static_cast<int>(x * bits % 8);
                if (shift == 8 - static_cast<int>(bits)) indices = line.byte();
                const std::uint32_t index = (indices >> shift) & ((1u << bits) - 1);
                if (index >= paletteSize) return std::nullopt;
                ByteReader entry = palette.regionAt(palette.offset() + index * 4, 4);
                b = entry.byte();
                g = entry.byte();
                red = entry.byte();
            }
            if (useMask) {
                if (x % 8 == 0) maskBits = maskLine.byte();
                if ((maskBits >> (7 - x % 8)) & 1) a = 0;  // a set mask bit is transparent
            }
            pixels[y * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = premultiplied(a, red, g, b);
        }
    }
    return imageFrom(width, height, pixels);
}

std::optional<gfx::Image> IconLoader::decode(std::span<const std::byte> data) {
    static constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (data.size() >= 8 && std::memcmp(data.data(), kPngSignature, 8) == 0) return decodePng(data);
    return decodeDib(data);
}

namespace {

struct GroupEntry {
    int width = 0;
    std::uint32_t bits = 0;
    WORD id = 0;
};

// The entries of a group icon; nothing when its directory is malformed.
std::optional<std::vector<GroupEntry>> readGroup(const Resources& resources, const ResourceId& name) {
    const auto group = resources.find(ResourceId(kRtGroupIcon), name);
    if (!group) return std::nullopt;
    ByteReader r(*group);
    r.skip(2);  // reserved
    const WORD type = r.word();
    const std::size_t count = r.word();
    if (r.failed() || type != 1) return std::nullopt;
    std::vector<GroupEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        const BYTE width = r.byte();
        r.skip(5);  // height, colour count, reserved, planes
        const std::uint32_t bits = r.word();
        r.skip(4);  // the image's size
        const WORD id = r.word();
        if (r.failed()) return std::nullopt;
        entries.push_back({width == 0 ? 256 : width, bits, id});
    }
    return entries;
}

// The entry nearest in size, the one with more colours among equals.
const GroupEntry* nearest(const std::vector<GroupEntry>& entries, int size) {
    // Stays null for an empty list. For size 40, widths 32 and 48 are both 8 away, so the deeper
    // one wins; a full tie keeps the earlier entry.
    const GroupEntry* best = nullptr;
    for (const GroupEntry& e : entries) {
        const int distance = std::abs(e.width - size);
        const int bestDistance = best ? std::abs(best->width - size) : 0;
        if (!best || distance < bestDistance || (distance == bestDistance && e.bits > best->bits)) best = &e;
    }
    return best;
}

}  // namespace

// Only the chosen entry is tried: if its data is missing or does not decode, the next nearest is
// not used instead.
std::optional<gfx::Image> IconLoader::load(const Resources& resources, const ResourceId& name, int size) {
    const auto entries = readGroup(resources, name);
    if (!entries) return std::nullopt;
    const GroupEntry* best = nearest(*entries, size);
    if (!best) return std::nullopt;
    const auto icon = resources.find(ResourceId(kRtIcon), ResourceId(best->id));
    if (!icon) return std::nullopt;
    return decode(*icon);
}

std::optional<IconLoader::Group> IconLoader::loadGroup(const Resources& resources, const ResourceId& name, int size) {
    auto primary = load(resources, name, size);
    if (!primary) return std::nullopt;
    Group group{std::move(*primary), {}};
    // load() has succeeded, so this directory is known to parse; that is why the result is
    // dereferenced unchecked.
    auto entries = *readGroup(resources, name);
    // Fewer colours first: an image of the same size with more colours replaces it.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const GroupEntry& a, const GroupEntry& b) { return a.bits < b.bits; });
    // Entries that are missing or do not decode are skipped, so one bad image does not cost the
    // group the others.
    for (const GroupEntry& e : entries)
        if (const auto data = resources.find(ResourceId(kRtIcon), ResourceId(e.id)))
            if (auto image = decode(*data)) group.images.add(std::move(*image));
    return group;
}

}  // namespace platform::user
