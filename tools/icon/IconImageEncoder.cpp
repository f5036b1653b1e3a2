// Palettised images keep entry 0 black for the transparent pixels, so that the colour bits under a set
// mask bit leave the screen as it is; the remaining entries come from a median cut of the picture.
#include "tools/icon/IconImageEncoder.h"

#include <cairo.h>

#include <cstdint>

#include "tools/icon/IconPainter.h"
#include "tools/icon/PaletteQuantizer.h"

namespace tools::icon {

namespace {

// Produces the bytes of one icon image. For a DIB the palette is chosen first, then ByteWriter
// collects header, palette, colour rows and mask; that order is the format itself, so the calls
// cannot be swapped. Colour rows and mask both ask isOpaque, which keeps a palettised image's
// black pixels and its set mask bits in step. For PNG, cairo encodes the painted surface directly.
class ByteWriter {
public:
    void u8(unsigned v) { m_bytes.push_back(std::byte(v & 0xFF)); }
    void u16(unsigned v) {
        u8(v);
        u8(v >> 8);
    }
    void u32(std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    // Measured from the row's own start, because header, palette and earlier rows are already in
    // the buffer.
    void padRowTo(std::size_t rowStart, std::size_t stride) {
        while (m_bytes.size() - rowStart < stride) u8(0);
    }
    std::size_t size() const { return m_bytes.size(); }
    // Moves the buffer out, so this has to be the last call on the writer.
    std::vector<std::byte> take() { return std::move(m_bytes); }

private:
    std::vector<std::byte> m_bytes;
};

// Rows are rounded up to whole 32-bit units: 20 pixels at 4 bits are 80 bits, (80 + 31) / 32 = 3
// units, 12 bytes.
std::size_t rowStride(int width, int bitCount) { return ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4; }

void writeInfoHeader(ByteWriter& out, int size, int bitCount, std::size_t imageBytes) {
    out.u32(40);
    out.u32(static_cast<std::uint32_t>(size));
    out.u32(static_cast<std::uint32_t>(size * 2));  // the colour bits and the mask, one above the other
    out.u16(1);
    out.u16(static_cast<unsigned>(bitCount));
    out.u32(0);  // BI_RGB
    out.u32(static_cast<std::uint32_t>(imageBytes));
    out.u32(0);
    out.u32(0);
    out.u32(0);  // every palette entry used
    out.u32(0);
}

void writeColourRows(ByteWriter& out, const Picture& picture, int bitCount, const std::vector<Rgba>& palette) {
    const std::size_t stride = rowStride(picture.size, bitCount);
    for (int y = picture.size - 1; y >= 0; --y) {  // bottom-up
        const std::size_t rowStart = out.size();
        unsigned pending = 0;
        int pendingBits = 0;
        for (int x = 0; x < picture.size; ++x) {
            const Rgba& p = picture.at(x, y);
            // The palette is empty at this depth, so these pixels must leave the loop before the
            // lookup.
            if (bitCount == 32) {
                out.u8(p.b);
                out.u8(p.g);
                out.u8(p.r);
                out.u8(p.a);
                continue;
            }
            const std::size_t index = isOpaque(p) ? PaletteQuantizer::nearest(palette, p, 1) : 0;
            // The left pixel ends up in the high bits: at 4 bits, indexes 3 and 10 give 0x3A. The
            // test for exactly 8 pending bits works only for depths that divide 8.
            pending = (pending << bitCount) | static_cast<unsigned>(index);
            pendingBits += bitCount;
            if (pendingBits == 8) {
                out.u8(pending);
                pending = 0;
                pendingBits = 0;
            }
        }
        // An odd width at 4 bits leaves half a byte, which belongs in the high half: index 5 is
        // written as 0x50.
        if (pendingBits > 0) out.u8(pending << (8 - pendingBits));
        out.padRowTo(rowStart, stride);
    }
}

void writeMask(ByteWriter& out, const Picture& picture) {
    const std::size_t stride = rowStride(picture.size, 1);
    for (int y = picture.size - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        unsigned bits = 0;
        for (int x = 0; x < picture.size; ++x) {
            bits = (bits << 1) | (isOpaque(picture.at(x, y)) ? 0u : 1u);  // a set bit lets the screen through
            if (x % 8 == 7) {
                out.u8(bits);
                bits = 0;
            }
        }
        // With 20 pixels, 4 bits remain after two full bytes and are moved up by 4.
        if (picture.size % 8) out.u8(bits << (8 - picture.size % 8));
        out.padRowTo(rowStart, stride);
    }
}

}  // namespace

std::vector<std::byte> IconImageEncoder::dib(const Picture& picture, int bitCount) {
    std::vector<Rgba> palette;
    if (bitCount <= 8) {
        const std::size_t entries = std::size_t{1} << bitCount;
        palette.push_back({0, 0, 0, 255});
        for (const Rgba& colour : PaletteQuantizer::palette(picture, entries - 1)) palette.push_back(colour);
        // The header announces a full palette, so a picture with few colours is filled up with
        // black. A shorter table would make readers take colour rows for palette entries.
        palette.resize(entries, Rgba{0, 0, 0, 255});
    }
    // Needed before any row exists, as the header comes first. A 16-pixel image at 4 bits has (8 +
    // 4) * 16 = 192 bytes.
    const std::size_t imageBytes =
        (rowStride(picture.size, bitCount) + rowStride(picture.size, 1)) * static_cast<std::size_t>(picture.size);
    ByteWriter out;
    writeInfoHeader(out, picture.size, bitCount, imageBytes);
    for (const Rgba& entry : palette) {
        out.u8(entry.b);
        out.u8(entry.g);
        out.u8(entry.r);
        out.u8(0);
    }
    writeColourRows(out, picture, bitCount, palette);
    writeMask(out, picture);
    return out.take();
}

std::vector<std::byte> IconImageEncoder::png(int size) {
    cairo_surface_t* surface = IconPainter::paintSurface(size);
    std::vector<std::byte> out;
    // Cairo may deliver the data in several pieces, so the callback appends. It captures nothing,
    // as a C function pointer is required, and reaches out through the closure argument.
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* bytes = static_cast<std::vector<std::byte>*>(closure);
            for (unsigned int i = 0; i < length; ++i) bytes->push_back(std::byte(data[i]));
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    // The surface belongs to the caller of paintSurface and is released once the data is written.
    cairo_surface_destroy(surface);
    return out;
}

}  // namespace tools::icon
