// An owned cairo ARGB32 image surface: pixel access in straight colours, PNG in and out, copies.
#include "platform/gfx/Image.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform::gfx {

namespace {

std::uint32_t premultiplied(Color c) {
    const auto scale = [&](std::uint8_t v) { return static_cast<std::uint32_t>((v * c.a + 127) / 255); };
    return (std::uint32_t{c.a} << 24) | (scale(c.r) << 16) | (scale(c.g) << 8) | scale(c.b);
}

Color straight(std::uint32_t p) {
    const std::uint8_t a = static_cast<std::uint8_t>(p >> 24);
    if (a == 0) return {0, 0, 0, 0};
    const auto unscale = [&](std::uint32_t v) {
        return static_cast<std::uint8_t>(std::min(255u, (v * 255 + a / 2) / a));
    };
    return {unscale((p >> 16) & 0xFF), unscale((p >> 8) & 0xFF), unscale(p & 0xFF), a};
}

// Null when cairo cannot make the surface (a side past its 32767 pixels, or no memory): an image
// never holds a surface in error, which every later use would have to test for, and from which cairo's
// own calls can leak.
cairo_surface_t* createSurface(Size size) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(0, size.width), std::max(0, size.height));
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
    cairo_surface_destroy(surface);
    return nullptr;
}

// Marks the pixel buffers that an Image allocated itself, so the surface frees them when it goes.
const cairo_user_data_key_t kOwnedPixels{};

// An ARGB32 surface whose pixels are left as malloc gives them, for a copy that overwrites every row:
// clearing a window-sized buffer first costs as much as the copy itself.
cairo_surface_t* createUncleared(Size size) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, size.width);
    if (size.isEmpty() || stride <= 0) return nullptr;
    void* pixels = std::malloc(static_cast<std::size_t>(stride) * static_cast<std::size_t>(size.height));
    if (!pixels) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, size.width, size.height, stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &kOwnedPixels, pixels, std::free) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        std::free(pixels);
        return nullptr;
    }
    return surface;
}

// Row copies of an ARGB32 area into a new surface; null when the source is not plain ARGB32 pixels.
cairo_surface_t* copyRows(cairo_surface_t* source, const Rect& area) {
    if (cairo_surface_status(source) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(source) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(source) != CAIRO_FORMAT_ARGB32)
        return nullptr;
    cairo_surface_flush(source);
    const unsigned char* from = cairo_image_surface_get_data(source);
    if (!from) return nullptr;
    cairo_surface_t* target = createUncleared(area.size());
    if (!target) return nullptr;
    const int fromStride = cairo_image_surface_get_stride(source);
    unsigned char* to = cairo_image_surface_get_data(target);
    const int toStride = cairo_image_surface_get_stride(target);
    const auto rowBytes = static_cast<std::size_t>(area.width()) * 4;
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(to + static_cast<std::ptrdiff_t>(y) * toStride,
                    from + static_cast<std::ptrdiff_t>(area.top + y) * fromStride + area.left * 4, rowBytes);
    cairo_surface_mark_dirty(target);
    return target;
}

// Copies `area` (inside the source) of `source` to the origin of a new ARGB32 surface of the area's size.
cairo_surface_t* copySurface(cairo_surface_t* source, const Rect& area) {
    if (cairo_surface_status(source) != CAIRO_STATUS_SUCCESS) return nullptr;
    if (cairo_surface_t* copied = copyRows(source, area)) return copied;
    cairo_surface_t* target = createSurface(area.size());
    if (!target) return nullptr;
    cairo_t* cr = cairo_create(target);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, source, -area.left, -area.top);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    return target;
}

Rect boundsOf(cairo_surface_t* surface) {
    return {0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
}

}  // namespace

Image::Image(Size size) : m_surface(createSurface(size)) {}

Image::~Image() {
    if (m_surface) cairo_surface_destroy(m_surface);
}

Image::Image(const Image& other)
    : m_surface(other.m_surface ? copySurface(other.m_surface, boundsOf(other.m_surface)) : nullptr) {}

