// Reads cairo's state once into a pixman image, an offset and a clip rectangle; fills through pixman.
#include "platform/gfx/DirectTarget.h"

#include <cairo.h>
#include <pixman.h>
#include <algorithm>
#include <cstring>
#include <utility>

namespace platform::gfx {

namespace {

bool isWhole(double value) { return value == static_cast<double>(static_cast<int>(value)); }

// The clip in user space when it is at most one whole-pixel rectangle; false otherwise.
bool singleClip(cairo_t* cr, Rect& clip) {
    // cairo returns a list even on failure, with the reason in its status, so the function has a
    // single exit that always destroys it.
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    bool ok = list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles <= 1;
    // No rectangles at all means everything is clipped away: the result is still true, with this
    // empty clip, and later fills draw nothing.
    clip = {};
    if (ok && list->num_rectangles == 1) {
        const cairo_rectangle_t& r = list->rectangles[0];
        // A whole corner and a whole size also make the right and bottom edges whole, so the casts
        // below lose nothing.
        ok = isWhole(r.x) && isWhole(r.y) && isWhole(r.width) && isWhole(r.height);
        if (ok)
            clip = {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
                    static_cast<int>(r.y + r.height)};
    }
    cairo_rectangle_list_destroy(list);
    return ok;
}

}  // namespace

// Each check that fails returns null, which sends the caller back to drawing through cairo; only
// when all pass is the pixman image made over the surface's own memory.
std::unique_ptr<DirectTarget> DirectTarget::of(cairo_t* cr) {
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER) return nullptr;
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    if (matrix.xx != 1 || matrix.yy != 1 || matrix.xy != 0 || matrix.yx != 0) return nullptr;
    // Inside a pushed group this is the group's surface, where drawing really lands;
    // cairo_get_target would still name the surface underneath.
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (cairo_surface_status(target) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
        return nullptr;
    const cairo_format_t format = cairo_image_surface_get_format(target);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return nullptr;
    double offsetX = 0, offsetY = 0, scaleX = 1, scaleY = 1;
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    cairo_surface_get_device_scale(target, &scaleX, &scaleY);
    if (scaleX != 1 || scaleY != 1) return nullptr;
    // User coordinates reach pixels through both the matrix and the device offset. For an opaque
    // layer with its clip at x = 30 under a translation of 10, the device offset is -40, so the
    // shift is -30 and user x 30 lands on pixel 0.
    const double shiftX = matrix.x0 + offsetX;
    const double shiftY = matrix.y0 + offsetY;
    if (!isWhole(shiftX) || !isWhole(shiftY)) return nullptr;
    Rect clip;
    if (!singleClip(cr, clip)) return nullptr;

    const Point offset{static_cast<int>(shiftX), static_cast<int>(shiftY)};
    const Rect bounds{0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)};
    // Drawing that cairo still holds back must reach memory before the data pointer is used.
    cairo_surface_flush(target);
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(target));
    if (!data && !bounds.isEmpty()) return nullptr;
    pixman_image_t* pixels =
        pixman_image_create_bits(format == CAIRO_FORMAT_RGB24 ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, bounds.right,
                                 bounds.bottom, data, cairo_image_surface_get_stride(target));
    if (!pixels) return nullptr;
    // The clip moves from user space to target pixels and is cut to the image, so code that stays
    // inside it needs no further bounds checks.
    return std::make_unique<DirectTarget>(target, pixels, clip.offset(offset.x, offset.y).intersected(bounds), offset);
}

// The surface gains a reference of its own, while the caller's reference to pixels is taken over.
// The stride is kept in 32-bit pixels, not bytes: 400 bytes become 100.
DirectTarget::DirectTarget(cairo_surface_t* surface, pixman_image_t* pixels, const Rect& clip, Point offset)
    : m_surface(cairo_surface_reference(surface)),
      m_pixels(pixels),
      m_clip(clip),
      m_offset(offset),
      m_data(pixman_image_get_data(pixels)),
      m_stride(pixman_image_get_stride(pixels) / 4) {}

