// An owned 32-bit ARGB pixel buffer (a cairo image surface), with PNG output.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform::gfx {

class Image {
public:
    Image() = default;
    explicit Image(Size size);
    ~Image();
    Image(const Image& other);
    Image& operator=(const Image& other);
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;

    Size size() const;
    bool isNull() const { return m_surface == nullptr; }
    Color pixel(int x, int y) const;  // transparent black outside
    void fill(Color color);
    bool writePng(const std::string& path) const;
    static Image readPng(const std::string& path);  // a null image when unreadable
    Image copy(const Rect& area) const;
    // Copies `area` of an image of the same size into the same place of this one; false, with nothing
    // copied, when the sizes differ or the pixels are not plain ones that this image alone holds.
    bool copyArea(const Image& source, const Rect& area);

    void setPixel(int x, int y, Color color);  // ignored outside
    // From straight (not premultiplied) 0xAARRGGBB pixels, row by row; a null image when too few.
    static Image fromArgb32(Size size, std::span<const std::uint32_t> pixels);
    // The raw premultiplied native-endian ARGB32 rows, for hosts that blit them.
    const std::uint8_t* data() const;
    int stride() const;

    cairo_surface_t* surface() const { return m_surface; }

private:
    cairo_surface_t* m_surface = nullptr;
};

}  // namespace platform::gfx