namespace {

// Rows straight into pixels of the same size that nothing else holds: a host keeping the last frame of
// a window assigns one frame over the other on every present, and a new buffer each time costs more
// than the copy.
bool copyInPlace(cairo_surface_t* target, cairo_surface_t* source, const Rect* part = nullptr) {
    if (!target || !source || cairo_surface_get_reference_count(target) != 1) return false;
    const auto plain = [](cairo_surface_t* surface) {
        return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
               cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE &&
               cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    };
    if (!plain(target) || !plain(source)) return false;
    const int width = cairo_image_surface_get_width(source);
    const int height = cairo_image_surface_get_height(source);
    if (width != cairo_image_surface_get_width(target) || height != cairo_image_surface_get_height(target))
        return false;
    const Rect area = part ? part->intersected({0, 0, width, height}) : Rect{0, 0, width, height};
    cairo_surface_flush(source);
    cairo_surface_flush(target);
    const unsigned char* from = cairo_image_surface_get_data(source);
    unsigned char* to = cairo_image_surface_get_data(target);
    if (!from || !to) return false;
    const int fromStride = cairo_image_surface_get_stride(source);
    const int toStride = cairo_image_surface_get_stride(target);
    for (int y = area.top; y < area.bottom; ++y)
        std::memcpy(to + static_cast<std::ptrdiff_t>(y) * toStride + area.left * 4,
                    from + static_cast<std::ptrdiff_t>(y) * fromStride + area.left * 4,
                    static_cast<std::size_t>(area.width()) * 4);
    cairo_surface_mark_dirty(target);
    return true;
}

}  // namespace

Image& Image::operator=(const Image& other) {
    if (this != &other && !copyInPlace(m_surface, other.m_surface)) {
        Image copy(other);
        std::swap(m_surface, copy.m_surface);
    }
    return *this;
}

Image::Image(Image&& other) noexcept : m_surface(std::exchange(other.m_surface, nullptr)) {}

Image& Image::operator=(Image&& other) noexcept {
    std::swap(m_surface, other.m_surface);
    return *this;
}

Size Image::size() const {
    if (!m_surface) return {};
    return {cairo_image_surface_get_width(m_surface), cairo_image_surface_get_height(m_surface)};
}

Color Image::pixel(int x, int y) const {
    if (!Rect::fromPointSize({0, 0}, size()).contains({x, y})) return {0, 0, 0, 0};
    cairo_surface_flush(m_surface);
    const unsigned char* row = cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface);
    return straight(reinterpret_cast<const std::uint32_t*>(row)[x]);
}

void Image::setPixel(int x, int y, Color color) {
    if (!Rect::fromPointSize({0, 0}, size()).contains({x, y})) return;
    cairo_surface_flush(m_surface);
    unsigned char* row = cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface);
    reinterpret_cast<std::uint32_t*>(row)[x] = premultiplied(color);
    cairo_surface_mark_dirty_rectangle(m_surface, x, y, 1, 1);
}

void Image::fill(Color color) {
    if (!m_surface) return;
    cairo_t* cr = cairo_create(m_surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(m_surface);
}

bool Image::writePng(const std::string& path) const {
    if (!m_surface) return false;
    return cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

Image Image::readPng(const std::string& path) {
    cairo_surface_t* loaded = cairo_image_surface_create_from_png(path.c_str());
    Image image;
    if (cairo_surface_status(loaded) == CAIRO_STATUS_SUCCESS) {
        // PNGs without alpha load as RGB24; the rest of the platform expects ARGB32 throughout.
        image.m_surface = cairo_image_surface_get_format(loaded) == CAIRO_FORMAT_ARGB32
                              ? cairo_surface_reference(loaded)
                              : copySurface(loaded, boundsOf(loaded));
    }
    cairo_surface_destroy(loaded);
    return image;
}

bool Image::copyArea(const Image& source, const Rect& area) {
    return this != &source && copyInPlace(m_surface, source.m_surface, &area);
}

Image Image::copy(const Rect& area) const {
    if (!m_surface) return {};
    Image result;
    result.m_surface = copySurface(m_surface, area.intersected(boundsOf(m_surface)));
    return result;
}

Image Image::fromArgb32(Size size, std::span<const std::uint32_t> pixels) {
    if (size.isEmpty() || pixels.size() < static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height))
        return {};
    Image image(size);
    if (image.isNull()) return image;
    unsigned char* data = cairo_image_surface_get_data(image.m_surface);
    const int stride = cairo_image_surface_get_stride(image.m_surface);
    for (int y = 0; y < size.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < size.width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * size.width + x];
            row[x] = premultiplied({static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                    static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
        }
    }
    cairo_surface_mark_dirty(image.m_surface);
    return image;
}

const std::uint8_t* Image::data() const {
    if (!m_surface) return nullptr;
    cairo_surface_flush(m_surface);
    return cairo_image_surface_get_data(m_surface);
}

int Image::stride() const { return m_surface ? cairo_image_surface_get_stride(m_surface) : 0; }

}  // namespace platform::gfx
