// Group icons (RT_GROUP_ICON) and their images (RT_ICON): every read is bounds-checked.
#include "platform/user/IconLoader.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform::user {

namespace {

constexpr WORD kRtIcon = 3;
// Icons are at most 256 pixels a side; larger pictures are refused well before they cost much memory.
constexpr int kLargestSide = 1024;
constexpr WORD kRtGroupIcon = 14;

// A little-endian view of resource bytes. Only has() checks bounds; the other accessors index
// straight into the data, so a caller must prove a range with has() before reading from it.
class Reader {
public:
    explicit Reader(std::span<const std::byte> data) : m_data(data) {}
    // Compares the count with what is left instead of adding it to the offset, so huge values from
    // a file cannot wrap round. With 50 bytes, has(40, 20) asks whether 20 <= 10 and says no. The
    // offset is tested first to keep the subtraction from going below zero.
    bool has(std::size_t offset, std::size_t count) const {
        return offset <= m_data.size() && count <= m_data.size() - offset;
    }
    std::uint32_t u8(std::size_t at) const { return static_cast<std::uint32_t>(m_data[at]); }
    // The low byte comes first: 0x34 0x12 reads as 0x1234.
    std::uint32_t u16(std::size_t at) const { return u8(at) | (u8(at + 1) << 8); }
    std::uint32_t u32(std::size_t at) const { return u16(at) | (u16(at + 2) << 16); }
    std::size_t size() const { return m_data.size(); }
    const std::byte* at(std::size_t offset) const { return m_data.data() + offset; }

private:
    std::span<const std::byte> m_data;
};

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
    const Reader r(data);
    // The signature takes 8 bytes, the chunk's length and type 4 each, so the width lies at 16 and
    // the height at 20; 32 bytes cover both.
    if (!r.has(8, 24)) return std::nullopt;
    // PNG numbers are big-endian, so Reader::u32 would read them backwards.
    const auto bigEndian = [&](std::size_t at) {
        return r.u8(at) << 24 | r.u8(at + 1) << 16 | r.u8(at + 2) << 8 | r.u8(at + 3);
    };
    constexpr auto largest = static_cast<std::uint32_t>(kLargestSide);
    // The comparison is unsigned: a side with its top bit set counts as too large, not as
    // negative.
    if (bigEndian(16) > largest || bigEndian(20) > largest) return std::nullopt;
    PngSource source{data};
    cairo_surface_t* png = cairo_image_surface_create_from_png_stream(&readPng, &source);
    // Cairo returns a surface object even when it fails; the status tells the difference, and the
    // failed surface is still destroyed.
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
    // Painting blends over what is already there, so the image must start out transparent for the
    // picture's own transparency to survive.
    image.fill({0, 0, 0, 0});
    cairo_t* cr = cairo_create(image.surface());
    cairo_set_source_surface(cr, png, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(png);
    return image;
}

// The data is laid out as header, palette, colour rows and mask rows. The offsets and sizes are
// worked out and checked before the pixel loops, which leaves only the palette index to check per
// pixel.
std::optional<gfx::Image> IconLoader::decodeDib(std::span<const std::byte> data) {
    const Reader r(data);
    if (!r.has(0, 40) || r.u32(0) < 40) return std::nullopt;
    const auto width = static_cast<std::int32_t>(r.u32(4));
    const auto doubledHeight = static_cast<std::int32_t>(r.u32(8));
    const std::uint32_t bits = r.u16(14);
    const std::uint32_t compression = r.u32(16);
    std::uint32_t paletteSize = r.u32(32);
    if (width <= 0 || width > kLargestSide || doubledHeight <= 0 || doubledHeight > 2 * kLargestSide ||
        compression != 0)
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
    // The header's height counts the colour and mask bitmaps together: a 32-pixel icon says 64. A
    // stated height of 1 halves to 0 and is refused.
    const int height = doubledHeight / 2;
    if (height <= 0) return std::nullopt;
    // A count of zero stands for the full palette: 16 entries at 4 bits.
    if (bits <= 8 && paletteSize == 0) paletteSize = 1u << bits;
    // More colours than the bits can index is malformed (and would overflow the size of the palette).
    if (bits <= 8 && paletteSize > (1u << bits)) return std::nullopt;
    // Deeper pixels hold their colour directly, so the rows are taken to start right after the
    // header whatever count it gives.
    if (bits > 8) paletteSize = 0;
    const std::size_t palette = r.u32(0);
    const std::size_t colours = palette + std::size_t{paletteSize} * 4;
    // Each row is padded to a multiple of 4 bytes: 17 pixels of 24 bits are 408 bits, which round
    // up to 13 words or 52 bytes.
    const std::size_t colourStride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    const std::size_t maskStride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    const std::size_t mask = colours + colourStride * static_cast<std::size_t>(height);
    if (!r.has(palette, std::size_t{paletteSize} * 4) ||
        !r.has(colours, colourStride * static_cast<std::size_t>(height)))
        return std::nullopt;
    // The mask is optional. If it is missing or cut short, none of it is read and no pixel is made
    // transparent by it.
    const bool hasMask = r.has(mask, maskStride * static_cast<std::size_t>(height));

    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    // A 32-bit image whose alpha bytes are all zero is taken to have no alpha. Its pixels start
    // opaque and the mask decides; otherwise the whole icon would be invisible.
    bool anyAlpha = false;
    for (int row = 0; row < height && bits == 32; ++row)
        for (int x = 0; x < width; ++x)
            anyAlpha |=
                r.u8(colours + static_cast<std::size_t>(row) * colourStride + static_cast<std::size_t>(x) * 4 + 3) != 0;
    for (int row = 0; row < height; ++row) {
        const std::size_t line = colours + static_cast<std::size_t>(row) * colourStride;  // bottom-up rows
        const int y = height - 1 - row;
        for (int x = 0; x < width; ++x) {
            std::uint32_t b = 0, g = 0, red = 0, a = 255;
            if (bits >= 24) {
                const std::size_t at = line + static_cast<std::size_t>(x) * (bits / 8);
                b = r.u8(at);
                g = r.u8(at + 1);
                red = r.u8(at + 2);
                if (bits == 32 && anyAlpha) a = r.u8(at + 3);
            } else {
                const std::size_t bit = static_cast<std::size_t>(x) * bits;
                const std::uint32_t byte = r.u8(line + bit / 8);
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12:
                // byte 1, shifted by 8 - 4 - 4 = 0, so the low half.
                const std::uint32_t index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // The palette may be shorter than the bits can index; an index past it would take
                // colour rows for palette entries, so the whole image is refused.
                if (index >= paletteSize) return std::nullopt;
                const std::size_t entry = palette + index * 4;
                b = r.u8(entry);
                g = r.u8(entry + 1);
                red = r.u8(entry + 2);
            }
            // Real alpha takes precedence over the mask.
            if (hasMask && !(bits == 32 && anyAlpha)) {
                const std::uint32_t maskByte =
                    r.u8(mask + static_cast<std::size_t>(row) * maskStride + static_cast<std::size_t>(x) / 8);
                if ((maskByte >> (7 - x % 8)) & 1) a = 0;  // a set mask bit is transparent
            }
            pixels[static_cast<std::size_t>(y) * width + x] = premultiplied(a, red, g, b);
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
    const Reader r(*group);
    // The type field must be 1, which marks icons; the count follows it.
    if (!r.has(0, 6) || r.u16(2) != 1) return std::nullopt;
    const std::size_t count = r.u16(4);
    std::vector<GroupEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + i * 14;
        // The count is only a claim: one entry running past the end refuses the whole group.
        if (!r.has(entry, 14)) return std::nullopt;
        // A byte cannot hold 256, so the directory stores it as 0.
        const int width = r.u8(entry) == 0 ? 256 : static_cast<int>(r.u8(entry));
        entries.push_back({width, r.u16(entry + 6), static_cast<WORD>(r.u16(entry + 12))});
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