DirectTarget::~DirectTarget() {
    // Outstanding writes are reported to cairo while the surface reference is still held.
    settle();
    pixman_image_unref(m_pixels);
    cairo_surface_destroy(m_surface);
}

// The clip is held in target pixels, so a shift alone leaves it unchanged. clipRect is read in the
// shifted coordinates: with offset 10 and shift 5, its span 0 to 20 becomes 15 to 35.
std::unique_ptr<DirectTarget> DirectTarget::moved(Point shift, const Rect* clipRect) const {
    const Point offset = m_offset.offset(shift.x, shift.y);
    const Rect clip = clipRect ? m_clip.intersected(clipRect->offset(offset.x, offset.y)) : m_clip;
    auto result =
        std::make_unique<DirectTarget>(m_surface, pixman_image_ref(m_pixels), clip.isEmpty() ? Rect{} : clip, offset);
    // The duty to mark the surface dirty passes to the new object, so just one of the two carries
    // it out.
    result->m_pending = std::exchange(m_pending, false);
    return result;
}

// Unlike moved(), this leaves m_pending with the present object.
std::unique_ptr<DirectTarget> DirectTarget::duplicate() const {
    return std::make_unique<DirectTarget>(m_surface, pixman_image_ref(m_pixels), m_clip, m_offset);
}

// While m_pending is set further calls return at once, so all writes up to the next settle() share
// one flush.
void DirectTarget::beginWrite() const {
    if (m_pending) return;
    cairo_surface_flush(m_surface);
    m_pending = true;
}

// cairo must hear that its pixels changed behind its back before it uses the surface again.
void DirectTarget::settle() const {
    if (!m_pending) return;
    cairo_surface_mark_dirty(m_surface);
    m_pending = false;
}

// The colour's alpha is ignored and 0xff stored instead, so callers come here only with opaque
// colours.
void DirectTarget::fill(const Rect& rect, Color color) const {
    const Rect area = rect.offset(m_offset.x, m_offset.y).intersected(m_clip);
    if (area.isEmpty()) return;
    const uint32_t pixel = 0xff000000u | (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
    // One row set pixel by pixel, the others copied from it: the C library's copy is wider than any
    // fill loop, and a list's background is hundreds of such rows.
    const int stride = m_stride;
    uint32_t* first = m_data + area.top * stride + area.left;
    const std::size_t rowBytes = static_cast<std::size_t>(area.width()) * sizeof(uint32_t);
    beginWrite();
    // The multiplication repeats the low byte four times. As the top byte is 0xff, grey 0xff808080
    // fails against 0x80808080 and takes the other branch.
    if (pixel == 0x01010101u * (pixel & 0xFFu)) {
        // Four equal bytes (opaque white, the window colour): a byte fill writes without reading.
        for (int row = 0; row < area.height(); ++row)
            std::memset(first + row * stride, static_cast<int>(pixel & 0xFFu), rowBytes);
    } else {
        std::fill_n(first, area.width(), pixel);
        for (int row = 1; row < area.height(); ++row) std::memcpy(first + row * stride, first, rowBytes);
    }
    endWrite();
}

// Nothing is clipped here: the caller has already cut area and moved from to match. Source and
// target advance by their own strides, since their widths may differ.
void DirectTarget::copyOpaque(pixman_image_t* source, Point from, const Rect& area) const {
    const int sourceStride = pixman_image_get_stride(source) / 4;
    const int targetStride = m_stride;
    const uint32_t* in = pixman_image_get_data(source) + from.y * sourceStride + from.x;
    uint32_t* out = m_data + area.top * targetStride + area.left;
    const std::size_t rowBytes = static_cast<std::size_t>(area.width()) * sizeof(uint32_t);
    for (int row = 0; row < area.height(); ++row, in += sourceStride, out += targetStride)
        std::memcpy(out, in, rowBytes);
}

}  // namespace platform::gfx
